// What lies on the run's trail: the thrown package, birds, snow clumps and
// their crunch, the pen's dug snow, snowfall bands and floor tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/room.h"
#include "effects/backdrop.h"
#include "effects/bird.h"
#include "effects/particle_spawn.h"
#include "effects/particles.h"
#include "effects/snow_greebles.h"
#include "effects/snowfall.h"
#include "effects/thrown_package.h"
#include "effects_particles_support.h"

namespace {

using effects_support::EffectsRoom;
using effects_support::test_sled;

using EffectsParticlesTrail = EffectsRoom;

// Runs frames until the package has landed; false if it never does.
bool run_until_landed(EffectsRoom& room, particle_cargo* package) {
  // A frame runs before the flag is read, so the package's own step has set it; the cap of 300
  // turns a flight without end into a failed assertion instead of a hang.
  for (int f = 0; f < 300; ++f) {
    room.frame();
    if (package->landed) return true;
  }
  return false;
}

TEST_F(EffectsParticlesTrail, ThrownPackageFliesUpLandsInAPuffAndScrollsOffWithoutFading) {
  add_sled(740, 1200, 5);  // beyond the package's reach: never picks it up
  spawn_particle_cargo(100, 900, 1);
  particle_cargo* package = only<particle_cargo>();
  ASSERT_NE(package, nullptr);
  // At 30 to 150 degrees the sine is at least 0.5, so even the flattest throw has a clear upward
  // share, which the falling y in the loop below relies on.
  EXPECT_GE(package->dir, 30);
  EXPECT_LE(package->dir, 150);
  EXPECT_EQ(package->rot, package->dir);
  EXPECT_EQ(package->scale, 1.4);

  double lowest_flight_y = 900;
  // The landing frame leaves the loop before the checks, because that frame makes the puff's
  // flecks and need not move the package up. Up is toward smaller y, so lowest_flight_y ends as
  // the highest point seen in the air; had the package landed at once it would still be 900 and
  // fail below.
  for (int f = 0; f < 300 && !package->landed; ++f) {
    const double before = package->y;
    frame();
    if (package->landed) break;
    EXPECT_LT(package->y, before);
    EXPECT_EQ(all<particle_snow>().size(), 0u);
    lowest_flight_y = package->y;
  }
  ASSERT_TRUE(package->landed);
  EXPECT_LT(lowest_flight_y, 900);
  EXPECT_EQ(package->scale, 0.9);
  EXPECT_EQ(all<particle_snow>().size(), 15u);
  const auto clumps = all<greeble_snow>();
  EXPECT_GE(clumps.size(), 2u);
  EXPECT_LE(clumps.size(), 5u);
  for (greeble_snow* clump : clumps) {
    const double dx = std::abs(clump->x - package->x), dy = std::abs(clump->y - package->y);
    EXPECT_LE(dx, 48.0001);
    EXPECT_LE(dy, 48.0001);
  }

  // From now on it rides the trail down and goes only well below the screen.
  const auto id = package->id();
  double last_y = package->y;
  // Existence is asked by id, since the frame may remove the package and the pointer must not be
  // read after that. last_y keeps the place it had before the frame that removed it.
  for (int f = 0; f < 1000 && runtime.exists(id); ++f) {
    EXPECT_EQ(package->alpha, 1);
    last_y = package->y;
    frame();
    if (runtime.exists(id)) {
      EXPECT_NEAR(package->y, last_y + 5, 1e-9);
    }
  }
  EXPECT_FALSE(runtime.exists(id));
  // The package is still there at the end of the frame that carries it over the line and goes in
  // the next one, so its last place is past the line by at most one scroll step of 5. The bird
  // further down differs: it is gone in the very frame that crosses.
  EXPECT_GT(last_y, room_height + 128);
  EXPECT_LE(last_y, room_height + 128 + 5);
  EXPECT_EQ(only<test_sled>()->mylostdeliveries, 0);
}

TEST_F(EffectsParticlesTrail, WithoutASledTheLandedPackageStands) {
  spawn_particle_cargo(300, 900, 1);
  particle_cargo* package = only<particle_cargo>();
  ASSERT_TRUE(run_until_landed(*this, package));
  const double x = package->x, y = package->y;
  frames(20);
  EXPECT_EQ(package->x, x);
  EXPECT_EQ(package->y, y);
}

TEST_F(EffectsParticlesTrail, ASledRunningOverTheLandedPackageGetsItBack) {
  global.volume_sfx = 7;
  // Speed 0 keeps the trail still, so the landed package stays where it fell until the sled is
  // moved onto it.
  test_sled* sled = add_sled(384, 900, 0);
  sled->mylostdeliveries = 2;
  spawn_particle_cargo(384, 900, 1);  // thrown from the sled itself
  particle_cargo* package = only<particle_cargo>();
  frame();
  EXPECT_EQ(sled->mylostdeliveries, 2);  // a package in the air cannot be caught
  ASSERT_TRUE(run_until_landed(*this, package));
  ASSERT_TRUE(alive(package));
  EXPECT_EQ(sled->addpackage, 0);

  sled->x = package->x;
  sled->y = package->y + 30;  // the sled's box just reaches over the package
  frame();
  EXPECT_FALSE(alive(package));
  EXPECT_EQ(sled->mylostdeliveries, 3);
  EXPECT_EQ(sled->addpackage, 1);
  const auto plays = plays_of(sound("pickup_cargo"));
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NEAR(plays[0].gain, 0.7, 1e-9);
}

TEST_F(EffectsParticlesTrail, BirdFarFromTheSledStaysSittingAndScrollsAway) {
  add_sled(384, 1100, 8);
  auto* bird = runtime.instance_create<particle_bird>(84, -40);  // always more than 256 px to the side
  const auto id = bird->id();
  double last_y = bird->y;
  for (int f = 0; f < 400 && runtime.exists(id); ++f) {
    last_y = bird->y;
    frame();
    if (!runtime.exists(id)) break;
    EXPECT_FALSE(bird->flying);
    EXPECT_EQ(bird->image_index, 0);
    // Depth comes from the place before this frame's scroll: in the first frame y is -40, giving
    // depth 40, although the bird ends that frame at -32.
    EXPECT_EQ(bird->depth, static_cast<int>(-last_y));
    EXPECT_NEAR(bird->y, last_y + 8, 1e-9);
  }
  EXPECT_FALSE(runtime.exists(id));
  EXPECT_GT(last_y + 8, room_height + 128);
}

TEST_F(EffectsParticlesTrail, BirdNearTheSledTakesOffForGoodFlappingEveryElevenFrames) {
  test_sled* sled = add_sled(384, 1000, 4);
  auto* bird = runtime.instance_create<particle_bird>(384, 800);
  // Fixed drifts make the first step exact: x moves by the old xdrift, 384 + 1 = 385, and only
  // then does driftspeed change it, 1 - 0.3 = 0.7. The bird thus still slides right while already
  // facing left, as the facing follows driftspeed.
  bird->driftspeed = -0.3;
  bird->xdrift = 1;
  frame();
  EXPECT_TRUE(bird->flying);
  EXPECT_EQ(bird->depth, -room_height);
  EXPECT_LT(bird->image_xscale, 0);  // turning left, so facing left
  EXPECT_NEAR(bird->x, 385, 1e-9);
  EXPECT_NEAR(bird->xdrift, 0.7, 1e-9);
  EXPECT_NEAR(bird->ydrift, -0.15, 1e-9);
  sled->x = -5000;  // out of reach: it keeps flying
  // Frame 1 has already run, so the list starts with its image and entry f - 1 belongs to frame f.
  std::vector<double> frames_shown = {bird->image_index};
  for (int f = 2; f <= 23; ++f) {
    frame();
    frames_shown.push_back(bird->image_index);
  }
  EXPECT_TRUE(bird->flying);
  for (int f = 1; f <= 23; ++f) {
    const double expected = f < 11 ? 0 : f < 22 ? 1 : 2;
    EXPECT_EQ(frames_shown[f - 1], expected) << "frame " << f;
  }

  // Hanging still in the air, it is let go 100 frames after its 300.
  auto* hover = runtime.instance_create<particle_bird>(384, 600);
  hover->flying = true;
  hover->xdrift = hover->ydrift = hover->driftspeed = 0;
  const auto id = hover->id();
  frames(399);
  EXPECT_TRUE(runtime.exists(id));
  frame();
  EXPECT_FALSE(runtime.exists(id));
}

TEST_F(EffectsParticlesTrail, ClumpUnderTheSledBurstsOneWayWithAQuietCrunch) {
  global.volume_sfx = 10;
  add_sled(384, 948, 0);
  auto* clump = runtime.instance_create<greeble_snow>(384, 900);  // exactly 48 px: not yet
  frame();
  ASSERT_TRUE(alive(clump));
  // Now 948 - 901 = 47 px apart, one less than the distance that left the clump whole, which pins
  // the limit as strictly below 48.
  clump->y = 901;
  frame();
  EXPECT_FALSE(alive(clump));
  const auto flecks = all<particle_snow>();
  ASSERT_EQ(flecks.size(), 5u);
  // Equal values collapse in a set, so a size of 1 shows that all five flecks share one direction.
  std::set<double> directions;
  for (particle_snow* fleck : flecks) {
    directions.insert(fleck->dir);
    EXPECT_EQ(fleck->scale, 2);
  }
  ASSERT_EQ(directions.size(), 1u);
  EXPECT_GE(*directions.begin(), 230);
  EXPECT_LE(*directions.begin(), 300);
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_NEAR(audio.played()[0].gain, 0.2, 1e-9);  // a fifth of level 10
  bool is_crunch = false;
  for (int k = 1; k <= effects_support::crunch_count; ++k) is_crunch |= audio.played()[0].sound == crunch_sound(k);
  EXPECT_TRUE(is_crunch);
}

class EffectsParticlesLongCrunch : public EffectsRoom {
 protected:
  // The test needs a crunch from its first frame to be still sounding 40 frames later.
  EffectsParticlesLongCrunch() : EffectsRoom(10.0) {}
};

TEST_F(EffectsParticlesLongCrunch, ClumpsCrushedInQuickSuccessionNeverRestartASoundingCrunch) {
  global.volume_sfx = 5;
  add_sled(384, 900, 0);
  for (int f = 0; f < 40; ++f) {
    runtime.instance_create<greeble_snow>(384, 900);
    frame();
  }
  EXPECT_EQ(all<greeble_snow>().size(), 0u);
  std::set<int> heard;
  // insert reports false for a sound already in the set, so a second play of the same crunch
  // fails. Forty clumps may therefore give at most five plays; the rest burst silently.
  for (const auto& play : audio.played()) EXPECT_TRUE(heard.insert(play.sound).second) << "sound " << play.sound;
  EXPECT_GE(heard.size(), 2u);
  EXPECT_LE(heard.size(), 5u);
}

TEST_F(EffectsParticlesTrail, DugSnowGoesInTheFirstStepWithoutAPenDog) {
  auto* dog = add_pen_dog(10);
  auto* dug = runtime.instance_create<greeble_digsnow>(300, 300);
  frames(5);
  EXPECT_TRUE(alive(dug));
  dog->instance_destroy();
  frame();
  EXPECT_FALSE(alive(dug));
}

TEST_F(EffectsParticlesTrail, TrailThingsRideTheScrollAndGoWellBelowTheScreen) {
  add_sled(384, -5000, 10);  // far from everything
  struct leaving {
    const char* name;
    platform::Instance* thing;
    double margin;
  };
  // Starting 10 px short of its own margin, each thing is brought exactly onto the line by one
  // frame at speed 10: the clump goes from room_height + 118 to room_height + 128. The second
  // frame takes it over, which shows that the limit itself still counts as inside.
  const double start = room_height - 10;
  auto* snowfall = runtime.instance_create<draw_snow>(384, start + 1000);
  snowfall->xdrift = -2;
  const leaving cases[] = {
      {"greeble_snow", runtime.instance_create<greeble_snow>(100, start + 128), 128},
      {"particle_bird", runtime.instance_create<particle_bird>(100, start + 128), 128},
      {"draw_snow", snowfall, 1000},
      {"draw_backdrop", runtime.instance_create<draw_backdrop>(384, start + 1000), 1000},
  };
  frame();
  for (const leaving& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(alive(c.thing));
    EXPECT_NEAR(c.thing->y, room_height + c.margin, 1e-9);  // just at the line: still there
  }
  EXPECT_EQ(snowfall->depth, -(room_height + 1));
  EXPECT_NEAR(snowfall->x, 382, 1e-9);
  EXPECT_EQ(cases[3].thing->depth, 0);
  frame();
  for (const leaving& c : cases) EXPECT_FALSE(alive(c.thing)) << c.name;
}

TEST_F(EffectsParticlesTrail, SnowfallDrawsFiveTilesAcrossEachOverADarkCopy) {
  // Tiles are 8 px drawn at 4x (32 px), top-left at their place. Three
  // placements bring each of the five copies on screen.
  for (double x : {300.0, 1100.0, -500.0}) {
    SCOPED_TRACE(x);
    auto* band = runtime.instance_create<draw_snow>(x, 400);
    frame();
    snap();
    for (double offset : {0.0, -400.0, -800.0, 400.0, 800.0}) {
      const double left = x + offset;
      // Copies outside the picture cannot be sampled. Placement 300 shows the copies at offsets 0
      // and 400, 1100 those at -400 and -800, and -500 the one at 800, so together the five are
      // covered.
      if (left < 0 || left > 700) continue;
      const int column = static_cast<int>(left) + 16;
      EXPECT_EQ(at(column, 420), 0xFFFFFFu) << "tile at " << left;
      // The tile fills rows 400 to 431 and hides the dark copy there; row 433 is just below it,
      // where the copy shows, and row 437 is below both.
      EXPECT_EQ(at(column, 433), 0x404040u) << "dark copy of the tile at " << left;
      EXPECT_EQ(at(column, 437), 0x000000u);
    }
    if (x == 300.0) {
      // The tile at 300 ends at 332 and the next begins at 700, so column 516 lies in the gap.
      EXPECT_EQ(at(516, 420), 0x000000u);  // nothing between tiles
    }
    // A band left behind would keep its tiles at 300 and 700, the same places the next placements
    // are checked at, and could hide a missing copy.
    band->instance_destroy();
  }
}

}  // namespace
