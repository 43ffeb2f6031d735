#pragma once
// Straight bars and divider lines. A bar is two lines from the same start: a
// wider back layer over the full length and the fill over length × value /
// total, for volume levels, hold progress and the scroll track.
#include "platform/draw/geometry.h"

// Where the last bar drawn by its owner ended. The owner (a screen
// controller) keeps one and reads it after drawing, for instance to throw
// particles from the tip of a filling bar.
struct bar_result {
  double endx = 0, endy = 0;    // far end of the full length
  double fill_dist = 0;         // px of the filled part; beyond length when value > total
  double fillx = 0, filly = 0;  // far end of the filled part
};

// Direction in degrees, counter-clockwise, 0 to the right. The fill is not
// clamped: a value above the total overshoots the far end and a negative one
// points backwards. A total of 0 draws no fill. Opacity is 1 afterwards; the
// drawing colour is left as it was.
void draw_bar(bar_result& result, double x, double y, double direction, double length, double value, double total,
              double fill_alpha, double back_alpha, platform::Color fill_colour, platform::Color back_colour,
              double thickness, double padding);

// One line of the given width from (x, y), `length` px in the direction; the
// screens use it as a full-width 8 px white section divider.
void draw_break(double x, double y, double direction, double length, double width, platform::Color colour);
