#pragma once
// A rival team on the trail of a race: five dogs and a sled of their own,
// running up the trail at their own speed, slower than the player's, so the
// player overtakes them. One that has hit the sled falls back at 2 px a
// frame more than the trail. Each carries a headlamp for the night.
#include <array>

#include <nlohmann/json_fwd.hpp>

#include "effects/light_fields.h"
#include "run/harness.h"
#include "run/obstacles.h"

class baddie_racer final : public baddie, public light_fields {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "baddie_racer"; }

  std::array<int, team_size> dog_ids{};  // lead, left swing, right swing, left wheel, right wheel
  int sled_id = 1;
  double myspd = 0;       // its own speed up the trail, px per frame; -2 once it has hit
  double anim_frame = 0;  // shared running-legs frame, +0.1 per drawn frame
  double heading = 90;
};

// Its own speed when it appears: the player's speed minus a number drawn
// uniformly from 1 to that speed, so from 0 up to one less than the player's.
// A sled slower than 1 px a frame gives a rival 1 px slower than it.
double draw_racer_speed(double finalspeed);

// Px below the bottom edge before a rival (and its light) goes.
inline constexpr double racer_removal_limit = 512;
