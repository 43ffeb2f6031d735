#pragma once
// Whether the device says it is on a network. A browser page knows (and
// knows when it is not); the desktop build has no such report and takes the
// network as there, leaving a failure to the system browser it hands pages to.
namespace platform {

bool network_online();

}  // namespace platform
