#pragma once
// The pointer object: one in every room with controls. It follows the
// primary pointer while it is down and lingers at the last touch point for
// the release frame and three frames after it, then parks off screen, so a
// control sees the finger in the frame it lifts (when taps fire) and a hold
// keeps counting a moment after the lift. Controls test its collision box,
// never the raw pointer. It also carries the keyboard and gamepad focus,
// which puts a finger on a control for the keys.
#include <nlohmann/json_fwd.hpp>

#include "core/hold_hint.h"
#include "core/key_focus.h"
#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

class cursor : public platform::Instance {
 public:
  // Steps of linger after the pointer comes up (the release step included:
  // set to 5 while down, the cursor parks once it has fallen below 1).
  static constexpr int linger_steps = 5;
  static constexpr double park_x = -120, park_y = 0;
  // The collision box reaches this far from the touch point each way, px:
  // small enough that two controls 10 px apart are never both hit.
  static constexpr double box_reach = 4;

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "cursor"; }

  int glerp = 0;  // linger counter, steps; 0 once parked
  hold_hint hint;  // "Hold to confirm" after a hold let go too soon
  key_focus focus;
};

// The room's cursor, or null in a room without one.
cursor* cursor_instance();

// True when the room's cursor box overlaps the rectangle. False without a cursor.
bool cursor_overlaps(const platform::Box& rect);
