// Drifting particles: the spread rule of their spawners, their drift and
// their 130 frames of life.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/drift_particles.h"
#include "effects/particle_spawn.h"
#include "effects_particles_support.h"

namespace {

using effects_support::EffectsRoom;

using EffectsParticlesDrift = EffectsRoom;

// Runs the same two checks on every row of a table of spawners, finding what they made through the
// common base drift_particle. Those lookups cover the whole room, so each row has to get rid of
// its particles before the next one spawns: the first test destroys them itself, the second runs
// them to the end of their life.
struct drift_case {
  const char* name;
  // Takes x, y, the count, the spread in pixels and the scale.
  std::function<void(double, double, int, int, double)> spawn;
  // Added to y each frame, so a positive start sinks before it rises.
  double ydrift_start;
  // Bounds on the size of xdrift, low included and high excluded; its sign is free.
  double xdrift_low, xdrift_high;
};

const drift_case drift_cases[] = {
    {"love", spawn_particle_love, 0, 0.4, 1},
    {"money", spawn_particle_money, 0, 0.8, 3},
    {"sleep", spawn_particle_sleep, 1, 0.8, 3},
};

TEST_F(EffectsParticlesDrift, SpreadPlacesEachWithinWholePixelsEitherSideOnBothAxes) {
  for (const drift_case& kind : drift_cases) {
    SCOPED_TRACE(kind.name);
    kind.spawn(400, 500, 60, 10, 2.5);
    bool left = false, right = false, up = false, down = false;
    const auto made = all<drift_particle>();
    ASSERT_EQ(made.size(), 60u);
    for (drift_particle* p : made) {
      const double dx = p->x - 400, dy = p->y - 500;
      EXPECT_LE(std::abs(dx), 10);
      EXPECT_LE(std::abs(dy), 10);
      EXPECT_EQ(dx, std::round(dx));
      EXPECT_EQ(dy, std::round(dy));
      left |= dx < 0, right |= dx > 0, up |= dy < 0, down |= dy > 0;
      EXPECT_EQ(p->scale, 2.5);
      p->instance_destroy();
    }
    EXPECT_TRUE(left && right && up && down);
    kind.spawn(400, 500, 3, 0, 1);
    // The sixty destroyed above must no longer be found here, or their scattered positions would
    // fail.
    for (drift_particle* p : all<drift_particle>()) {
      EXPECT_EQ(p->x, 400);
      EXPECT_EQ(p->y, 500);
      p->instance_destroy();
    }
    frame();
  }
}

TEST_F(EffectsParticlesDrift, EachRisesFasterAndFasterHoldsThirtyFramesAndFadesForAHundred) {
  for (const drift_case& kind : drift_cases) {
    SCOPED_TRACE(kind.name);
    kind.spawn(384, 700, 1, 0, 2);
    drift_particle* p = only<drift_particle>();
    ASSERT_NE(p, nullptr);
    // Read before any frame runs, since ydrift changes with each step.
    const double xdrift = p->xdrift, rate = p->driftspeed;
    EXPECT_GE(std::abs(xdrift), kind.xdrift_low);
    EXPECT_LT(std::abs(xdrift), kind.xdrift_high);
    EXPECT_EQ(p->ydrift, kind.ydrift_start);

    frames(3);
    EXPECT_NEAR(p->x, 384 + 3 * xdrift, 1e-9);
    EXPECT_NEAR(p->y, 700 + 3 * kind.ydrift_start - 3 * rate, 1e-9);  // steps of ydrift, ydrift - rate, ydrift - 2 rate
    if (std::string(kind.name) == "sleep") {
      EXPECT_NEAR(p->scale, 2.06, 1e-9);  // swelling by 0.02 a frame
    }
    // The 30th frame takes the first 0.01 off alpha, 98 more bring it to about 0.01, and the next
    // one removes the particle: 3 + 26 + 1 + 98 + 1 = 129 frames in all.
    frames(26);  // 29 frames: its life is not over yet
    EXPECT_EQ(p->alpha, 1);
    frame();
    EXPECT_NEAR(p->alpha, 0.99, 1e-9);
    // The id stays usable for the last check, when the particle itself is gone.
    const auto id = p->id();
    frames(98);  // 99 of its 100 fading steps
    EXPECT_TRUE(runtime.exists(id));
    frame();
    EXPECT_FALSE(runtime.exists(id));
  }
}

}  // namespace
