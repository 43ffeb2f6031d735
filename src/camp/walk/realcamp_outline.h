#pragma once
// A solid outline of the explorable camp: the collision box of a picture
// turned with the picture and kept as its four corners, so a turned
// building blocks where its walls stand rather than over the whole upright
// box around them. The walker's own outline never turns and stays a box.
#include <array>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"

struct realcamp_outline {
  std::array<platform::Point, 4> corners;  // in order round the edge

  // The sprite's collision box drawn at (x, y), scaled and turned (degrees
  // counter-clockwise) as the picture is.
  static realcamp_outline of(const platform::Sprite& mask, double x, double y, double scale, double angle);
  // The same for the whole frame: where the picture itself is drawn.
  static realcamp_outline frame_of(const platform::Sprite& picture, double x, double y, double scale, double angle);

  // Whether the box and the outline share any point, edges included.
  bool overlaps(const platform::Box& box) const;
  // The upright box around the outline.
  platform::Box extent() const;
  // The lowest point of the outline on the screen at `x` (x taken into the
  // outline's own width first): the line where it meets the ground nearest
  // the viewer, which decides what stands in front of what.
  double front_edge_at(double x) const;
};
