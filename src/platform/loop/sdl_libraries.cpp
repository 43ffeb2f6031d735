/*
 * Starts the image and font libraries on demand and remembers the outcome, so a failed start is
 * not retried.
 */
#include "platform/loop/sdl_libraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <set>
#include <string>

namespace platform {

bool ensure_sdl_image() {
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  return ready;
}

bool ensure_sdl_ttf() {
  static const bool ready = TTF_Init() == 0;
  if (!ready) report_once("ttf", "kivra: the font library could not start; texts will not be drawn");
  return ready;
}

void report_once(const char* key, const char* message) {
  static std::set<std::string> reported;
  // insert reports true only for a new key; a different message under a used key is dropped.
  if (reported.insert(key).second) std::fprintf(stderr, "%s\n", message);
}

}  // namespace platform
