#pragma once
// A picture with frames, an origin and a collision box. Sprites are made and
// owned by `Gfx`; everything else holds a `const Sprite*`.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/draw/geometry.h"

struct SDL_Texture;

namespace platform {

struct Sprite {
  std::string name;       // the role it was made for, for debug texts
  int width = 0;          // of one frame, px
  int height = 0;
  int frame_count = 1;
  double xorigin = 0;     // the point drawn at (x, y), in frame pixels
  double yorigin = 0;
  Box bbox;               // collision box in frame pixels, relative to the frame's top-left
  bool smooth = true;     // scaled with its neighbouring pixels mixed; else each pixel grows as a block
  SDL_Texture* texture = nullptr;  // the frames side by side, left to right
};

// The collision box of a sprite drawn at (x, y) with the given scales and
// angle: the axis-aligned box around the transformed sprite box. Inline: the
// run asks for unturned boxes at scale 1 for every pickup and obstacle in
// every frame, and with those constants the compiler drops the turn and the
// scales (only by rules that leave every result to the bit).
inline Box sprite_box_at(const Sprite& sprite, double x, double y, double xscale, double yscale, double angle) {
  const double corners[4][2] = {{sprite.bbox.left, sprite.bbox.top},
                                {sprite.bbox.right, sprite.bbox.top},
                                {sprite.bbox.left, sprite.bbox.bottom},
                                {sprite.bbox.right, sprite.bbox.bottom}};
  // Most boxes are asked for unturned; the turn's sums then change nothing.
  double c = 1, s = 0;
  if (angle != 0) {
    const double radians = angle * 3.14159265358979323846 / 180.0;
    c = std::cos(radians);
    s = std::sin(radians);
  }
  Box box{1e300, 1e300, -1e300, -1e300};
  for (const auto& corner : corners) {
    const double dx = (corner[0] - sprite.xorigin) * xscale;
    const double dy = (corner[1] - sprite.yorigin) * yscale;
    // Counter-clockwise on a screen whose y grows downward.
    const double rx = x + dx * c + dy * s;
    const double ry = y - dx * s + dy * c;
    box.left = std::min(box.left, rx);
    box.right = std::max(box.right, rx);
    box.top = std::min(box.top, ry);
    box.bottom = std::max(box.bottom, ry);
  }
  return box;
}

}  // namespace platform
