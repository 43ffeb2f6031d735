// The sled's speed, combo, distance, durability and the crash.
#include <gtest/gtest.h>

#include "catalogue/dog_catalogue.h"
#include "run_sled_support.h"
#include "team/team_stats.h"

namespace {

using run_support::run_test;
using run_support::test_delivery;
using run_support::test_race;

class RunSledSpeed : public run_test {};

TEST_F(RunSledSpeed, ComboReachesTopSpeedFifteenAfter1708Frames) {
  start_run(test_delivery(1e9));
  // The figures below hold only for a team that adds no speed: the run starts at 8 and its top
  // speed is 15.
  ASSERT_EQ(calc_dogspeed(), 0);
  frame();
  EXPECT_DOUBLE_EQ(sled().finalspeed, 8);
  EXPECT_DOUBLE_EQ(sled().topspeed, 15);
  // A combo step of 0.25 comes every 61 frames. After 1707 frames there have been 27 of them, 27 x
  // 0.25 = 6.75, and the 28th is due at 28 x 61 = 1708.
  frames(1706);  // 1707 steps
  EXPECT_DOUBLE_EQ(sled().mycombo, 6.75);
  EXPECT_DOUBLE_EQ(sled().finalspeed, 14.75);
  frame();  // step 1708: the 28th combo step
  EXPECT_DOUBLE_EQ(sled().mycombo, 7);
  EXPECT_DOUBLE_EQ(sled().finalspeed, 15);
  // The combo itself has no cap at 7: it goes on to 7.25, while 8 + 7.25 = 15.25 is cut to 15.
  frames(61);
  EXPECT_DOUBLE_EQ(sled().mycombo, 7.25);
  EXPECT_DOUBLE_EQ(sled().finalspeed, 15) << "capped at the top speed";
}

TEST_F(RunSledSpeed, DistanceAndKilometresSinceTheLastDropGrowBySpeed) {
  global.lastdrop_km = 10;
  start_run(test_delivery(1e9));
  frames(61);  // 60 steps at 8, the 61st at 8.25
  EXPECT_DOUBLE_EQ(sled().mydist, 60 * 8 + 8.25);
  // A pixel counts as 0.001 km, so 488.25 px bring 10 to 10.48825.
  EXPECT_NEAR(global.lastdrop_km, 10 + 0.001 * (60 * 8 + 8.25), 1e-9);
}

TEST_F(RunSledSpeed, AHitResetsTheComboAndTheNextStepComes61FramesLater) {
  start_run(test_delivery(1e9));
  // Combo steps at frames 61, 122 and 183 have brought the combo to 0.75 by now.
  frames(200);
  ASSERT_GT(sled().mycombo, 0);
  sled().damaged = 1;  // as an obstacle hit in this frame leaves it
  frame();
  EXPECT_EQ(sled().mycombo, 0);
  EXPECT_EQ(sled().combo_timer, 0);
  // The flag is cleared in the frame that handles it, so one hit resets the combo once.
  EXPECT_EQ(sled().damaged, 0);
  EXPECT_DOUBLE_EQ(sled().finalspeed, 8);
  frames(60);
  EXPECT_EQ(sled().mycombo, 0);
  frame();
  EXPECT_DOUBLE_EQ(sled().mycombo, 0.25);
}

TEST_F(RunSledSpeed, FastTeamStartsAtItsTopSpeedAndASlowOneRunsBackwards) {
  // Team speed is the weighted dog speed plus the sled's; a sled of speed 20
  // stands in for a team faster than 14, and one of -10 for one slower than -8.
  sled_record fast = get_sled(1);
  fast.sled_spd = 20;
  encode_sled(1, fast);
  start_run(test_delivery(1e9));
  frame();
  EXPECT_DOUBLE_EQ(sled().finalspeed, 25) << "15 + 20 / 2";

  // The row changes in the middle of the run and the next frame already uses it: 8 - 10 = -2. The
  // speed is worked out anew from the sled's row rather than fixed at the start.
  fast.sled_spd = -10;
  encode_sled(1, fast);
  frame();
  EXPECT_DOUBLE_EQ(sled().finalspeed, -2);
  const double before = sled().mydist;
  frame();
  EXPECT_LT(sled().mydist, before);
}

TEST_F(RunSledSpeed, ARepairKitAtFullDurabilityIsLost) {
  start_run(test_delivery(1e9));
  frame();
  ASSERT_EQ(sled().mylife, 5);
  ASSERT_EQ(sled().mydurability, 5);
  // Life stands at 6 of 5 until the next frame cuts it back to the maximum.
  sled().mylife += 1;  // the repair kit's pickup
  frame();
  EXPECT_EQ(sled().mylife, 5);
}

TEST_F(RunSledSpeed, DurabilityOneAndOneHitEndsTheRunWithTheMissionsKind) {
  const struct {
    const char* name;
    mission_record mission;
    int slot;
    const char* death;
    int race;
  } cases[] = {
      {"delivery", test_delivery(1e9), 0, "broken", 0},
      {"race", test_race(1e9), race_slot, "scratch", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the runtime in the "dead" room, so each case begins from the camp.
    runtime.room_goto("camp");
    frame();
    global.durability_player = 1;
    start_run(c.mission, c.slot);
    frames(3);
    sled().mylostdeliveries = 2;
    sled().mylife -= 1;  // a hit of 1 in this frame
    // Read before the last frame, because the crash must report the distance as it stood then.
    const double reached = sled().mydist;
    EXPECT_EQ(frames_until_room_changes(5), 1) << "the next frame hands over";
    EXPECT_EQ(runtime.room(), "dead");
    const injector_dead* crash = find_injector_dead();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->death, c.death);
    EXPECT_EQ(crash->race, c.race);
    EXPECT_EQ(crash->packages, 2);
    EXPECT_DOUBLE_EQ(crash->distance_reached, reached) << "the crash step runs before this frame's distance";
    EXPECT_EQ(find_injector_mission(), nullptr);
  }
}

TEST_F(RunSledSpeed, DamageCooldownCountsDownEveryFrameAndPastZero) {
  start_run(test_delivery(1e9));
  frame();
  sled().damage_cooldown = 2;
  // The counter goes 1, 0, -1, -2: it does not stop at zero.
  frames(4);
  EXPECT_EQ(sled().damage_cooldown, -2);
}

TEST_F(RunSledSpeed, RunStartsFromTheSavedFilesNotFromMemory) {
  global.durability_player = 4;
  global.durability_player_max = 7;
  global.dog_lead_id = 1;
  save_all();
  // Memory now differs from the files in durability and lead dog, so the values checked below show
  // which of the two the run took.
  global.durability_player = 1;  // not saved
  global.dog_lead_id = 0;
  global.mission_array[0] = test_delivery(1e9);
  xfer_gameplay(0, 0);
  frame();
  EXPECT_EQ(sled().mylife, 4);
  EXPECT_EQ(sled().mydurability, 7);
  EXPECT_EQ(global.dog_lead_id, 1);
  // By now the lead is dog 1 again, so calc_dogintel works on the loaded team.
  EXPECT_DOUBLE_EQ(sled().intelligence, calc_dogintel());
}

}  // namespace
