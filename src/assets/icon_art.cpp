#include "assets/icon_art.h"

#include <algorithm>
#include <cmath>

#include "assets/art_style.h"
#include "assets/canvas.h"
#include "assets/title_art.h"

namespace assets {

std::vector<std::uint32_t> paint_icon(int size, icon_shape shape) {
  size = std::clamp(size, icon_size_min, icon_size_max);
  const double full = size;
  const bool bleed = shape == icon_shape::full_bleed;
  // The scene is laid out on a square of side s whose top left is at (o, o):
  // the whole icon, or its middle 80 % when the icon bleeds to its edges.
  const double s = bleed ? full * 0.8 : full;
  const double o = (full - s) / 2;
  auto at = [&](double fraction) { return o + s * fraction; };
  canvas art(size, size);
  // Night sky, deep at the top and paler down to the snow line.
  art.rect(0, 0, full, full, bleed ? 0 : s * 0.2, brush::linear(0, at(0), rgb(0x0B1530), 0, at(0.7), rgb(0x1F4A68)));
  // The northern lights: two soft ribbons across the sky.
  art.set_mode(blend_mode::atop);
  art.arc(at(0.25), at(1.1), s * 0.85, s * 0.10, 72, 128, with_alpha(rgb(0x4BE3A0), 0.45f));
  art.arc(at(0.2), at(1.2), s * 0.85, s * 0.06, 78, 122, with_alpha(rgb(0x8AF5D0), 0.35f));
  // The moon with its halo, up to the right.
  art.circle(at(0.78), at(0.2), s * 0.11, with_alpha(rgb(0xF4EFD8), 0.18f));
  art.circle(at(0.78), at(0.2), s * 0.065, rgb(0xF4EFD8));
  // Spruces on the far edge of the snow.
  for (const double x : {0.1, 0.2, 0.86, 0.95}) {
    const double base = at(0.66), h = s * (x < 0.5 ? 0.2 : 0.16);
    art.polygon({{at(x) - h * 0.28, base}, {at(x), base - h}, {at(x) + h * 0.28, base}}, rgb(0x12303A));
  }
  // The snowfield, and the trail across it.
  art.ellipse(at(0.5), at(1.02), s * 0.95, s * 0.4, 0,
              brush::linear(0, at(0.62), rgb(0xEAF2F8), 0, at(1), rgb(0xB9CCDD)));
  art.ellipse(at(0.5), at(0.88), s * 0.44, s * 0.04, -3, with_alpha(rgb(0x9DB4C8), 0.7f));
  // The lead dog in full stride.
  running_dog(art, at(0.44), at(0.88), s / 40, 0.3, rgb(0x4A4F58), rgb(0xE9E4DA));
  art.set_mode(blend_mode::over);
  const auto pixels = art.argb();
  return std::vector<std::uint32_t>(pixels.begin(), pixels.end());
}

}  // namespace assets
