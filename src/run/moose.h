#pragma once
// A moose on the trail. Most stand still; one in three ambles sideways at 1
// to 3 px a frame. Whenever it touches the sled, hit or not, it bolts at 10
// px a frame the way it faces, so a moose met during the protection after a
// hit still runs off without doing damage.
#include <nlohmann/json_fwd.hpp>

#include "run/obstacles.h"

class baddie_moose final : public baddie {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "baddie_moose"; }

  int dir = 1;           // facing, 1 right or -1 left; mirrored when -1
  double movespd = 0;    // sideways px per frame, signed by the facing
  double anim_frame = 0; // advances 0.15 per drawn frame
  const platform::Sprite* standing = nullptr;
  const platform::Sprite* walking = nullptr;
};

// Px a bolting moose runs sideways per frame.
inline constexpr double moose_bolt_speed = 10;
// How far past either side edge a moose may walk before it goes.
inline constexpr double moose_side_limit = 64;
