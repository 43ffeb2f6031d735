#pragma once
// A lost cargo package thrown off the sled (`particle_cargo`). It flies up
// the screen in a fan, spinning, lands in a puff of snow with a few clumps
// around it, and then lies on the trail and scrolls down with it. A sled
// that runs over the landed package gets it back. It never fades; it goes
// once it is well below the screen.
#include "effects/particles.h"

class particle_cargo : public burst_particle {
 public:
  bool landed = false;

  void create() override;
  void step() override;
  const char* kind_name() const override { return "particle_cargo"; }

 private:
  void land();
};
