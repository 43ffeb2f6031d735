#pragma once
// After a save file is written whole (or removed): makes it last. On the
// desktop the file system already has it; in a web page the save folder is
// the browser's storage, copied out to it here so a closed tab loses nothing.
namespace platform {

void storage_changed();

}  // namespace platform
