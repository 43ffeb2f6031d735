#pragma once
// The explorable camp's ground: 5 x 5 snow tiles at 5x laid out from the
// object's position to the right and down, moving with the world behind
// everything. A post-and-rail fence runs round it a little inside its edge
// and keeps the walker on the camp's ground: past the edge lies nothing but
// deep snow with no way back.
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

class realcamp_floor final : public platform::Instance {
 public:
  static constexpr int tiles = 5;  // each way
  static constexpr double scale = 5;
  static constexpr double fence_inset = 64;     // px inside the ground's edge
  static constexpr double fence_post_step = 80;  // px between posts

  // The ground inside the fence, where it lies now.
  platform::Box fenced_area() const;

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "realcamp_floor"; }
};

// True when the walker stands inside the fence (`here`) and a step would
// take its outline over it: the fence blocks like a wall. A walker that is
// somehow outside is let walk back in.
bool realcamp_fence_ahead(const platform::Box& here, std::span<const platform::Box> moves);
