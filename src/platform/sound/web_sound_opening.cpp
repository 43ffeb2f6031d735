// The page opens the sound device at the player's first gesture (a tap, a
// click or a key), inside its handler, where the browser lets it start.
#include <emscripten.h>

#include "platform/sound/audio.h"

extern "C" EMSCRIPTEN_KEEPALIVE void kivra_open_sound() { platform::open_waiting_audio(); }
