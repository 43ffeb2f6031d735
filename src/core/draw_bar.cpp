/*
 * Works out a bar's end points from its angle and length, then draws the back layer and the fill
 * through the graphics service. The caller's result is filled in before that service is looked up,
 * so it holds the geometry even when nothing can be drawn. Bars and dividers share one helper for
 * their lines.
 */
#include "core/draw_bar.h"

#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

// A line in a colour of its own, leaving the caller's drawing colour alone.
void line_in_colour(platform::Gfx& gfx, double x1, double y1, double x2, double y2, double width,
                    platform::Color colour) {
  const platform::Color previous = gfx.color();
  gfx.set_color(colour);
  gfx.draw_line(x1, y1, x2, y2, width);
  gfx.set_color(previous);
}

}  // namespace

void draw_bar(bar_result& result, double x, double y, double direction, double length, double value, double total,
              double fill_alpha, double back_alpha, platform::Color fill_colour, platform::Color back_colour,
              double thickness, double padding) {
  result.endx = x + platform::lengthdir_x(length, direction);
  result.endy = y + platform::lengthdir_y(length, direction);
  // Length 200, value 30 and total 120 give 200 / 120 * 30 = 50 px; the test keeps a zero total
  // from dividing.
  result.fill_dist = total != 0 ? length / total * value : 0;
  result.fillx = x + platform::lengthdir_x(result.fill_dist, direction);
  result.filly = y + platform::lengthdir_y(result.fill_dist, direction);

  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  // Back layer first, so the fill lands on top.
  gfx->set_alpha(back_alpha);
  line_in_colour(*gfx, x, y, result.endx, result.endy, thickness + padding, back_colour);
  gfx->set_alpha(fill_alpha);
  line_in_colour(*gfx, x, y, result.fillx, result.filly, thickness, fill_colour);
  gfx->set_alpha(1);
}

void draw_break(double x, double y, double direction, double length, double width, platform::Color colour) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  line_in_colour(*gfx, x, y, x + platform::lengthdir_x(length, direction), y + platform::lengthdir_y(length, direction),
                 width, colour);
}
