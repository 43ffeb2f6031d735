#pragma once
// Painting away from the page's one thread: a web page paints the sections
// its art cache lacks in a worker of its own while its main thread stays
// free, and they come into the stepped load as each is done.
#include <cstddef>
#include <vector>

#include "assets/registry.h"

namespace assets {

// Whether these sections are being painted elsewhere for `load` (false on
// the desktop, whose load paints on threads, or where the page has no
// worker to paint in).
bool paint_elsewhere(stepped_load& load, const std::vector<std::size_t>& sections);

}  // namespace assets
