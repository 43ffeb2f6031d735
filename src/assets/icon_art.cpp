#include "assets/icon_art.h"

#include <cmath>

#include "assets/art_style.h"
#include "assets/canvas.h"
#include "assets/title_art.h"

namespace assets {

std::vector<std::uint32_t> paint_icon() {
  constexpr double s = icon_size;
  constexpr double corner = s * 0.2;
  canvas art(icon_size, icon_size);
  // Night sky, deep at the top and paler down to the snow line.
  art.rect(0, 0, s, s, corner, brush::linear(0, 0, rgb(0x0B1530), 0, s * 0.7, rgb(0x1F4A68)));
  // The northern lights: two soft ribbons across the sky.
  art.set_mode(blend_mode::atop);
  art.arc(s * 0.25, s * 1.1, s * 0.85, s * 0.10, 72, 128, with_alpha(rgb(0x4BE3A0), 0.45f));
  art.arc(s * 0.2, s * 1.2, s * 0.85, s * 0.06, 78, 122, with_alpha(rgb(0x8AF5D0), 0.35f));
  // The moon with its halo, up to the right.
  art.circle(s * 0.78, s * 0.2, s * 0.11, with_alpha(rgb(0xF4EFD8), 0.18f));
  art.circle(s * 0.78, s * 0.2, s * 0.065, rgb(0xF4EFD8));
  // Spruces on the far edge of the snow.
  for (const double x : {0.1, 0.2, 0.86, 0.95}) {
    const double base = s * 0.66, h = s * (x < 0.5 ? 0.2 : 0.16);
    art.polygon({{s * x - h * 0.28, base}, {s * x, base - h}, {s * x + h * 0.28, base}}, rgb(0x12303A));
  }
  // The snowfield, and the trail across it.
  art.ellipse(s * 0.5, s * 1.02, s * 0.95, s * 0.4, 0, brush::linear(0, s * 0.62, rgb(0xEAF2F8), 0, s, rgb(0xB9CCDD)));
  art.ellipse(s * 0.5, s * 0.88, s * 0.44, s * 0.04, -3, with_alpha(rgb(0x9DB4C8), 0.7f));
  // The lead dog in full stride.
  running_dog(art, s * 0.44, s * 0.88, s / 40, 0.3, rgb(0x4A4F58), rgb(0xE9E4DA));
  art.set_mode(blend_mode::over);
  const auto pixels = art.argb();
  return std::vector<std::uint32_t>(pixels.begin(), pixels.end());
}

}  // namespace assets
