#pragma once
// A picture with frames, an origin and a collision box. Sprites are made and
// owned by `Gfx`; everything else holds a `const Sprite*`.
#include <string>

#include "platform/geometry.h"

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
  SDL_Texture* texture = nullptr;  // the frames side by side, left to right
};

// The collision box of a sprite drawn at (x, y) with the given scales and
// angle: the axis-aligned box around the transformed sprite box.
Box sprite_box_at(const Sprite& sprite, double x, double y, double xscale, double yscale, double angle);

}  // namespace platform
