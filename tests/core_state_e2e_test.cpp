// The binary on an empty data directory: the prepared camp and the launch
// count, then a second start once a look is chosen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "headless_run.h"

namespace {

using test_support::HeadlessRun;

TEST_F(HeadlessRun, FirstStartWritesThePreparedCampAndCountsNoLaunchUntilALookIsChosen) {
  ASSERT_EQ(kivra("--frames 2 --data-dir data --state-out first.json"), 0) << read("stderr.txt");
  EXPECT_EQ(read("data/launched.txt"), "0");
  EXPECT_EQ(read("data/item1.txt"), "500");
  EXPECT_EQ(read("data/item4.txt"), "");
  const std::string player = read("data/item2.txt");
  EXPECT_NE(player.find("\n65\n65\n"), std::string::npos) << player;  // food 65 of 65
  const auto first = nlohmann::json::parse(read("first.json"));
  EXPECT_EQ(first["money_player"], 500);
  EXPECT_EQ(first["launched"], 0);
  EXPECT_NE(first["dog_lead_id"], 0);

  // The player picks a look (line 7 of settings.txt); the next start counts 1.
  write("data/settings.txt", "5\n0\n0\n0\n0\n0\n2\n");
  ASSERT_EQ(kivra("--frames 2 --data-dir data --state-out second.json"), 0) << read("stderr.txt");
  EXPECT_EQ(read("data/launched.txt"), "1");
  const auto second = nlohmann::json::parse(read("second.json"));
  EXPECT_EQ(second["player_gender"], 2);
  EXPECT_EQ(second["volume_sfx"], 5);
  EXPECT_EQ(second["money_player"], 500);
}

}  // namespace
