#pragma once
// The run's head-up display: food, cash, lost cargo, the sled's durability
// and the progress to the destination. The sled makes it when the run starts;
// it stands in front of everything, the night included, and changes nothing.
#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

// The glyphs of the HUD's texts readied while the camp is open.
void prepare_hud_ahead();

// How far the progress bar up the right edge reaches into the trail, px.
inline constexpr double hud_progress_bar_reach = 17;

class draw_hud final : public platform::Instance {
 public:
  void create() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "draw_hud"; }

  // The wandering margins of the lost-cargo highlight, px; mostly 8 to 22.
  double extraspace_horiz = 16;
  double extraspace_vert = 8;

  // One frame's wander of a margin: up to 2 px either way, never up from 22
  // or more and never down from 8 or less.
  static double wobble(double value);
};

// The HUD's text colour for a darkness of the night: white as soon as there
// is any, so the texts stay readable, else black.
platform::Color hud_text_colour(double darkness);
// The plate behind each text: the opposite shade.
platform::Color hud_plate_colour(double darkness);
