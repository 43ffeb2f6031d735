// The page tells the game when it is held sideways or its saves are taken by
// another tab, and the game asks the page to take them back.
#include <emscripten.h>

#include "platform/system/page_cover.h"

namespace platform {

void play_here() {
  EM_ASM({ Module.kivraPlayHere(); });
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void kivra_page_cover(int sideways, int elsewhere) {
  platform::set_page_cover({sideways != 0, elsewhere != 0});
}
