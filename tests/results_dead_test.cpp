// The crash screen: its lines for the kits and packages, the evacuation that
// may leave the money negative, the 90-frame repair kit that resumes the run
// where it broke, and the race withdrawal that pays nothing back.
#include <gtest/gtest.h>

#include <string>

#include "core/cursor.h"
#include "core/key_focus.h"
#include "missions/loot.h"
#include "results/draw_dead.h"
#include "results_support.h"

namespace {

// The repair kit's row, by its first line.
const std::string kit_row = "Use Repair Kit to resume run.";

using results_support::results_room;
using results_support::test_delivery;
using results_support::test_race;

class ResultsDead : public results_room {};

TEST(ResultsDeadTexts, TheLinesInTheGamesOwnWords) {
  EXPECT_EQ(dead_money_text(-150), "$-150");
  EXPECT_EQ(dead_money_text(1234567), "$1,234,567");
  // Rounding to whole dollars comes before the grouping, so 999.6 gains a fourth digit and with it
  // the comma.
  EXPECT_EQ(dead_money_text(999.6), "$1,000");
  EXPECT_EQ(dead_evac_text(), "Evac to Camp ($ 400)");
  EXPECT_EQ(dead_repair_text(1), "Use Repair Kit to resume run.\n You have 1 Kits");
  EXPECT_EQ(dead_repair_text(12), "Use Repair Kit to resume run.\n You have 12 Kits");

  struct packages_case {
    int packages;
    int loot;
    const char* text;
  };
  const packages_case cases[] = {
      {0, loot_none, ""},
      {2, loot_none, "Lost Packages: 2"},
      {2, loot_dog, "Lost Packages: 2\nand a Special Package!"},
      {0, loot_cash, ""},  // glowing cargo without packages mentions neither
  };
  for (const packages_case& c : cases) EXPECT_EQ(dead_packages_text(c.packages, c.loot), c.text);

  struct repair_case {
    int maximum;
    int durability;
  };
  // A kit gives half the maximum rounded up: 7 / 2 = 3.5 becomes 4. Rounding up also keeps a
  // maximum of 1 at 1, where rounding down would resume the run with a sled already broken.
  for (const repair_case c : {repair_case{7, 4}, repair_case{10, 5}, repair_case{1, 1}, repair_case{0, 0}})
    EXPECT_EQ(repair_kit_durability(c.maximum), c.durability) << c.maximum;
}

TEST_F(ResultsDead, WithoutKitsOnlyTheEvacuationAndTheHintWithOneKitBoth) {
  global.repairkits_player = 0;
  crash(test_delivery(), "broken", 12000);
  EXPECT_EQ(dead().death, "broken");
  EXPECT_TRUE(has_control(dead_evac_text()));
  EXPECT_FALSE(has_control(kit_row));
  EXPECT_FALSE(has_control(std::string(dead_scratch_text)));

  // The room changes at the end of a frame, so one frame must pass here before the second crash;
  // the crash screen is then entered anew with the new kit count.
  runtime.room_goto("gameplay_from");
  frame();
  global.repairkits_player = 1;
  io_export_player();
  crash(test_delivery(), "broken", 12000);
  EXPECT_TRUE(has_control(dead_evac_text()));
  EXPECT_TRUE(has_control(kit_row));
}

TEST_F(ResultsDead, AKeyboardPlayersRingStartsOnTheKitLineNeverOnThePaidEvacuation) {
  set_focus_ring_wanted(true);
  global.repairkits_player = 1;
  io_export_player();
  crash(test_delivery(), "broken", 12000);
  frames(2);
  const cursor* pointer = cursor_instance();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->focus.focused(), kit_row);

  // With no kit only the evacuation is left: the ring waits for a key.
  runtime.room_goto("gameplay_from");
  frame();
  global.repairkits_player = 0;
  io_export_player();
  crash(test_delivery(), "broken", 12000);
  frames(2);
  // An empty name means that no control holds the ring.
  EXPECT_EQ(cursor_instance()->focus.focused(), "");
  // Tab is held for one frame and then released, so the screen sees a complete key press.
  input.key_event(platform::Key::tab, true);
  frame();
  input.key_event(platform::Key::tab, false);
  frames(2);
  EXPECT_EQ(cursor_instance()->focus.focused(), dead_evac_text());
  // Moving the ring onto the evacuation must not begin its hold; a count above 0 would mean the
  // key had started to spend the $400.
  EXPECT_EQ(dead().holder.counter, 0);
  set_focus_ring_wanted(false);
}

TEST_F(ResultsDead, OpeningReadsTheBrokenSledBackAsZeroDurability) {
  global.repairkits_player = 3;
  crash(test_delivery(), "broken", 5000, 0, 0, -6);  // a 15-point hit at durability 9
  // The newline is part of the comparison, so a longer number such as -60 cannot pass for -6. The
  // file keeps the negative value while the two checks below look at memory after the screen has
  // read it back.
  EXPECT_EQ(file("item2.txt").substr(0, 3), "-6\n") << "the hand-over saved what the sled had";
  EXPECT_EQ(global.durability_player, 0);
  EXPECT_EQ(global.repairkits_player, 3);
}

// The fee is charged in full with no floor at zero: 250 - 400 = -150.
TEST_F(ResultsDead, EvacuationWith250DollarsLeavesMinus150OnItsFortySixthFrame) {
  global.money_player = 250;
  crash(test_delivery(), "broken", 12000, 2);
  // The crash has just written this file. With it gone, a save of the player record during the
  // evacuation would create it again and fail the check below.
  files.storage().remove("item2.txt");
  // The finger stays down after these 45 frames, so the single frame that follows continues the
  // same hold and takes the count past the limit.
  press_on(dead_evac_text(), 45);
  EXPECT_EQ(runtime.room(), "dead") << "the hold fires once it passes 45";
  EXPECT_DOUBLE_EQ(global.money_player, 250);
  frame();
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_DOUBLE_EQ(global.money_player, -150);
  EXPECT_EQ(file("item1.txt"), "-150");
  EXPECT_FALSE(files.has("item2.txt")) << "the evacuation saves the money alone";
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_EQ(global.durability_player, 0) << "the sled stays broken";
  EXPECT_EQ(plays_of(sound_menu_tap), 1);
  EXPECT_EQ(runs_started, 0);
}

TEST_F(ResultsDead, TheRepairKitResumesAtMaximumSevenWithDurabilityFour) {
  global.durability_player_max = 7;
  global.repairkits_player = 2;
  global.money_player = 600;
  global.food_player = 30;
  mission_record mission = test_delivery();
  mission.mission_loot = loot_food;  // glowing cargo found before the crash
  mission.mission_lootval = 20;
  // Slot 3 rather than the default 0, so that the check of the selected mission after the resume
  // cannot pass by accident.
  crash(mission, "broken", 17250, 2, 3);
  EXPECT_EQ(dead().packages, 2);

  // Ninety frames only reach the limit and nothing is spent yet; the kit is used on the frame
  // after, the 91st.
  press_on(kit_row, 90);
  EXPECT_EQ(runtime.room(), "dead");
  EXPECT_EQ(global.repairkits_player, 2);
  frame();
  ASSERT_EQ(runtime.room(), "gameplay");
  EXPECT_EQ(runs_started, 1);
  EXPECT_EQ(global.repairkits_player, 1);
  EXPECT_EQ(global.durability_player, 4);
  // The first two lines of the player record are the durability and its maximum: the repaired 4 is
  // saved at once and the 7 is left as it was.
  EXPECT_EQ(file("item2.txt").substr(0, 4), "4\n7\n");
  EXPECT_DOUBLE_EQ(global.money_player, 600) << "no evacuation fee";
  EXPECT_EQ(global.food_player, 30) << "no new food charge";
  EXPECT_EQ(global.mission_selected, 3);

  // The resumed run learns where to start from this carrier: the crash distance, the packages to
  // put back and the mission's loot all travel on it.
  const injector_mission* carrier = find_injector_mission();
  ASSERT_NE(carrier, nullptr);
  EXPECT_DOUBLE_EQ(carrier->mission_startdist, 17250);
  EXPECT_EQ(carrier->repair_packages, 2);
  EXPECT_EQ(carrier->mission_loot, loot_food) << "the loot rides on with the same mission";
  EXPECT_EQ(plays_of(sound_menu_tap), 1);
}

TEST_F(ResultsDead, HoldingTheKitForSixtyFramesAndLettingGoUsesNone) {
  global.repairkits_player = 1;
  io_export_player();
  crash(test_delivery(), "broken", 9000);
  press_on(kit_row, 60);
  EXPECT_EQ(dead().repair_holder.counter, 60);
  lift();
  // The count does not drop on the very frame of the lift, because the cursor lingers briefly,
  // hence several frames before the check.
  frames(5);
  EXPECT_EQ(dead().repair_holder.counter, 0);
  EXPECT_EQ(global.repairkits_player, 1);
  EXPECT_EQ(runtime.room(), "dead");
  // A new hold needs its full 90 frames again.
  press_on(kit_row, 90);
  EXPECT_EQ(runtime.room(), "dead");
  frame();
  EXPECT_EQ(runtime.room(), "gameplay");
}

TEST_F(ResultsDead, TheScreenFollowsTheCarriersPackagesEveryFrame) {
  crash(test_delivery(), "broken", 9000, 0);
  EXPECT_EQ(dead().packages, 0);
  // Changed after the screen has drawn, so a copy taken once at opening would still show 0. The
  // fixture's crash helper relies on the same rule when it sets the packages after the hand-over.
  find_injector_dead()->packages = 3;
  frame();
  EXPECT_EQ(dead().packages, 3);
}

TEST_F(ResultsDead, ARaceCrashCanOnlyScratchAndPaysNothingBack) {
  global.repairkits_player = 4;
  global.money_player = 50;
  io_export_player();
  crash(test_race(), "scratch", 40000, 0, race_slot);
  EXPECT_EQ(dead().death, "scratch");
  EXPECT_TRUE(has_control(std::string(dead_scratch_text)));
  EXPECT_FALSE(has_control(dead_evac_text()));
  EXPECT_FALSE(has_control(kit_row)) << "a race cannot be resumed";
  // The two files are checked in different ways: the player record must stay identical to this
  // copy, while the money file is removed so that any write would bring it back.
  const std::string player_file = file("item2.txt");
  files.storage().remove("item1.txt");

  press_on(std::string(dead_scratch_text), 45);
  EXPECT_EQ(runtime.room(), "dead");
  frame();
  EXPECT_EQ(runtime.room(), "camp");
  // Neither the $4,000 prize nor the $500 entry fee reaches the player, and no evacuation fee is
  // taken, so the $50 stands.
  EXPECT_DOUBLE_EQ(global.money_player, 50);
  EXPECT_EQ(global.repairkits_player, 4);
  EXPECT_FALSE(files.has("item1.txt"));
  EXPECT_EQ(file("item2.txt"), player_file);
  EXPECT_EQ(plays_of(sound_menu_tap), 1);
}

}  // namespace
