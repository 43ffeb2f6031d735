/*
 * Turns one frame of a picture into a ready-made image, and blends whole layers onto an image,
 * both on pixels with straight opacity. `bake_frame` sends the frame's corners forward to size the
 * result, then takes the centre of each result pixel back into the frame and mixes the four pixels
 * around it. The mixing is done on premultiplied colour, which is divided out again at the end.
 * `compose_layer` picks a per-pixel formula by blend mode and runs it over the rows.
 */
#include "platform/software_bake.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx.h"

namespace platform {

namespace {

// Opacity runs from 0 to 1, the colours from 0 to 255 times that opacity: 0x80FF0000 loads as a =
// 128 / 255 and r = 128.
struct Premultiplied {
  float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied load(std::uint32_t argb) {
  const float a = static_cast<float>(argb >> 24) / 255.0f;
  return Premultiplied{a, static_cast<float>((argb >> 16) & 0xFF) * a, static_cast<float>((argb >> 8) & 0xFF) * a,
                       static_cast<float>(argb & 0xFF) * a};
}

}  // namespace

BakedImage bake_frame(const std::uint32_t* strip, int strip_width, int frame_left, int width, int height,
                      double xorigin, double yorigin, double x, double y, double xscale, double yscale, double angle,
                      Color tint, double alpha) {
  BakedImage image;
  if (width <= 0 || height <= 0 || xscale == 0 || yscale == 0) return image;
  const double radians = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double fx = x - std::floor(x), fy = y - std::floor(y);
  // Where the frame's corners land, relative to the whole-pixel draw point.
  double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
  for (const double px : {0.0, static_cast<double>(width)})
    for (const double py : {0.0, static_cast<double>(height)}) {
      const double dx = (px - xorigin) * xscale, dy = (py - yorigin) * yscale;
      // With y growing downwards this turns counter-clockwise: at 90 degrees a point one pixel
      // right of the origin (dx = 1, dy = 0) lands at ry = fy - 1, above it.
      const double rx = fx + dx * c + dy * s, ry = fy - dx * s + dy * c;
      min_x = std::min(min_x, rx);
      max_x = std::max(max_x, rx);
      min_y = std::min(min_y, ry);
      max_y = std::max(max_y, ry);
    }
  image.left = static_cast<int>(std::floor(min_x));
  image.top = static_cast<int>(std::floor(min_y));
  // Rounding outwards keeps partly covered edge pixels: corners from 0.25 to 10.25 give left 0 and
  // width 11.
  image.width = static_cast<int>(std::ceil(max_x)) - image.left;
  image.height = static_cast<int>(std::ceil(max_y)) - image.top;
  if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192) return BakedImage{};
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);

  const float tint_r = tint.r / 255.0f, tint_g = tint.g / 255.0f, tint_b = tint.b / 255.0f;
  const float fade = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  const double inv_x = 1.0 / xscale, inv_y = 1.0 / yscale;
  auto at = [&](int px, int py) -> Premultiplied {
    if (px < 0 || py < 0 || px >= width || py >= height) return {};
    return load(strip[static_cast<std::size_t>(py) * strip_width + frame_left + px]);
  };
  for (int v = 0; v < image.height; ++v) {
    for (int u = 0; u < image.width; ++u) {
      // The centre of this pixel, back in frame pixels.
      const double wx = image.left + u + 0.5 - fx, wy = image.top + v + 0.5 - fy;
      // The inverse of the turn above, so the signs of the sine terms are swapped; the scale is
      // undone after it, in the reverse of the order used for the corners.
      const double dx = wx * c - wy * s, dy = wx * s + wy * c;
      // Inside the frame or not, by the pixel centre, as the renderer decides;
      // the four samples are taken with the frame's edge repeated.
      const double fxp = xorigin + dx * inv_x, fyp = yorigin + dy * inv_y;
      if (fxp < 0 || fyp < 0 || fxp >= width || fyp >= height) continue;
      // Pixel i has its centre at i + 0.5, hence the half taken off. In a frame 4 wide, 3.8
      // becomes 3.3, is clamped to 3, and both columns are the last one.
      const double sx = std::clamp(fxp - 0.5, 0.0, width - 1.0), sy = std::clamp(fyp - 0.5, 0.0, height - 1.0);
      const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
      const float tx = static_cast<float>(sx - x0), ty = static_cast<float>(sy - y0);
      const Premultiplied p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1), p11 = at(x1, y1);
      // Mixing premultiplied values keeps the colour of transparent neighbours out: halfway
      // between opaque red and a transparent pixel, a is 0.5 and r 127.5, which divides back to a
      // full 255.
      auto mix = [&](float Premultiplied::*channel) {
        const float top = p00.*channel + (p10.*channel - p00.*channel) * tx;
        const float bottom = p01.*channel + (p11.*channel - p01.*channel) * tx;
        return top + (bottom - top) * ty;
      };
      const float a = mix(&Premultiplied::a);
      if (a <= 0.0f) continue;
      const float out_a = a * fade;
      // Divides by the opacity before the fade, so that fading leaves the colour alone; a is above
      // zero here because of the test before it.
      const auto channel = [&](float premultiplied, float tint_factor) {
        return static_cast<std::uint32_t>(std::clamp(premultiplied / a * tint_factor + 0.5f, 0.0f, 255.0f));
      };
      image.pixels[static_cast<std::size_t>(v) * image.width + u] =
          (static_cast<std::uint32_t>(std::clamp(out_a * 255.0f + 0.5f, 0.0f, 255.0f)) << 24) |
          (channel(mix(&Premultiplied::r), tint_r) << 16) | (channel(mix(&Premultiplied::g), tint_g) << 8) |
          channel(mix(&Premultiplied::b), tint_b);
    }
  }
  return image;
}

namespace {

// x / 255 rounded, for x from 0 to 255 × 255.
inline std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The layer's pixel is the first argument of `mix` and the image's the second; the formulas below
// rely on that order.
template <class Mix>
void compose_rows(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width, int height,
                  Mix mix) {
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = image + static_cast<std::size_t>(y) * pitch;
    const std::uint32_t* in = layer + static_cast<std::size_t>(y) * layer_pitch;
    for (int x = 0; x < width; ++x) out[x] = mix(in[x], out[x]);
  }
}

}  // namespace

void compose_layer(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width,
                   int height, double alpha, Blend mode) {
  const std::uint32_t fade = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
  auto channel = [](std::uint32_t v, int shift) { return (v >> shift) & 0xFFu; };
  switch (mode) {
    case Blend::multiply:
      compose_rows(image, pitch, layer, layer_pitch, width, height, [&](std::uint32_t s, std::uint32_t d) {
        return (d & 0xFF000000u) | (div255(channel(s, 16) * channel(d, 16)) << 16) |
               (div255(channel(s, 8) * channel(d, 8)) << 8) | div255(channel(s, 0) * channel(d, 0));
      });
      break;
    case Blend::additive:
      // The layer's colour is weighted by its faded opacity and the sum stops at 255: colour 200
      // at opacity 128 adds 100, so 180 becomes 255 and not 280.
      compose_rows(image, pitch, layer, layer_pitch, width, height, [&](std::uint32_t s, std::uint32_t d) {
        const std::uint32_t a = div255(channel(s, 24) * fade);
        const std::uint32_t r = std::min(255u, channel(d, 16) + div255(channel(s, 16) * a));
        const std::uint32_t g = std::min(255u, channel(d, 8) + div255(channel(s, 8) * a));
        const std::uint32_t b = std::min(255u, channel(d, 0) + div255(channel(s, 0) * a));
        return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
      });
      break;
    default:
      compose_rows(image, pitch, layer, layer_pitch, width, height, [&](std::uint32_t s, std::uint32_t d) {
        // The weights a and keep add up to 255, so each sum stays within the 255 × 255 that
        // `div255` takes.
        const std::uint32_t a = div255(channel(s, 24) * fade), keep = 255 - a;
        const std::uint32_t r = div255(channel(s, 16) * a + channel(d, 16) * keep);
        const std::uint32_t g = div255(channel(s, 8) * a + channel(d, 8) * keep);
        const std::uint32_t b = div255(channel(s, 0) * a + channel(d, 0) * keep);
        return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
      });
      break;
  }
}

}  // namespace platform
