#pragma once
// Reading a text's contrast off the drawn pixels, as a player's eyes would.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/draw/geometry.h"
#include "platform/draw/gfx.h"

namespace pixel_contrast {

// The contrast of a text drawn in a region of the frame, read off its pixels:
// the region's commonest colour is the ground, the pixel farthest from it in
// luminance is the ink (the core of a glyph), and the ratio is WCAG's.
inline double relative_luminance(std::uint32_t argb) {
  const auto channel = [](std::uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) + 0.0722 * channel(argb & 0xFF);
}

inline double text_contrast(const std::vector<std::uint32_t>& pixels, const platform::Box& region) {
  std::map<std::uint32_t, int> counts;
  for (int y = static_cast<int>(region.top); y < static_cast<int>(region.bottom); ++y)
    for (int x = static_cast<int>(region.left); x < static_cast<int>(region.right); ++x)
      ++counts[pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF];
  if (counts.empty()) return 0;
  const auto ground = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const double ground_l = relative_luminance(ground->first);
  double ink_l = ground_l;
  for (const auto& [colour, count] : counts)
    if (std::abs(relative_luminance(colour) - ground_l) > std::abs(ink_l - ground_l)) ink_l = relative_luminance(colour);
  return (std::max(ink_l, ground_l) + 0.05) / (std::min(ink_l, ground_l) + 0.05);
}

}  // namespace pixel_contrast
