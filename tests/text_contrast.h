#pragma once
// The contrast of a text drawn in a region of a frame, read off its pixels:
// the region's commonest colour is the ground, the pixel farthest from it in
// luminance is the ink (the core of a glyph), and the ratio is WCAG's. And
// the same ink against the worst of everything around the glyphs, for a
// text over a busy picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "core/room.h"
#include "platform/draw/geometry.h"

namespace test_support {

inline double relative_luminance(std::uint32_t argb) {
  const auto channel = [](std::uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) + 0.0722 * channel(argb & 0xFF);
}

struct ground_and_ink {
  double ground = 0, ink = 0;  // luminances
};

inline ground_and_ink read_ground_and_ink(const std::vector<std::uint32_t>& pixels, const platform::Box& region) {
  std::map<std::uint32_t, int> counts;
  for (int y = static_cast<int>(region.top); y < static_cast<int>(region.bottom); ++y)
    for (int x = static_cast<int>(region.left); x < static_cast<int>(region.right); ++x)
      ++counts[pixels[static_cast<std::size_t>(y) * room_width + static_cast<std::size_t>(x)] & 0xFFFFFF];
  if (counts.empty()) return {};
  const auto ground = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  ground_and_ink read{relative_luminance(ground->first), relative_luminance(ground->first)};
  for (const auto& [colour, count] : counts)
    if (std::abs(relative_luminance(colour) - read.ground) > std::abs(read.ink - read.ground))
      read.ink = relative_luminance(colour);
  return read;
}

inline double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

inline double text_contrast(const std::vector<std::uint32_t>& pixels, const platform::Box& region) {
  const ground_and_ink read = read_ground_and_ink(pixels, region);
  return contrast_ratio(read.ink, read.ground);
}

// The ink (as above) against what lies between the glyphs: every pixel of
// the region more than 2 px from anything ink-like (within 1.5 : 1 of the
// ink: glyphs and their soft edges), worst first. A text that reads over
// snow but not over a dark roof in the same line gives the roof's figure.
// The 1st percentile, so a stray pixel does not decide.
inline double worst_text_contrast(const std::vector<std::uint32_t>& pixels, const platform::Box& region) {
  const int left = static_cast<int>(region.left), top = static_cast<int>(region.top);
  const int width = static_cast<int>(region.right) - left, height = static_cast<int>(region.bottom) - top;
  if (width <= 0 || height <= 0) return 0;
  const auto at = [&](int x, int y) {
    return relative_luminance(pixels[static_cast<std::size_t>(top + y) * room_width + static_cast<std::size_t>(left + x)]);
  };
  const double ink_l = read_ground_and_ink(pixels, region).ink;
  std::vector<char> near_ink(static_cast<std::size_t>(width * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (contrast_ratio(at(x, y), ink_l) >= 1.5) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < height) near_ink[static_cast<std::size_t>(ny * width + nx)] = 1;
        }
    }
  std::vector<double> around;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!near_ink[static_cast<std::size_t>(y * width + x)]) around.push_back(contrast_ratio(at(x, y), ink_l));
  if (around.empty()) return 0;
  std::sort(around.begin(), around.end());
  return around[around.size() / 100];
}

}  // namespace test_support
