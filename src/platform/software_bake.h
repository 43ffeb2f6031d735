#pragma once
// Pixel work for the software image. SDL's software renderer blits plain
// pictures quickly but falls onto a slow path for anything scaled, turned,
// tinted or translucent (four to eight times slower), and for translucent or
// multiplied layers. The software backend therefore prepares such pictures
// once ("bakes" them: scaled, turned, tinted and faded into a new picture that
// blits plainly) and keeps them while they are in use, and composes layers onto
// the image itself.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class Blend;

struct BakedImage {
  int width = 0, height = 0;
  // Top-left corner of the image relative to the point it is drawn at.
  int left = 0, top = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, straight opacity
};

// One frame of a picture (`frame_left` px into a strip `strip_width` px wide,
// `width` × `height`), drawn with its origin at (x, y): scaled, turned by
// `angle` degrees counter-clockwise, tinted and faded, sampled bilinearly.
// Only the fractional part of (x, y) matters; the result's corner is
// relative to the whole-pixel part.
BakedImage bake_frame(const std::uint32_t* strip, int strip_width, int frame_left, int width, int height,
                      double xorigin, double yorigin, double x, double y, double xscale, double yscale, double angle,
                      Color tint, double alpha);

// Composes a layer's pixels over an image region in place (both 0xAARRGGBB,
// `pitch` in pixels): normal (source over at layer opacity × `alpha`),
// additive (colour added by opacity × `alpha`) or multiply (colour times
// colour; opacity ignored, as the fixed blend modes do).
void compose_layer(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width,
                   int height, double alpha, Blend mode);

}  // namespace platform
