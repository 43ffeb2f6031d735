// The web page's window into the game: its state dump, as the headless
// `--state-out` writes it, for the page's own scripts and the browser test
// (which finds every control by name there, as the desktop tests do).
#include <emscripten.h>

#include <string>

#include "game.h"
#include "platform/services.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* kivra_state_json() {
  static std::string text;
  platform::Runtime* runtime = platform::services().runtime;
  text = runtime ? game_state_dump(*runtime).dump() : std::string("{}");
  return text.c_str();
}
