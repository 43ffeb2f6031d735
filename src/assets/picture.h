#pragma once
// One generated picture before it becomes a sprite: its role, frame size,
// frames side by side as 0xAARRGGBB, origin and collision box. The painters
// hand pictures to a sink one at a time, so the registry can upload each and
// let its pixels go before the next is painted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "platform/draw/geometry.h"

namespace assets {

struct picture {
  std::string role;
  int width = 0, height = 0, frames = 1;  // of one frame, px
  scratch_vector<std::uint32_t> pixels;  // frames side by side
  double xorigin = 0, yorigin = 0;
  std::optional<platform::Box> bbox;      // collision box in frame px; whole frame when empty
};

using picture_sink = std::function<void(picture&&)>;

// Hands the canvas on as a picture with the given origin (and collision box).
void emit(const picture_sink& sink, std::string role, const canvas& art, double xorigin, double yorigin,
          std::optional<platform::Box> bbox = std::nullopt);

// The painters of every picture of the game, each independent of the others
// (so they may run side by side), in the order their pictures are listed.
using picture_painter = void (*)(const picture_sink&);
const std::vector<picture_painter>& picture_painters();

// Every picture of the game, painter by painter.
void paint_all_pictures(const picture_sink& sink);

}  // namespace assets
