#pragma once
// The spawner of the sled run. The trail is made up as the sled goes: five
// timers place floor pieces and snowfall, groups of obstacles, the aimed
// obstacle of hard missions, pickups and decorations just above the top
// edge, from where the scrolling brings them down past the sled. On a race
// (night flag 2) it also runs the day-night clock of the night lighting.
//
// Fields are in frames unless named otherwise; `floorcounter` is in run
// units (px of trail scrolled), `timeline` in hours.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

class itemspawner final : public platform::Instance {
 public:
  void create() override;
  void step() override;
  void draw() override {}
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "itemspawner"; }

  double floorcounter = 0;  // run units until the next floor piece
  int baddietimer = 30;     // frames until the next group of obstacles
  int enemy_timer = 120;    // frames until the next aimed obstacle (difficulty 1.3)
  int itemtimer = 30;       // frames until the next pickup
  int greebletimer = 15;    // frames until the next group of decorations
  int specialspawned = 0;   // 1 once a special cargo has appeared in this run
  double xdrift = 0;        // sideways drift of the snowfall, px per frame
  int daynight = 0;         // 1: the day-night cycle runs (set by the mission carrier)
  double timeline = 11;     // day clock, hours 0 to 24

  // One pass of the day-night clock; a step runs it while `daynight` is 1.
  void step_daynight();

 private:
  // Floor, snowfall and snow clumps under the whole screen for the first frame.
  void lay_first_stretch();
};

// The run's spawner, or null outside a run.
itemspawner* find_itemspawner();

// A new snowfall drift: with equal chance uniform from -1 to 4 or from 1 to
// 4, so the snow mostly blows to the right.
double draw_snow_xdrift();
