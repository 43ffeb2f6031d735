// A web page's canvas takes the window's pixels straight from the game's
// memory: SDL's own way copies them into a picture of the page first and
// then walks every pixel again to make it opaque, which they already are.
#include <SDL.h>
#include <emscripten.h>

#include "platform/draw/window_pixels.h"

namespace platform {

void show_window_pixels(SDL_Window* window, SDL_Surface* pixels) {
  if (!pixels || pixels->pitch != pixels->w * 4) {
    SDL_UpdateWindowSurface(window);
    return;
  }
  const int shown = EM_ASM_INT(
      {
        var canvas = Module.canvas;
        if (!canvas || canvas.width !== $1 || canvas.height !== $2) return 0;
        var context = canvas.getContext('2d');
        context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2), 0, 0);
        return 1;
      },
      pixels->pixels, pixels->w, pixels->h);
  if (!shown) SDL_UpdateWindowSurface(window);
}

}  // namespace platform
