/*
 * Wraps the caller's pixels in an SDL surface without copying them and has SDL_image encode that
 * surface to the path, so the pixels need only outlive the call.
 */
#include "platform/draw/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

bool write_png(const std::string& path, int width, int height, const std::uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
