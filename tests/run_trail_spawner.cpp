// The spawner's five timers and the day-night clock, in a running room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "effects/backdrop.h"
#include "effects/bird.h"
#include "effects/snow_greebles.h"
#include "effects/snowfall.h"
#include "run/obstacles.h"
#include "run/pickups.h"
#include "run_trail_support.h"

namespace {

class RunTrailSpawner : public run_trail_support::trail_test {
 protected:
  // How many instances of kind T were made since the last call, whether or
  // not they are still there.
  template <class T>
  int made_since_last(std::set<std::uint64_t>& seen) {
    int fresh = 0;
    runtime.for_each<T>([&](T& instance) { fresh += seen.insert(instance.id()).second ? 1 : 0; });
    return fresh;
  }
  int decorations() { return runtime.count<greeble_snow>() + runtime.count<particle_bird>(); }
};

// The run opens on a trail: floor under the whole screen and snow clumps
// strewn over it in the first frame, before the timers have laid anything.
TEST_F(RunTrailSpawner, FirstFrameLiesOnAWholeScreenOfTrail) {
  start({}, true);
  frame();
  // Each piece covers the 736 px above its y (184 px at scale 4, its origin
  // at its foot), so pieces laid 700 apart overlap.
  std::vector<std::pair<double, double>> spans;
  runtime.for_each<draw_backdrop>([&](draw_backdrop& piece) { spans.push_back({piece.y - 736, piece.y}); });
  std::sort(spans.begin(), spans.end());
  double covered = spans.empty() ? 1e9 : spans.front().first;
  EXPECT_LE(covered, 0);
  for (const auto& [top, bottom] : spans) {
    EXPECT_LE(top, covered + 1) << "a gap in the floor above " << top;
    covered = std::max(covered, bottom);
  }
  EXPECT_GE(covered, room_height);
  int lower_half = 0;
  runtime.for_each<greeble_snow>([&](greeble_snow& clump) { lower_half += clump.y > room_height / 2.0 ? 1 : 0; });
  EXPECT_GE(runtime.count<greeble_snow>(), 15);
  EXPECT_GE(lower_half, 6) << "clumps down to the bottom edge";
  EXPECT_EQ(runtime.count<baddie>(), 0) << "decoration only";
  EXPECT_EQ(runtime.count<pickup>(), 0);
}

TEST_F(RunTrailSpawner, FirstObstaclesPickupsAndDecorations) {
  start({}, true);
  std::set<std::uint64_t> seen;
  frame();
  EXPECT_EQ(made_since_last<draw_backdrop>(seen), 3) << "the top piece and the two below it";
  made_since_last<greeble_snow>(seen);
  frames(14);
  EXPECT_EQ(made_since_last<greeble_snow>(seen) + runtime.count<particle_bird>(), 0);
  frame();  // 16
  const int first_group = made_since_last<greeble_snow>(seen) + runtime.count<particle_bird>();
  EXPECT_GE(first_group, 3);
  EXPECT_LE(first_group, 10);
  frames(14);  // 30
  EXPECT_EQ(runtime.count<baddie>(), 0);
  EXPECT_EQ(runtime.count<pickup>(), 0);
  frame();  // 31
  EXPECT_GE(runtime.count<baddie>(), 1);
  EXPECT_LE(runtime.count<baddie>(), 5);
  EXPECT_EQ(runtime.count<pickup>(), 1);
  runtime.for_each<baddie>([](baddie& obstacle) {
    EXPECT_GE(obstacle.x, 0);
    EXPECT_LE(obstacle.x, room_width);
    EXPECT_GE(obstacle.y, -96);
    EXPECT_LE(obstacle.y, -32);
  });
  runtime.for_each<pickup>([](pickup& item) { EXPECT_EQ(item.y, -32); });
  // An easy delivery has no aimed obstacle: nothing waits at the sled's x.
  EXPECT_EQ(spawner->enemy_timer, 120);
}

// A new floor piece every 700 run units of scrolling, whatever the speed.
TEST_F(RunTrailSpawner, FloorPiecesEverySevenHundredUnits) {
  start({}, true);
  std::set<std::uint64_t> seen;
  frame();
  ASSERT_EQ(made_since_last<draw_backdrop>(seen), 3);
  double scrolled = 0;
  int pieces = 0;
  for (int i = 0; i < 600; ++i) {
    frame();
    scrolled += sled->finalspeed;
    const int fresh = made_since_last<draw_backdrop>(seen);
    if (fresh == 0) {
      ASSERT_LT(scrolled, 700) << "frame " << i;
      continue;
    }
    ASSERT_EQ(fresh, 1);
    EXPECT_GE(scrolled, 700);
    EXPECT_LT(scrolled - sled->finalspeed, 700);
    scrolled = 0;
    ++pieces;
  }
  EXPECT_GE(pieces, 6);
}

TEST_F(RunTrailSpawner, BackwardsTrailMakesNoFloor) {
  start({}, true);
  sled->myspeed = -20;
  std::set<std::uint64_t> seen;
  made_since_last<draw_backdrop>(seen);  // the first stretch, laid at the start
  frames(100);
  EXPECT_EQ(made_since_last<draw_backdrop>(seen), 0);
  sled->myspeed = 30;  // capped at the top speed 15
  int waited = 0;
  int fresh = 0;
  while ((fresh = made_since_last<draw_backdrop>(seen)) == 0 && waited < 300) {
    frame();
    ++waited;
  }
  EXPECT_EQ(fresh, 1);
  EXPECT_GT(waited, 100) << "the units scrolled backwards are made up first";
}

TEST_F(RunTrailSpawner, SnowfallComesWithTheFloorOnSnowyRuns) {
  start({.snow = 1}, true);
  frame();
  ASSERT_EQ(runtime.count<draw_snow>(), runtime.count<draw_backdrop>()) << "a band over every floor piece";
  runtime.for_each<draw_snow>([&](draw_snow& band) { EXPECT_EQ(band.xdrift, spawner->xdrift); });
  for (int i = 0; i < 1000; ++i) {
    const double drift = draw_snow_xdrift();
    ASSERT_GE(drift, -1);
    ASSERT_LT(drift, 4);
  }
}

TEST_F(RunTrailSpawner, NoSnowfallOnDryRuns) {
  start({}, true);
  frames(200);
  EXPECT_GE(runtime.count<draw_backdrop>(), 2);
  EXPECT_EQ(runtime.count<draw_snow>(), 0);
}

// Hard missions aim an obstacle at the sled after 121 frames and then every
// 241, and keep doing so once the destination is in sight, when groups of
// obstacles and pickups have stopped for good but decorations go on.
TEST_F(RunTrailSpawner, AimedObstacleOnHardMissionsOutlastsTheGroups) {
  start({.difficulty = 1.3}, true);
  sled->ender_spawned = 1;
  sled->damage_cooldown = 1000000;  // nothing may end the run while we watch
  std::set<std::uint64_t> seen;
  frames(120);
  EXPECT_EQ(made_since_last<baddie>(seen), 0);
  frame();  // 121
  ASSERT_EQ(made_since_last<baddie>(seen), 1);
  const baddie* aimed = runtime.find_first<baddie>();
  EXPECT_EQ(aimed->x, sled->x);
  EXPECT_GE(aimed->y, -96);
  EXPECT_LE(aimed->y, -32);
  frames(240);
  EXPECT_EQ(made_since_last<baddie>(seen), 0);
  frame();  // 362
  EXPECT_EQ(made_since_last<baddie>(seen), 1);
  EXPECT_EQ(runtime.count<pickup>(), 0);
  EXPECT_GT(decorations(), 0);
}

// The day-night clock of a race starts at 11 in daylight. Night falls at 19
// (after 1143 frames) by 0.004 a frame to exactly 0.9, stays through the
// small hours and lifts after 10.
TEST_F(RunTrailSpawner, DayNightClock) {
  start({.race = 1}, true);
  ASSERT_NE(lights, nullptr);
  for (int i = 0; i < 1142; ++i) spawner->step_daynight();
  EXPECT_EQ(lights->Blackness_Value, 0);
  spawner->step_daynight();  // hour 19
  EXPECT_NEAR(lights->Blackness_Value, 0.004, 1e-12);
  for (int i = 0; i < 224; ++i) spawner->step_daynight();
  EXPECT_NEAR(lights->Blackness_Value, 0.9, 1e-9);
  spawner->step_daynight();
  EXPECT_EQ(lights->Blackness_Value, 0.9);
  // Past midnight the clock starts again at 0; still night until 10.
  while (spawner->timeline < 24) spawner->step_daynight();
  spawner->step_daynight();
  EXPECT_LT(spawner->timeline, 0.01);
  EXPECT_EQ(lights->Blackness_Value, 0.9);
  while (spawner->timeline < 10) spawner->step_daynight();
  // Hour 10 holds the dark still.
  while (spawner->timeline < 11) {
    spawner->step_daynight();
    if (spawner->timeline < 11) {
      ASSERT_EQ(lights->Blackness_Value, 0.9);
    }
  }
  for (int i = 0; i < 225; ++i) spawner->step_daynight();
  EXPECT_LE(lights->Blackness_Value, 1e-9);
  spawner->step_daynight();
  EXPECT_EQ(lights->Blackness_Value, 0);
}

// The mission carrier switches the clock on for a night flag of 2; frames of
// the run then move it.
TEST_F(RunTrailSpawner, DayNightRunsOnlyWhenSwitchedOn) {
  start({}, true);
  frames(10);
  EXPECT_EQ(spawner->timeline, 11);
  spawner->daynight = 1;
  frames(10);
  EXPECT_NEAR(spawner->timeline, 11.07, 1e-9);
}

}  // namespace
