// The save files' line formats, their round trips and the readers' repairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save_files.h"
#include "test_support.h"

namespace {

// Fixture for tests that compare the exact text of a save file with the fields of global. They go
// both ways: export and look at the file, or put a file and import it. Between the two the state
// is usually reset, so that a value found afterwards must have come from the file.
class CoreSaveFiles : public test_support::state_test {
 protected:
  // Writes a file, wipes the state and reads it back, as a restart would.
  template <class Import>
  void load(const char* name, const std::string& contents, Import import) {
    files.put(name, contents);
    // Without the wipe a value left by an earlier load could pass for one just read, as when
    // launched.txt is loaded twice with the same 4.
    reset_game_state();
    import();
  }
};

TEST_F(CoreSaveFiles, FirstLaunchWithoutFilesReadsZerosAndEmptyLists) {
  // The fields start from values that differ from the ones expected below, so a reader that skips
  // a missing file and leaves the state alone is caught.
  global.money_player = 50;
  global.dog_lead_id = 12;
  global.dogyard_size = 3;
  global.dogyard_array.assign(3, {40, 0});
  global.sledyard_array = {3};
  global.sledyard_size = 1;
  global.volume_sfx = 7;
  global.player_gender = 2;
  global.redeemed_array = {"1234"};
  global.launched = 9;
  global.dev_mode = 1;
  // Level, sled and food capacity start at 0 because their fallbacks are not zero: a missing
  // record must raise them to 1, 1 and 65.
  global.level_player = 0;
  global.sled_player = 0;
  global.food_player_max = 0;

  test_support::import_every_save_file();

  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.durability_player, 0);
  EXPECT_EQ(global.food_player, 0);
  EXPECT_EQ(global.level_player, 1);
  EXPECT_EQ(global.sled_player, 1);
  EXPECT_EQ(global.food_player_max, 65);
  EXPECT_EQ(global.nextfeed_player, 0);
  for (int id : {global.dog_lead_id, global.dog_swing1_id, global.dog_swing2_id, global.dog_wheel1_id,
                 global.dog_wheel2_id}) {
    EXPECT_EQ(id, 0);
  }
  // An empty list is recognised by its size; the array behind it may still hold old entries.
  EXPECT_EQ(global.dogyard_size, 0);
  EXPECT_EQ(global.sledyard_size, 0);
  EXPECT_EQ(global.volume_sfx, 0);
  EXPECT_EQ(global.player_gender, 0);
  EXPECT_TRUE(global.redeemed_array.empty());
  EXPECT_EQ(global.launched, 0);
  EXPECT_EQ(global.dev_mode, 0);
  // Reading writes nothing.
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt", "item5.txt", "settings.txt",
                           "launched.txt", "rd.txt"}) {
    EXPECT_FALSE(files.has(name)) << name;
  }
}

TEST_F(CoreSaveFiles, SingleValueFilesHaveNoLineBreak) {
  // Fractions are written with two decimals, so 1234.567 is rounded to 1234.57, while a whole
  // number such as -35 gets none.
  global.money_player = 1234.567;
  io_export_money();
  EXPECT_EQ(files.get("item1.txt"), "1234.57");
  global.money_player = -35;
  io_export_money();
  EXPECT_EQ(files.get("item1.txt"), "-35");

  global.launched = 4;
  io_export_launches();
  EXPECT_EQ(files.get("launched.txt"), "4");

  global.dev_mode = 1;
  io_export_dev();
  // Unlike item1.txt and launched.txt, this file does end in a line break.
  EXPECT_EQ(files.get("item5.txt"), "1\n");
}

TEST_F(CoreSaveFiles, SingleValueFilesReadBack) {
  load("item1.txt", "1234.57", io_import_money);
  EXPECT_DOUBLE_EQ(global.money_player, 1234.57);
  load("launched.txt", "4", io_import_launches);
  EXPECT_EQ(global.launched, 4);
  // The same number is read with or without a line break after it.
  load("launched.txt", "4\n", io_import_launches);
  EXPECT_EQ(global.launched, 4);
  load("item5.txt", "1\n", io_import_dev);
  EXPECT_EQ(global.dev_mode, 1);
}

TEST_F(CoreSaveFiles, PlayerRecordLineFormat) {
  global.durability_player = 7;
  global.durability_player_max = 9;
  global.food_player = 40;
  // Capacity must fit the level to survive the round trip, since the reader works it out again: 65
  // at level 1 and 5 more per level, so 75 at level 3.
  global.food_player_max = 75;
  global.lastfeed_player = 1658664000;
  global.nextfeed_player = 1658674800;
  global.raced_player = 1;
  global.level_player = 3;
  global.race_placed = 2;
  global.sled_player = 104;
  global.lastdrop_km = 176.456;
  global.repairkits_player = 3;
  global.tutorial_done = 1;
  io_export_player();
  // The thirteen values are known by their position alone, so inserting or swapping a line would
  // shift the meaning of records already on disk. The two feeding times are written out in full,
  // and 176.456 is rounded to 176.46, which is what the import gives back.
  EXPECT_EQ(files.get("item2.txt"), "7\n9\n40\n75\n1658664000\n1658674800\n1\n3\n2\n104\n176.46\n3\n1\n");

  reset_game_state();
  io_import_player();
  EXPECT_EQ(global.durability_player, 7);
  EXPECT_EQ(global.durability_player_max, 9);
  EXPECT_EQ(global.food_player, 40);
  EXPECT_EQ(global.food_player_max, 75);
  EXPECT_EQ(global.lastfeed_player, 1658664000);
  EXPECT_EQ(global.nextfeed_player, 1658674800);
  EXPECT_EQ(global.raced_player, 1);
  EXPECT_EQ(global.level_player, 3);
  EXPECT_EQ(global.race_placed, 2);
  EXPECT_EQ(global.sled_player, 104);
  EXPECT_DOUBLE_EQ(global.lastdrop_km, 176.46);
  EXPECT_EQ(global.repairkits_player, 3);
  EXPECT_EQ(global.tutorial_done, 1);
}

// One item2.txt text and the five fields that the reader may repair or recompute from it.
struct player_case {
  const char* name;
  std::string contents;
  int durability, food, food_max, level, sled;
};

TEST_F(CoreSaveFiles, PlayerRecordClampsAndRecomputedCapacity) {
  const player_case cases[] = {
      {"capacity recomputed from the level", "5\n8\n20\n999\n0\n0\n0\n3\n0\n2\n0\n0\n0\n", 5, 20, 75, 3, 2},
      {"negative durability and food", "-4\n8\n-20\n65\n0\n0\n0\n1\n0\n2\n0\n0\n0\n", 0, 0, 65, 1, 2},
      {"level 0 and sled 0", "1\n1\n1\n65\n0\n0\n0\n0\n0\n0\n0\n0\n0\n", 1, 1, 65, 1, 1},
      {"negative level", "1\n1\n1\n65\n0\n0\n0\n-6\n0\n0\n0\n0\n0\n", 1, 1, 65, 1, 1},
      {"level 6", "1\n1\n1\n0\n0\n0\n0\n6\n0\n3\n0\n0\n0\n", 1, 1, 90, 6, 3},
      {"event sled kept", "0\n0\n0\n0\n0\n0\n0\n2\n0\n105\n0\n0\n0\n", 0, 0, 70, 2, 105},
      {"sled without a catalogue row", "0\n0\n0\n0\n0\n0\n0\n2\n0\n23\n0\n0\n0\n", 0, 0, 70, 2, 1},
      {"negative sled", "0\n0\n0\n0\n0\n0\n0\n2\n0\n-3\n0\n0\n0\n", 0, 0, 70, 2, 1},
      {"file cut short after line 3", "3\n4\n5", 3, 5, 65, 1, 1},
      {"empty file", "", 0, 0, 65, 1, 1},
      // The licence has six levels: anything above is the top one, so no
      // price worked out from the level can overflow.
      {"level 7", "0\n0\n0\n0\n0\n0\n0\n7\n0\n1\n0\n0\n0\n", 0, 0, 90, 6, 1},
      {"huge level", "0\n0\n0\n0\n0\n0\n0\n2147483647\n0\n1\n0\n0\n0\n", 0, 0, 90, 6, 1},
  };
  for (const player_case& c : cases) {
    // load resets the state first, so no case inherits values from the one before it.
    load("item2.txt", c.contents, io_import_player);
    EXPECT_EQ(global.durability_player, c.durability) << c.name;
    EXPECT_EQ(global.food_player, c.food) << c.name;
    EXPECT_EQ(global.food_player_max, c.food_max) << c.name;
    EXPECT_EQ(global.level_player, c.level) << c.name;
    EXPECT_EQ(global.sled_player, c.sled) << c.name;
  }
}

TEST_F(CoreSaveFiles, TeamLinesAndYardWithoutEmptyPlaces) {
  global.dog_lead_id = 5;
  global.dog_lead_love = 2;
  // An empty place in the team is still written, as two zero lines: the first ten lines are pairs
  // of id and love in a fixed order, and leaving one out would move the dogs behind it.
  global.dog_swing1_id = 0;
  global.dog_swing2_id = 224;
  global.dog_wheel1_id = 81;
  global.dog_wheel1_love = 1.5;
  global.dog_wheel2_id = 3;
  // The yard has no fixed places, so its empty middle entry is dropped and 40 moves up to index 1.
  // The second number of an entry is the hover counter, which is not saved.
  global.dogyard_array = {{12, 30}, {0, 0}, {40, 2}};
  global.dogyard_size = 3;
  io_export_dogs();
  EXPECT_EQ(files.get("item3.txt"), "5\n2\n0\n0\n224\n0\n81\n1.50\n3\n0\n12\n40\n");

  reset_game_state();
  io_import_dogs();
  EXPECT_EQ(global.dog_lead_id, 5);
  EXPECT_EQ(global.dog_lead_love, 2);
  EXPECT_EQ(global.dog_swing2_id, 224);
  EXPECT_EQ(global.dog_wheel1_id, 81);
  EXPECT_EQ(global.dog_wheel1_love, 1.5);
  EXPECT_EQ(global.dog_wheel2_id, 3);
  // Two lines follow the ten of the team, so the size comes back as 2, not the 3 it was at export.
  ASSERT_EQ(global.dogyard_size, 2);
  EXPECT_EQ(global.dogyard_array[0].dog_id, 12);
  EXPECT_EQ(global.dogyard_array[1].dog_id, 40);
  EXPECT_EQ(global.dogyard_array[0].hover_counter, 0);
}

TEST_F(CoreSaveFiles, YardEntriesPastTheSizeAreNeitherWrittenNorCleared) {
  // Entries past the size are left-overs and are not saved.
  global.dogyard_array = {{12, 0}, {40, 0}, {7, 0}};
  // With a size of 1 just the 12 is written after the ten team lines.
  global.dogyard_size = 1;
  io_export_dogs();
  EXPECT_EQ(files.get("item3.txt"), "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n12\n");

  // A shorter list read over a longer one leaves the tail in memory.
  global.dogyard_array = {{1, 9}, {2, 9}, {3, 9}};
  global.dogyard_size = 3;
  files.put("item3.txt", "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n50\n");
  io_import_dogs();
  // The size is what marks the end of the yard, not the length of the array. Code that walks the
  // whole array would meet the stale dog 3 checked below.
  EXPECT_EQ(global.dogyard_size, 1);
  ASSERT_EQ(global.dogyard_array.size(), 3u);
  EXPECT_EQ(global.dogyard_array[0].dog_id, 50);
  // An entry that is read in gets a fresh hover counter, here 0 in place of 9.
  EXPECT_EQ(global.dogyard_array[0].hover_counter, 0);
  EXPECT_EQ(global.dogyard_array[2].dog_id, 3);

  global.sledyard_array = {4, 5, 6};
  global.sledyard_size = 3;
  files.put("item4.txt", "9\n");
  io_import_sleds();
  EXPECT_EQ(global.sledyard_size, 1);
  EXPECT_EQ(global.sledyard_array, (std::vector<int>{9, 5, 6}));

  // A size past the end of the list writes only what exists.
  global.sledyard_size = 10;
  // The export stops at the end of the array, so a size of 10 over three entries gives three lines
  // and no read past the end.
  io_export_sleds();
  EXPECT_EQ(files.get("item4.txt"), "9\n5\n6\n");
}

TEST_F(CoreSaveFiles, SledYard) {
  global.sledyard_array = {3, 0, 100, 0};
  global.sledyard_size = 4;
  io_export_sleds();
  // Empty places are skipped here as well, so 100 moves from index 2 to index 1 on the next read.
  EXPECT_EQ(files.get("item4.txt"), "3\n100\n");
  reset_game_state();
  io_import_sleds();
  EXPECT_EQ(global.sledyard_size, 2);
  EXPECT_EQ(global.sledyard_array, (std::vector<int>{3, 100}));

  // All empty: an empty file, read back as an empty yard.
  global.sledyard_array = {0, 0, 0};
  global.sledyard_size = 3;
  io_export_sleds();
  EXPECT_EQ(files.get("item4.txt"), "");
  reset_game_state();
  io_import_sleds();
  EXPECT_EQ(global.sledyard_size, 0);
}

TEST_F(CoreSaveFiles, ListWithoutFinalLineBreak) {
  // The last line counts even when no break follows it.
  load("item4.txt", "3\n7", io_import_sleds);
  EXPECT_EQ(global.sledyard_size, 2);
  EXPECT_EQ(global.sledyard_array[1], 7);
  load("item3.txt", "1\n0\n2\n0\n3\n0\n4\n0\n5\n0\n12\n40", io_import_dogs);
  EXPECT_EQ(global.dogyard_size, 2);
  EXPECT_EQ(global.dogyard_array[1].dog_id, 40);
  // Carriage returns before the line breaks are tolerated, both where the team ends and in the
  // yard, and the final break does not add a third, empty dog.
  load("item3.txt", "1\n0\n2\n0\n3\n0\n4\n0\n5\n0\r\n12\r\n40\r\n", io_import_dogs);
  EXPECT_EQ(global.dogyard_size, 2);
  EXPECT_EQ(global.dog_wheel2_id, 5);
}

TEST_F(CoreSaveFiles, SettingsRoundTrip) {
  global.volume_sfx = 7;
  global.volume_music = 3;
  global.control_style = 1;
  global.settings_reserved = 1;
  global.notification_disabled = 1;
  global.camp_new = 1;
  global.player_gender = 3;
  io_export_settings();
  // Seven lines known by position, in the order the fields are set above.
  EXPECT_EQ(files.get("settings.txt"), "7\n3\n1\n1\n1\n1\n3\n");
  reset_game_state();
  io_import_settings();
  EXPECT_EQ(global.volume_sfx, 7);
  EXPECT_EQ(global.volume_music, 3);
  EXPECT_EQ(global.control_style, 1);
  EXPECT_EQ(global.settings_reserved, 1);
  EXPECT_EQ(global.notification_disabled, 1);
  EXPECT_EQ(global.camp_new, 1);
  EXPECT_EQ(global.player_gender, 3);
}

TEST_F(CoreSaveFiles, RedeemedCodesStayTextWithLeadingZeros) {
  // Codes are kept as strings because a number would lose the zeros: 007 would come back as 7 and
  // no longer match the code as it was entered.
  global.redeemed_array = {"007", "0001234", "42"};
  io_export_redeemed();
  EXPECT_EQ(files.get("rd.txt"), "007\n0001234\n42\n");
  reset_game_state();
  io_import_redeemed();
  EXPECT_EQ(global.redeemed_array, (std::vector<std::string>{"007", "0001234", "42"}));

  // Reading replaces the list, it does not add to it.
  io_import_redeemed();
  EXPECT_EQ(global.redeemed_array.size(), 3u);
}

TEST_F(CoreSaveFiles, ResetKeepsOnlySettings) {
  global.money_player = 10;
  global.volume_sfx = 6;
  global.player_gender = 1;
  global.redeemed_array = {"1"};
  // The eight files are written first, so that their absence after the reset proves a deletion.
  io_export_money();
  io_export_player();
  io_export_dogs();
  io_export_sleds();
  io_export_dev();
  io_export_settings();
  io_export_launches();
  io_export_redeemed();
  // Kept as raw text, to show that the reset leaves the file byte for byte as it was.
  const auto settings = files.get("settings.txt");

  io_reset();
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt", "item5.txt", "launched.txt",
                           "rd.txt"}) {
    EXPECT_FALSE(files.has(name)) << name;
  }
  EXPECT_EQ(files.get("settings.txt"), settings);
  io_reset();  // nothing left to delete: no harm

  reset_game_state();
  io_import_settings();
  io_import_money();
  EXPECT_EQ(global.volume_sfx, 6);
  EXPECT_EQ(global.player_gender, 1);
  // The saved 10 went with item1.txt, so the import falls back to zero as on a first launch.
  EXPECT_EQ(global.money_player, 0);
}

// A plain TEST without the fixture, as it needs the storage service to be null. The pointer is
// global, so it is kept and put back by hand at the end for the tests that run later.
TEST(CoreSaveNoStorage, WithoutStorageReadsAreEmptyAndWritesDropped) {
  platform::Storage* previous = platform::services().storage;
  platform::services().storage = nullptr;
  reset_game_state();
  global.money_player = 5;
  io_export_money();
  io_export_dogs();
  io_reset();
  io_import_money();
  io_import_player();
  // The 5 is overwritten, not kept: without storage an import acts as if the file were missing,
  // and the player record still gets its level of 1.
  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.level_player, 1);
  platform::services().storage = previous;
  reset_game_state();
}

}  // namespace
