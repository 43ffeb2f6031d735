#pragma once
// A bird sitting on the trail (`particle_bird`). It rides down with the
// trail until the sled comes near, then takes off for good, flapping, and
// climbs away faster and faster on a sideways curve.
#include "platform/loop/instance.h"

class particle_bird : public platform::Instance {
 public:
  bool flying = false;
  double lifespan = 300;  // frames of flight before it is let go
  double scale = 1;
  double xdrift = 0;      // px per frame, sideways
  double ydrift = 0;      // px per frame, down the screen
  double driftspeed = 0;  // added to `xdrift` each frame; its sign is the side it turns to
  double wing_timer = 1;  // falls by 0.1 a drawn frame; a wing beat when it drops below 0

  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "particle_bird"; }
};
