#include "platform/system/page_cover.h"

namespace platform {

// One window, one game: there is no other tab to take the saves from.
void play_here() {}

}  // namespace platform
