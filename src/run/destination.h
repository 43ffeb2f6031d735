#pragma once
// The destination marker: the village (or the race's finish) at the end of
// the trail. The sled makes it 128 px above the screen once its distance run
// passes the mission's distance; it comes down with the trail, and when it has
// passed the sled the mission is complete.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

class envir_missionend final : public platform::Instance {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "envir_missionend"; }

  int completed = 0;  // 1 once the mission has been completed
};

// The arrival sound's role.
inline constexpr const char* arrival_sound_role = "arrival";
