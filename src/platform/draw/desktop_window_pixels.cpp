/*
 * Shows the window surface by having SDL update the whole window.
 */
#include <SDL.h>

#include "platform/draw/window_pixels.h"

namespace platform {

void show_window_pixels(SDL_Window* window, SDL_Surface* /*pixels*/) { SDL_UpdateWindowSurface(window); }

}  // namespace platform
