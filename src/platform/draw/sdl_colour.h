#pragma once
// Our colours and opacities as SDL takes them.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/geometry.h"

namespace platform {

inline Uint8 alpha_byte(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

inline SDL_Color sdl_color(Color color, double alpha) { return SDL_Color{color.r, color.g, color.b, alpha_byte(alpha)}; }

}  // namespace platform
