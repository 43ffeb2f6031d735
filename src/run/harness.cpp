/*
 * Turns a sled's position and heading into the places of its dogs, tie-offs and musher, and draws
 * the lines and single dogs there. calc_harness is plain arithmetic on its arguments and keeps no
 * state, so the layout has to be worked out again whenever the sled moves or turns. draw_ganglines
 * takes that whole layout, while draw_harness_dog takes one place at a time.
 */
#include "run/harness.h"

#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

// Distances along the gangline from the sled, px.
constexpr double lead_ahead = 256;
constexpr double swing_ahead = 192;
constexpr double wheel_ahead = 96;
constexpr double pair_spread = 24;  // each dog of a pair off its tie-off
constexpr double musher_behind = 48;

platform::Point along(double x, double y, double length, double direction) {
  return {x + platform::lengthdir_x(length, direction), y + platform::lengthdir_y(length, direction)};
}

}  // namespace

harness_layout calc_harness(double x, double y, double heading) {
  harness_layout h;
  h.lead = along(x, y, lead_ahead, heading);
  h.swing_tie = along(x, y, swing_ahead, heading);
  // The pair is measured from its tie-off, not from the sled, so each swing dog is about 193.5 px
  // from the sled (192 ahead, 24 aside).
  h.swing_left = along(h.swing_tie.x, h.swing_tie.y, pair_spread, heading + 90);
  h.swing_right = along(h.swing_tie.x, h.swing_tie.y, pair_spread, heading - 90);
  h.wheel_tie = along(x, y, wheel_ahead, heading);
  h.wheel_left = along(h.wheel_tie.x, h.wheel_tie.y, pair_spread, heading + 90);
  h.wheel_right = along(h.wheel_tie.x, h.wheel_tie.y, pair_spread, heading - 90);
  h.musher = along(x, y, musher_behind, heading - 180);
  return h;
}

void draw_ganglines(const harness_layout& h, double sled_x, double sled_y, platform::Color colour) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  const platform::Color previous = gfx->color();
  gfx->set_color(colour);
  gfx->draw_line(sled_x, sled_y, h.lead.x, h.lead.y, 4);
  gfx->draw_line(h.wheel_left.x, h.wheel_left.y, h.wheel_right.x, h.wheel_right.y, 2);
  gfx->draw_line(h.swing_left.x, h.swing_left.y, h.swing_right.x, h.swing_right.y, 2);
  // The colour is drawing state shared with other code, so the previous one is put back.
  gfx->set_color(previous);
}

void draw_harness_dog(double x, double y, double heading, double frame, const platform::Sprite* legs,
                      const platform::Sprite* body, const platform::Sprite* decoration, double length,
                      double width) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  // Drawn from back to front, with the decoration last so it stays on top; a null picture is
  // simply left out.
  if (legs) gfx->draw_sprite_ext(legs, frame, x, y, length, width, heading, platform::c_white, 1);
  if (body) gfx->draw_sprite_ext(body, 0, x, y, length, width, heading, platform::c_white, 1);
  if (decoration) gfx->draw_sprite_ext(decoration, frame, x, y, length, width, heading, platform::c_white, 1);
}
