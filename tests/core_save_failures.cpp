// Saves that fail and resets that a kill cuts short: the game keeps money and
// what it bought together, tells the player, writes again until it holds,
// and never opens on a camp half old and half new.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "core/save_files.h"
#include "new_game.h"
#include "platform/services.h"
#include "platform/system/notice_banner.h"
#include "startup.h"
#include "test_support.h"

namespace {

class CoreSaveFailures : public test_support::state_test {
 protected:
  CoreSaveFailures() { platform::services().banner = &banner; }
  ~CoreSaveFailures() override { platform::services().banner = nullptr; }

  // A folder where the file's temporary copy goes: every write of it fails.
  void block(const std::string& name) { std::filesystem::create_directory(files.directory() + "/" + name + ".tmp"); }
  void unblock(const std::string& name) { std::filesystem::remove(files.directory() + "/" + name + ".tmp"); }

  // The camp's repair: durability to its maximum for $560, the player
  // record saved before the money, as the camp does.
  void repair() {
    global.durability_player = global.durability_player_max;
    global.money_player -= 560;
    io_export_player();
    io_export_money();
  }

  platform::NoticeBanner banner;
};

constexpr const char* old_record = "2\n10\n65\n65\n0\n0\n0\n1\n0\n1\n0\n0\n0\n";

TEST_F(CoreSaveFailures, AFailedMoneySaveKeepsTheRepairOffTheDiskUntilBothHold) {
  for (const char* blocked : {"item1.txt", "item2.txt"}) {
    files.put("item1.txt", "1000");
    files.put("item2.txt", old_record);
    reset_game_state();
    io_import_money();
    io_import_player();
    block(blocked);
    repair();

    // Neither file moved: the next start sees $1000 and the broken sled,
    // not a free repair.
    EXPECT_EQ(files.get("item1.txt"), "1000") << blocked;
    EXPECT_EQ(files.get("item2.txt"), old_record) << blocked;
    EXPECT_TRUE(io_saves_pending()) << blocked;
    ASSERT_FALSE(banner.titles().empty()) << blocked;
    EXPECT_EQ(banner.titles().back(), "Could not save the game: a folder is in the way") << blocked;

    // The next save of any file writes both.
    unblock(blocked);
    io_export_settings();
    EXPECT_EQ(files.get("item1.txt"), "440") << blocked;
    EXPECT_EQ(files.get("item2.txt")->substr(0, 3), "10\n") << blocked;
    EXPECT_FALSE(io_saves_pending()) << blocked;
  }
}

TEST_F(CoreSaveFailures, AFailingFileIsWrittenAgainAtEachSaveAndToldOnce) {
  block("settings.txt");
  global.volume_sfx = 4;
  io_export_settings();
  global.volume_sfx = 6;
  io_export_settings();
  EXPECT_FALSE(files.has("settings.txt"));
  EXPECT_EQ(banner.titles().size(), 1u);
  // Other files still save while one fails.
  global.launched = 3;
  io_export_launches();
  EXPECT_EQ(files.get("launched.txt"), "3");

  unblock("settings.txt");
  io_export_launches();
  ASSERT_TRUE(files.has("settings.txt"));
  EXPECT_EQ(files.get("settings.txt")->substr(0, 2), "6\n");
  EXPECT_FALSE(io_saves_pending());
}

// The old camp a reset starts from: nothing in it matches a new game.
void write_old_game(test_support::scoped_storage& files) {
  files.put("item1.txt", "12345");
  files.put("item2.txt", "7\n9\n40\n80\n100\n10900\n1\n4\n3\n5\n2\n6\n1\n");
  files.put("item3.txt", "12\n0\n13\n0\n14\n0\n15\n0\n16\n0\n40\n41\n");
  files.put("item4.txt", "3\n4\n");
  files.put("item5.txt", "1\n");
  files.put("rd.txt", "4242\n");
  files.put("launched.txt", "9");
  files.put("settings.txt", "5\n0\n1\n0\n0\n0\n2\n");
}

void expect_new_game(const char* when) {
  EXPECT_EQ(global.money_player, new_game_money) << when;
  EXPECT_EQ(global.sledyard_size, 0) << when;
  EXPECT_EQ(global.dogyard_size, 0) << when;
  EXPECT_NE(global.dog_lead_id, 0) << when;
  EXPECT_NE(global.dog_lead_id, 12) << when;
  EXPECT_TRUE(global.redeemed_array.empty()) << when;
  io_import_player();
  EXPECT_EQ(global.level_player, 1) << when;
  EXPECT_EQ(global.food_player, 65) << when;
  EXPECT_GE(global.durability_player, 1) << when;
  EXPECT_EQ(global.volume_sfx, 5) << when << ": settings survive";
  EXPECT_FALSE(io_reset_pending()) << when;
}

TEST_F(CoreSaveFailures, AResetCutShortAnywhereOpensOnAWholeNewGame) {
  // What a kill leaves after the mark and 0 to 7 of the deletions.
  const char* deleted_in_order[] = {"item1.txt", "item2.txt", "item3.txt", "item4.txt",
                                    "item5.txt", "rd.txt",    "launched.txt"};
  for (int deleted = 0; deleted <= 7; ++deleted) {
    write_old_game(files);
    files.put("reset.txt", "1\n");
    for (int i = 0; i < deleted; ++i) files.storage().remove(deleted_in_order[i]);
    reset_game_state();
    baseline();
    expect_new_game(("after " + std::to_string(deleted) + " deletions").c_str());
  }
}

TEST_F(CoreSaveFailures, ANewGameCutShortIsWrittenWholeAtTheNextStart) {
  // A first launch killed after the team file of the new game.
  files.put("reset.txt", "1\n");
  files.put("item3.txt", "1\n0\n2\n0\n3\n0\n4\n0\n5\n0\n");
  files.put("settings.txt", "5\n0\n1\n0\n0\n0\n2\n");
  baseline();
  expect_new_game("a first launch cut short");
  EXPECT_TRUE(files.has("item1.txt") && files.has("item2.txt") && files.has("item4.txt"));
}

TEST_F(CoreSaveFailures, ANewGameWhoseMoneyFailedKeepsItsMarkOnlyUntilTheMoneyIsSaved) {
  block("item1.txt");
  baseline();
  EXPECT_TRUE(io_reset_pending());
  unblock("item1.txt");
  global.money_player -= 20;  // a first purchase
  io_export_money();
  EXPECT_EQ(files.get("item1.txt"), "480");
  // The camp is whole now: a restart must not prepare it again over the purchase.
  EXPECT_FALSE(io_reset_pending());
}

TEST_F(CoreSaveFailures, AResetWhoseMarkCannotBeWrittenKeepsTheOldGame) {
  write_old_game(files);
  block("reset.txt");
  io_reset();
  EXPECT_EQ(files.get("item1.txt"), "12345");
  EXPECT_EQ(files.get("item4.txt"), "3\n4\n");
  EXPECT_EQ(banner.titles().size(), 1u);
  unblock("reset.txt");
  io_reset();
  EXPECT_FALSE(files.has("item1.txt"));
  baseline();
  expect_new_game("after the reset");
}

}  // namespace
