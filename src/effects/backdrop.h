#pragma once
// A piece of the trail's floor (`draw_backdrop`): one big tile of snow ground
// at the back of everything, riding down with the trail. The spawner lays a
// new one at the top every 700 px of travel.
#include "platform/loop/instance.h"

class draw_backdrop : public platform::Instance {
 public:
  double scale = 4;

  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "draw_backdrop"; }
};

// Readies the floor's picture, a little each frame from now on, so the run
// that lays the first tile does not pay for it.
void prepare_backdrop_ahead();
