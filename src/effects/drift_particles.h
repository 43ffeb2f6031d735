#pragma once
// Drifting particles: hearts, coins and sleep marks that float off sideways
// and rise faster and faster, hold for `lifespan` frames and then fade out
// over 100 frames (130 frames of life in all).
#include "platform/loop/instance.h"

class drift_particle : public platform::Instance {
 public:
  double lifespan = 30;   // frames before the fade starts
  double alpha = 1;
  double scale = 1;       // the spawner sets its own
  double xdrift = 0;      // px per frame, sideways
  double ydrift = 0;      // px per frame, down the screen
  double driftspeed = 0;  // taken off `ydrift` each frame, so the rise speeds up

  void step() override;
  void draw() override;
  const char* kind_name() const override { return "drift_particle"; }

 protected:
  // Picks the picture; the kinds set their drifts after this.
  void start(const char* role);
};

class particle_love : public drift_particle {
 public:
  void create() override;
  const char* kind_name() const override { return "particle_love"; }
};

class particle_money : public drift_particle {
 public:
  void create() override;
  const char* kind_name() const override { return "particle_money"; }
};

// Sleep marks also swell as they rise.
class particle_sleep : public drift_particle {
 public:
  void create() override;
  void step() override;
  const char* kind_name() const override { return "particle_sleep"; }
};
