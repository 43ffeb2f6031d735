// A short soak in every build: the real binary played at random (taps on the
// drawn controls, drags, two-finger touches, keys) for a few thousand frames
// on a race day and a plain day, on both systems. It must end cleanly, leave
// save files that read back into a usable state, and keep its instances
// bounded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/game_state.h"
#include "core/save_files.h"
#include "headless_run.h"
#include "platform/files/storage.h"
#include "platform/services.h"
#include "test_support.h"

namespace {

struct soak_case {
  const char* name;
  const char* arguments;
};

class SoakRandomPlay : public test_support::HeadlessRun, public ::testing::WithParamInterface<soak_case> {};

TEST_P(SoakRandomPlay, EndsCleanlyWithReadableSavesAndBoundedInstances) {
  const soak_case& c = GetParam();
  ASSERT_EQ(kivra(std::string(c.arguments) + " --data-dir data --frames 3000 --record input.txt --state-out state.json"), 0)
      << read("stderr.txt");
  const auto dump = nlohmann::json::parse(read("state.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["frame"], 3000);
  EXPECT_LT(dump["instance_count"].get<int>(), 1500);
  EXPECT_FALSE(read("input.txt").empty());

  // The files it left, read back by the game's own readers.
  platform::Storage storage(path("data"));
  platform::Storage* previous = platform::services().storage;
  platform::services().storage = &storage;
  init_dogs();
  init_sleds();
  reset_game_state();
  test_support::import_every_save_file();
  platform::services().storage = previous;
  EXPECT_TRUE(storage.exists("item1.txt") && storage.exists("item2.txt") && storage.exists("item3.txt"));
  EXPECT_GE(global.level_player, 1);
  EXPECT_GE(global.durability_player, 0);
  EXPECT_NE(global.dog_lead_id + global.dog_swing1_id + global.dog_wheel2_id, 0);
  reset_game_state();
}

INSTANTIATE_TEST_SUITE_P(Days, SoakRandomPlay,
                         ::testing::Values(soak_case{"SaturdayAndroid",
                                                     "--seed 5 --clock 2026-12-26T09:00:00 --os android "
                                                     "--random-input 5"},
                                           soak_case{"TuesdayDesktop",
                                                     "--seed 8 --clock 2026-12-22T21:30:00 --os desktop "
                                                     "--random-input 8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
