#pragma once
// The explorable camp's ground: 5 x 5 snow tiles at 5x laid out from the
// object's position to the right and down, moving with the world behind
// everything. It is not solid; nothing keeps the walker on it.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

class realcamp_floor final : public platform::Instance {
 public:
  static constexpr int tiles = 5;  // each way
  static constexpr double scale = 5;

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "realcamp_floor"; }
};
