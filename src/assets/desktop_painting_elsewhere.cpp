/*
 * Always returns false and leaves both the load and the list untouched.
 */
#include "assets/painting_elsewhere.h"

namespace assets {

bool paint_elsewhere(stepped_load&, const std::vector<std::size_t>&) { return false; }

}  // namespace assets
