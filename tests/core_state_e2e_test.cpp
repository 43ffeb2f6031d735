// The binary on an empty data directory: the prepared camp and the launch
// count, then a second start once a look is chosen.
#include <gtest/gtest.h>

#include <filesystem>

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

// The prepared pictures are large and can always be made again: they live in
// the user's cache folder, never beside the save files, and a cache folder
// that cannot be made only costs the start its time.
TEST_F(HeadlessRun, TheArtCacheLivesInTheCacheFolderNeverBesideTheSaves) {
  namespace fs = std::filesystem;
  const auto save_folder_holds_cache = [&] {
    for (const auto& entry : fs::directory_iterator(path("data")))
      if (entry.path().filename().string().rfind("art-cache", 0) == 0) return true;
    return false;
  };

  ASSERT_EQ(kivra("--frames 2 --data-dir data", "XDG_CACHE_HOME='" + path("xdg") + "'"), 0) << read("stderr.txt");
  EXPECT_TRUE(fs::is_regular_file(path("xdg/kivra/art-cache.bin")));
  EXPECT_FALSE(save_folder_holds_cache());

  ASSERT_EQ(kivra("--frames 2 --data-dir data", "XDG_CACHE_HOME= HOME='" + path("home") + "'"), 0);
  EXPECT_TRUE(fs::is_regular_file(path("home/.cache/kivra/art-cache.bin")));

  ASSERT_EQ(kivra("--frames 2 --data-dir data --cache-dir chosen"), 0) << read("stderr.txt");
  EXPECT_TRUE(fs::is_regular_file(path("chosen/art-cache.bin")));
  EXPECT_FALSE(save_folder_holds_cache());

  // A file where the cache folder should be: the game starts all the same.
  write("blocked", "not a folder");
  ASSERT_EQ(kivra("--frames 2 --data-dir data --cache-dir blocked/kivra --state-out state.json"), 0)
      << read("stderr.txt");
  EXPECT_EQ(nlohmann::json::parse(read("state.json"))["money_player"], 500);
  EXPECT_FALSE(save_folder_holds_cache());
}

}  // namespace
