// The start-up sequence over an empty or a prepared data directory.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include <cstdint>
#include <limits>

#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/loop/rng.h"
#include "startup.h"
#include "test_support.h"

namespace {

class CoreStartup : public test_support::state_test {};

TEST_F(CoreStartup, FirstLaunchWithoutFiles) {
  // Marks left in memory on purpose: the start-up has to clear the flag and both prompts itself.
  global.dev_mode = 1;
  global.hud_draw_prompt = "Press to feed";
  global.hud_draw_prompt_sub = "the dogs";
  baseline();

  // Step 4 counts the launch, step 6 takes it back while no look is chosen.
  EXPECT_EQ(files.get("launched.txt"), "0");
  EXPECT_EQ(global.launched, 0);
  EXPECT_EQ(global.dev_mode, 0);
  EXPECT_EQ(global.hud_draw_prompt, "");
  EXPECT_EQ(global.hud_draw_prompt_sub, "");
  EXPECT_EQ(global.player_gender, 0);
  EXPECT_TRUE(global.redeemed_array.empty());
  // A new player gets a prepared camp: a lead of intelligence +1 and four
  // average dogs, the Basic Sled, $500, a full food store and the team at
  // full durability.
  EXPECT_EQ(global.money_player, 500);
  EXPECT_EQ(files.get("item1.txt"), "500");
  const int team[] = {global.dog_lead_id, global.dog_swing1_id, global.dog_swing2_id, global.dog_wheel1_id,
                      global.dog_wheel2_id};
  for (int id : team) {
    // Stops the test before get_dog is asked for an id outside the catalogue's plain rows.
    ASSERT_GE(id, 1);
    ASSERT_LE(id, totaldogs);
    const dog_record& dog = get_dog(id);
    // The OR of the three modifiers is 0 only if each of them is 0, so a bonus cannot cancel out a
    // penalty.
    EXPECT_EQ(dog.dog_speedmod | dog.dog_agilitymod | dog.dog_durabilitymod, 0) << id;
    EXPECT_EQ(dog.dog_int, id == global.dog_lead_id ? 1 : 0) << id;
  }
  // A set drops duplicates, so a size of 5 means that no dog was given two places.
  EXPECT_EQ(std::set<int>(std::begin(team), std::end(team)).size(), 5u);
  EXPECT_EQ(global.dogyard_size, 0);
  EXPECT_EQ(global.sledyard_size, 0);
  // The start-up does not load the player record, so it is read here to check what the prepared
  // camp wrote to item2.txt.
  io_import_player();
  EXPECT_EQ(global.sled_player, 1);
  EXPECT_EQ(global.level_player, 1);
  EXPECT_EQ(global.food_player, 65);
  EXPECT_EQ(global.food_player_max, 65);
  EXPECT_GE(global.durability_player_max, 1);
  EXPECT_EQ(global.durability_player, global.durability_player_max);
  // Settings, developer flag and codes stay as a first launch leaves them.
  for (const char* name : {"item5.txt", "settings.txt", "rd.txt"}) EXPECT_FALSE(files.has(name)) << name;
}

// An empty file is enough: its presence decides, not its contents. Each name gets its own storage,
// so a file from an earlier round cannot be the one that counts.
TEST_F(CoreStartup, AnyOneCampFileMeansNoPreparedCamp) {
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"}) {
    test_support::scoped_storage own;
    reset_game_state();
    own.put(name, "");
    baseline();
    EXPECT_EQ(global.money_player, 0) << name;
    EXPECT_EQ(global.dog_lead_id, 0) << name;
    // Of the four camp files just the one put there may exist afterwards, so the start-up wrote
    // none of the others.
    for (const char* other : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"})
      EXPECT_EQ(own.has(other), std::string(other) == name) << name << " " << other;
  }
}

struct launch_case {
  const char* name;
  // No file and a file that reads as 0 are separate cases, though both count from 0.
  const char* launched_before;  // nullptr: no file
  int player_gender;
  const char* launched_after;
};

TEST_F(CoreStartup, LaunchCounter) {
  const launch_case cases[] = {
      {"first launch", nullptr, 0, "0"},
      {"no look chosen yet", "0", 0, "0"},
      {"no look chosen after many launches", "7", 0, "0"},
      {"second launch after a look is chosen", "0", 1, "1"},
      {"counts on", "4", 3, "5"},
      {"damaged counter", "junk", 2, "1"},
      {"counter at the top of an int", "2147483647", 1, "2147483647"},
  };
  for (const launch_case& c : cases) {
    // Each case a folder of its own: no last good copy of an earlier case.
    files.storage().remove("launched.txt");
    files.storage().remove("launched.txt.good");
    if (c.launched_before) files.put("launched.txt", c.launched_before);
    global.player_gender = c.player_gender;
    io_export_settings();
    reset_game_state();
    baseline();
    EXPECT_EQ(files.get("launched.txt"), c.launched_after) << c.name;
  }
}

TEST_F(CoreStartup, EveryRestartCountsOneMoreLaunch) {
  global.player_gender = 2;
  io_export_settings();
  for (int launch = 1; launch <= 3; ++launch) {
    // Stands for a new process: memory is cleared, and the count can go on only through
    // launched.txt.
    reset_game_state();
    baseline();
    EXPECT_EQ(global.launched, launch);
  }
  EXPECT_EQ(files.get("launched.txt"), "3");
}

TEST_F(CoreStartup, LoadsTeamYardsSettingsCodesAndMoney) {
  files.put("item1.txt", "812.5");
  files.put("item3.txt", "5\n0\n6\n0\n7\n0\n8\n0\n9\n0\n12\n40\n");
  files.put("item4.txt", "3\n4\n");
  files.put("settings.txt", "6\n0\n1\n0\n1\n0\n2\n");
  files.put("rd.txt", "007\n");
  // Level 4 here and the flag 1 in item5.txt differ from the first-launch values 1 and 0, so the
  // last two checks would notice if either file were read.
  files.put("item2.txt", "3\n3\n10\n0\n0\n0\n0\n4\n0\n2\n0\n0\n0\n");
  files.put("item5.txt", "1\n");
  baseline();
  EXPECT_EQ(global.money_player, 812.5);
  EXPECT_EQ(global.dog_wheel2_id, 9);
  EXPECT_EQ(global.dogyard_size, 2);
  EXPECT_EQ(global.sledyard_size, 2);
  EXPECT_EQ(global.volume_sfx, 6);
  EXPECT_EQ(global.control_style, 1);
  EXPECT_EQ(global.player_gender, 2);
  ASSERT_EQ(global.redeemed_array.size(), 1u);
  EXPECT_EQ(global.redeemed_array[0], "007");
  // Neither the player record nor the developer flag is read at start-up.
  EXPECT_EQ(global.level_player, 1);
  EXPECT_EQ(global.dev_mode, 0);
}

TEST_F(CoreStartup, ReseedsTheGeneratorLast) {
  platform::rng().set_fixed_seed(1234);
  // Moves the generator away from the fixed seed, so the match below can come only from a reseed
  // during the start-up. A number drawn after that reseed would shift the sequence and fail the
  // comparison.
  platform::rng().seed(1);
  baseline();
  const std::uint64_t after_startup = platform::rng().next_u64();
  platform::Rng expected;
  expected.seed(1234);
  EXPECT_EQ(after_startup, expected.next_u64());
  // The generator is shared, so the fixed seed is lifted again for the tests that follow.
  platform::rng().set_fixed_seed(std::nullopt);
  platform::rng().reseed_from_clock();
}

TEST_F(CoreStartup, ResetThenRestartStartsOverButKeepsTheLook) {
  global.player_gender = 1;
  global.volume_sfx = 4;
  io_export_settings();
  baseline();
  // The second start brings the count to 2, so the final "1" shows that the reset began it anew.
  baseline();
  global.money_player = 300;
  io_export_money();
  global.redeemed_array = {"0099"};
  io_export_redeemed();

  io_reset();
  // Memory is deliberately not cleared first: it still holds 300 in money and the code 0099, which
  // must not find their way into the new camp.
  baseline();
  // The reset camp is the prepared one again, whatever memory still held.
  EXPECT_EQ(global.money_player, 500);
  EXPECT_NE(global.dog_lead_id, 0);
  EXPECT_TRUE(global.redeemed_array.empty());
  EXPECT_EQ(global.player_gender, 1);
  EXPECT_EQ(global.volume_sfx, 4);
  EXPECT_EQ(files.get("launched.txt"), "1");
}

}  // namespace
