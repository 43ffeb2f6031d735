#pragma once
// The harness of a five-dog team: where each dog runs relative to its sled,
// and how one dog is drawn there. The player's sled and the rival racers
// share it. A point d ahead lies d px from the sled in the heading h; left is
// h + 90, right h - 90.
#include <array>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"

inline constexpr int team_size = 5;

struct harness_layout {
  platform::Point lead;         // 256 ahead
  platform::Point swing_tie;    // 192 ahead
  platform::Point swing_left;   // 24 left of the swing tie-off
  platform::Point swing_right;  // 24 right of it
  platform::Point wheel_tie;    // 96 ahead
  platform::Point wheel_left;   // 24 left of the wheel tie-off
  platform::Point wheel_right;  // 24 right of it
  platform::Point musher;       // 48 behind

  // The dog places in drawing order: lead, left swing, right swing, left
  // wheel, right wheel.
  std::array<platform::Point, 5> dog_points() const {
    return {lead, swing_left, swing_right, wheel_left, wheel_right};
  }
};

harness_layout calc_harness(double x, double y, double heading);

// The team's lines: 4 px from the sled to the lead dog, 2 px between the two
// wheel dogs and between the two swing dogs, in the given colour.
void draw_ganglines(const harness_layout& harness, double sled_x, double sled_y, platform::Color colour);

// One dog at (x, y) turned to the heading: the running legs at `frame`, the
// body (first frame) and, when given, the decoration at `frame`. Scaled along
// the heading by `length` and across it by `width`.
void draw_harness_dog(double x, double y, double heading, double frame, const platform::Sprite* legs,
                      const platform::Sprite* body, const platform::Sprite* decoration, double length,
                      double width);
