// Burst particles: the flight and fade timings, the direction rule, the
// kinds' differences (walker, pen dog, trail), their drawing and the
// developer-mode lines.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/particle_spawn.h"
#include "effects/particles.h"
#include "effects/thrown_package.h"
#include "effects_particles_support.h"

namespace {

using effects_support::EffectsRoom;

using EffectsParticlesBurst = EffectsRoom;

TEST_F(EffectsParticlesBurst, AtSpeedTwoItSlowsThirtyFramesThenFadesElevenKeepingItsLastMovement) {
  spawn_particle_generic(300, 300, 1, 0, 1);
  particle_generic* particle = only<particle_generic>();
  ASSERT_NE(particle, nullptr);
  particle->spd = 2;
  const auto id = particle->id();

  int flying = 0, fading = 0;
  double x_after_flight = 0;
  for (int f = 0; f < 100; ++f) {
    const double alpha_before = particle->alpha;
    frame();
    if (!runtime.exists(id)) {
      ++fading;
      break;
    }
    if (particle->alpha < alpha_before) {
      ++fading;
    } else {
      ++flying;
      x_after_flight = particle->x;
      EXPECT_EQ(particle->alpha, 1);
    }
    if (fading == 5) {
      // Five fading frames on, it still drifts at the last speed it flew.
      EXPECT_NEAR(particle->x, x_after_flight + 5 * 0.55, 1e-9);
      EXPECT_NEAR(particle->y, 300, 1e-9);
    }
  }
  EXPECT_EQ(flying, 30);
  EXPECT_EQ(fading, 11);
  // 2 + 1.95 + … + 0.55 px of flight.
  EXPECT_NEAR(x_after_flight, 300 + 30 * (2 + 0.55) / 2, 1e-9);
}

TEST_F(EffectsParticlesBurst, DirectionNinetySendsAllStraightUpAndFourHundredEachItsOwnWay) {
  spawn_particle_generic(300, 600, 12, 90, 2);
  spawn_particle_snow(300, 600, 12, 400, 2);
  std::set<double> up_speeds, up_angles, own_dirs;
  for (particle_generic* p : all<particle_generic>()) {
    EXPECT_EQ(p->dir, 90);
    EXPECT_EQ(p->scale, 2);
    up_angles.insert(p->rot);
  }
  for (particle_snow* p : all<particle_snow>()) own_dirs.insert(p->dir);
  frame();
  for (particle_generic* p : all<particle_generic>()) {
    EXPECT_NEAR(p->x, 300, 1e-9);
    EXPECT_LT(p->y, 598);  // at least 2 px per frame
    up_speeds.insert(600 - p->y);
  }
  for (particle_snow* p : all<particle_snow>()) {
    const double moved = std::hypot(p->x - 300, p->y - 600);
    EXPECT_NEAR(p->x, 300 + std::cos(p->dir * M_PI / 180) * moved, 1e-9);
    EXPECT_NEAR(p->y, 600 - std::sin(p->dir * M_PI / 180) * moved, 1e-9);
  }
  EXPECT_GT(up_speeds.size(), 6u);   // each at its own speed
  EXPECT_GT(up_angles.size(), 6u);   // and turned from its own random start
  EXPECT_GT(own_dirs.size(), 6u);
}

TEST_F(EffectsParticlesBurst, MultiSharesPictureAndSpinAndSitsInFrontOfItsCreator) {
  const platform::Sprite* picture = sprite("particle_multi_test");
  make_from_creator([&] { spawn_particle_multi(100, 100, 8, 400, 0.8, picture, 2.5); });
  const auto made = all<particle_multiple>();
  ASSERT_EQ(made.size(), 8u);
  for (particle_multiple* p : made) {
    EXPECT_EQ(p->sprite_index, picture);
    EXPECT_EQ(p->rot_change, 2.5);
    EXPECT_EQ(p->scale, 0.8);
    EXPECT_EQ(p->depth, 99);
    EXPECT_GE(p->image_index, 0);
    EXPECT_LT(p->image_index, 3);
  }
  spawn_particle_multi(100, 100, 0, 400, 1, picture, 0);
  spawn_particle_cargo(100, 100, -2);
  EXPECT_EQ(all<particle_multiple>().size(), 8u);
  EXPECT_EQ(all<particle_cargo>().size(), 0u);
}

TEST_F(EffectsParticlesBurst, MultipleDriftsWithTheCampWorldOnlyOnceItFades) {
  auto* walker = add_walker(0, 3);  // walking right: the world moves left
  spawn_particle_multi(400, 400, 1, 90, 1, sprite("particle_multi_test"), 0);
  particle_multiple* particle = only<particle_multiple>();
  particle->spd = 0.6;
  frame();  // burst: straight up, the walker's world ignored
  EXPECT_NEAR(particle->x, 400, 1e-9);
  EXPECT_NEAR(particle->y, 399.4, 1e-9);
  frame();
  frame();  // fading: moves with the world
  EXPECT_NEAR(particle->x, 397, 1e-9);
  EXPECT_NEAR(particle->y, 400 - 0.6 - 0.55, 1e-9);
  walker->currentspd = 0;
  frame();
  EXPECT_NEAR(particle->x, 397, 1e-9);
  EXPECT_NEAR(particle->y, 400 - 0.6 - 0.55, 1e-9);
  // Without a walker it keeps the last movement it had.
  walker->instance_destroy();
  frame();
  frame();
  EXPECT_NEAR(particle->x, 397, 1e-9);
}

TEST_F(EffectsParticlesBurst, SnowSitsJustBehindThePenDogAndBothFlecksRideHalfTheTrail) {
  make_from_creator([] { spawn_particle_snow(10, 10, 1, 0, 1); });
  EXPECT_EQ(only<particle_snow>()->depth, 99);
  only<particle_snow>()->instance_destroy();

  add_pen_dog(50);
  make_from_creator([] {
    spawn_particle_snow(10, 10, 1, 0, 1);
    spawn_particle_boost(10, 10, 1, 0, 1);
  });
  EXPECT_EQ(only<particle_snow>()->depth, 51);
  EXPECT_EQ(only<particle_boost>()->depth, 99);  // boost flecks know no pen dog

  // On the trail, flecks flying sideways are carried down by half the scroll.
  for (auto* snow : all<particle_snow>()) snow->instance_destroy();
  for (auto* boost : all<particle_boost>()) boost->instance_destroy();
  frame();
  spawn_particle_snow(200, 200, 1, 0, 1);
  spawn_particle_boost(200, 200, 1, 180, 1);
  frame();
  EXPECT_NEAR(only<particle_snow>()->y, 200, 1e-9);  // no sled, no trail
  add_sled(384, 1100, 6);
  frame();
  EXPECT_NEAR(only<particle_snow>()->y, 203, 1e-9);
  EXPECT_NEAR(only<particle_boost>()->y, 203, 1e-9);
}

TEST_F(EffectsParticlesBurst, SnowFlecksShowWhiteOverAGreyCopyOnePixelLower) {
  spawn_particle_snow(300, 300, 1, 0, 1);
  particle_snow* snow = only<particle_snow>();
  snow->spd = 3;
  snow->rot = snow->rot_change = 0;
  frame();  // flew to x 303 at full opacity
  snap();
  EXPECT_EQ(at(303, 296), 0xFFFFFFu);  // the white top row
  EXPECT_EQ(at(303, 297), 0x808080u);  // the grey copy over the rest
  EXPECT_EQ(at(303, 304), 0x808080u);
  EXPECT_EQ(at(303, 305), 0x000000u);
}

TEST_F(EffectsParticlesBurst, DeveloperModeDrawsTheFlightAndTheBoxTopInRed) {
  for (int mode : {0, 1}) {
    global.dev_mode = mode;
    spawn_particle_generic(200, 200.5, 1, 0, 1);
    particle_generic* spark = only<particle_generic>();
    spark->spd = 4;
    spark->rot = spark->rot_change = 0;
    frame();
    snap();
    if (mode == 0) {
      EXPECT_EQ(count_pixels(0xFF0000), 0);
    } else {
      // 5 × 3.95 px to the right of x 204, and the box's top edge.
      EXPECT_EQ(at(215, 200), 0xFF0000u);
      EXPECT_EQ(at(222, 200), 0xFF0000u);
      EXPECT_EQ(at(226, 200), 0x000000u);
      const platform::Box box = spark->bbox();
      bool top_red = false;
      for (int row = static_cast<int>(box.top) - 1; row <= static_cast<int>(box.top) + 1; ++row)
        top_red |= at(static_cast<int>(box.left) + 2, row) == 0xFF0000u;
      EXPECT_TRUE(top_red);
    }
    spark->instance_destroy();
    frame();
  }
}

}  // namespace
