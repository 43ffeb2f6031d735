// Whole runs on the real trail: from the command line's start to the report
// and back to the camp, through crashes resumed with repair kits, with the
// saved files checked at every passage.
#include <gtest/gtest.h>

#include <string>

#include "core/save_files.h"
#include "new_game.h"
#include "platform/loop/rng.h"
#include "run/destination.h"
#include "run_sled_support.h"

namespace {

using run_support::run_test;
using run_support::test_delivery;

class RunHandoverEndToEnd : public run_test {
 protected:
  // What the files hold, read back as the next room would.
  struct saved {
    double money;
    int food, durability, kits;
  };
  saved read_back() {
    io_import_money();
    io_import_player();
    return {global.money_player, global.food_player, global.durability_player, global.repairkits_player};
  }
};

TEST_F(RunHandoverEndToEnd, ADeliveryFromTheCommandLineThroughCrashesToTheReportAndHome) {
  platform::rng().seed(20240214);
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"}) files.storage().remove(name);
  write_new_game();
  const saved at_start = read_back();

  start_run_from_command_line(0);
  const mission_record mission = global.mission_array[0];
  ASSERT_GT(mission.mission_distance, 0);
  ASSERT_EQ(global.mission_selected, 0);
  // The start takes the trip's food and saves the player record.
  EXPECT_EQ(read_back().food, at_start.food - mission.mission_food);
  frame();
  ASSERT_EQ(runtime.room(), "gameplay");
  ASSERT_NE(find_itemspawner(), nullptr) << "the real trail";

  // One crash is forced early; the trail may add more. Each is resumed with
  // a kit as the crash screen does.
  bool forced = false;
  int crashes = 0;
  double money_before_arrival = 0;
  int food_before_arrival = 0;
  for (int frame_count = 0; frame_count < 40000 && runtime.room() != "report"; ++frame_count) {
    if (runtime.room() == "gameplay") {
      if (!forced && sled().mydist > 2000) {
        forced = true;
        sled().mylostdeliveries = 1;
        sled().mylife -= 15;  // an ice hole
      }
      money_before_arrival = global.money_player;  // cash picked up on the way is saved at once
      food_before_arrival = global.food_player;
      frame();
      continue;
    }
    ASSERT_EQ(runtime.room(), "dead");
    ++crashes;
    const injector_dead* crash = find_injector_dead();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->death, "broken");
    const double money_at_crash = global.money_player;
    const saved after_crash = read_back();
    EXPECT_EQ(after_crash.durability, 0) << "read back as 0";
    EXPECT_DOUBLE_EQ(after_crash.money, money_at_crash);
    EXPECT_EQ(after_crash.food, at_start.food - mission.mission_food) << "no food from the trail";
    // The crash screen's repair kit.
    global.repairkits_player = 1;
    global.durability_player = (global.durability_player_max + 1) / 2;
    io_export_player();
    const double reached = crash->distance_reached;
    const int packages = crash->packages;
    xfer_gameplay(global.mission_selected, reached);
    frame();
    ASSERT_EQ(runtime.room(), "gameplay");
    frame();
    EXPECT_GE(sled().mydist, reached);
    EXPECT_EQ(sled().mylostdeliveries, packages);
    EXPECT_EQ(sled().mylife, (global.durability_player_max + 1) / 2);
  }
  ASSERT_EQ(runtime.room(), "report");
  EXPECT_GE(crashes, 1);

  const injector_report* report = find_injector_report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->name, mission.mission_title);
  EXPECT_DOUBLE_EQ(report->final_reward, mission.mission_reward + report->cargo_count * mission.mission_cargoreward);
  const saved after_arrival = read_back();
  EXPECT_NEAR(after_arrival.money, money_before_arrival + report->final_reward, 0.006);
  EXPECT_EQ(after_arrival.food, food_before_arrival + report->food);
  EXPECT_GE(after_arrival.durability, 1);

  runtime.room_goto("camp");
  frame();
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_EQ(find_injector_report(), nullptr);
  EXPECT_NEAR(read_back().money, after_arrival.money, 1e-9);
}

TEST_F(RunHandoverEndToEnd, ASixteenKilometreDeliveryTakesTheTimeItsSpeedsImply) {
  start_run(test_delivery(16000));
  const int frames_taken = frames_until_room_changes(4000);
  ASSERT_EQ(runtime.room(), "report");
  // 8 px a frame rising by 0.25 every 61 frames: 16000 px take 1470 frames
  // (at 13.75 by then), and the marker needs 85 more to come down from 128
  // px above the screen to the sled.
  EXPECT_GT(frames_taken, 16000 / 15);
  EXPECT_LT(frames_taken, 16000 / 8 + 200);
  EXPECT_EQ(frames_taken, 1555);
}

}  // namespace
