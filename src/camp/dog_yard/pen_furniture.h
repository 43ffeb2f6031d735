#pragma once
// The pen dog's furniture: the food bowl on the pen's bottom edge, the bed
// and the hidden digging spot, each at a random facing. The pen dog makes
// them; each removes itself in the first frame in which no pen dog exists.
// Bowl and bed are drawn just behind the dog.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

// Pen furniture: the facing in degrees, and the rule that it goes with the dog.
class pen_furniture : public platform::Instance {
 public:
  void step() override;
  double facing = 0;
};

class foodbowl final : public pen_furniture {
 public:
  // A touch on or beside it (within the 128 x 128 px square around it) fills
  // an empty bowl, with a burst of food. It costs the player no food.
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "foodbowl"; }
  int filled = 0;  // 0 empty, 1 full
  static constexpr double scale = 2.5;
  static constexpr double fill_reach = 64;  // half the square, px
};

class bed final : public pen_furniture {
 public:
  void draw() override;
  const char* kind_name() const override { return "bed"; }
  // Wide enough for a curled-up dog at three times its size.
  static constexpr double scale = 3;
};

// Invisible; developer mode marks it.
class digpoint final : public pen_furniture {
 public:
  void draw() override;
  const char* kind_name() const override { return "digpoint"; }
};

// The furniture of the pen, or null while it is not made.
foodbowl* pen_bowl();
bed* pen_bed();
digpoint* pen_digpoint();
