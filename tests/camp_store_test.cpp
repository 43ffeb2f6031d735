// The store page of the camp: the licence, food resale and repair-kit holds
// with their money and food conditions, the Friday trader link, and the way
// home.
#include <gtest/gtest.h>

#include <string>

#include "camp/store/free_repair_pack.h"
#include "camp/store/store_view.h"
#include "core/save_files.h"
#include "core/game_state.h"
#include "store_support.h"

namespace {

using camp_support::tuesday;

// Plays the store page one frame at a time and checks what the player is left with. The tests set
// money, food and level in the globals before the store opens, then hold or tap a bar found by the
// start of its label. A hold raises a counter frame by frame, and the purchase or sale goes
// through when the count passes its limit. Results are read back from the globals, the camp
// controller and the saved text files, so both the live state and the written record must agree.
const platform::DateTime friday{2026, 12, 25, 10, 0, 0};

class CampStore : public store_support::store_room {
 protected:
  // The licence and resale bars, by the start of the text they show now.
  static std::string license() { return global.level_player >= 6 ? "Currenty at Max Level" : "Upgrade License"; }
  // Both label helpers read the globals at the moment of the call, so ask again after a level or
  // food change. At 10 food this gives "Resell Food"; once that is sold, the same call gives the
  // other text.
  static std::string food_resale() { return global.food_player < 10 ? "Not enough food to sell" : "Resell Food"; }
  // Holds the bar for `count` frames and lets go.
  void hold(std::string_view name, int count) {
    // The bar has to be brought into view before it can be pressed. Letting go at the end makes
    // the next hold a new press.
    bring_up(name);
    press_on(name, count);
    lift();
  }
};

TEST(CampStoreTexts, TheLicenceAndResaleOffersReadAsTheStoreShowsThem) {
  EXPECT_EQ(license_offer(1, upgrade_cost(1)), "Upgrade License: Level 1 -> Level 2($4,000)");
  EXPECT_EQ(license_offer(5, upgrade_cost(5)), "Upgrade License: Level 5 -> Level 6($60,000)");
  EXPECT_EQ(license_offer(6, upgrade_cost(6)),
            "Currenty at Max Level. Check back after updates to see if new levels have been added!");
  // The price always with two decimals; the cash rounded to whole dollars.
  EXPECT_EQ(food_resale_offer(70, 10, 1072.5), "Resell Food (Resell 10 Food for $70.00)\nYour Food: 10  Your Cash $1,073");
  // 84.999 rounds up to $85.00, while 999.4 in cash rounds down to $999.
  EXPECT_EQ(food_resale_offer(84.999, 55, 999.4), "Resell Food (Resell 10 Food for $85.00)\nYour Food: 55  Your Cash $999");
  EXPECT_EQ(food_resale_offer(72.3, 9, 0), "Not enough food to sell! Need at least 10 food to be worth it.");
}

TEST_F(CampStore, ExactlyTheLicencePriceBuysTheNextLevelAndLeavesNothing) {
  // Equal to the price is enough. The refusal test further down uses 3999, one short of it.
  global.money_player = 4000;
  open_store();
  EXPECT_EQ(camp().upgradecost, 4000);
  bring_up(license());
  // The press is left down after 120 frames, so the single frame() below is the 121st and makes
  // the purchase.
  press_on(license(), 120);
  EXPECT_EQ(global.level_player, 1) << "fires once the count passes 120";
  frame();
  EXPECT_EQ(global.level_player, 2);
  lift();
  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.food_player_max, 70);
  EXPECT_EQ(file("item1.txt"), "0");
  EXPECT_EQ(player_line(8), "2");
  EXPECT_EQ(player_line(4), "70");
  EXPECT_EQ(plays_of("cash_chime"), 1);
  EXPECT_EQ(camp().upgradecost, 12000) << "the next level's price from the next frame on";
}

TEST_F(CampStore, FromLevelFiveToSixAndThenTheLicenceNeverCounts) {
  global.level_player = 5;
  // 200000 less the 60000 for level 6 leaves 140000, so the second hold is not made with an empty
  // purse.
  global.money_player = 200000;
  open_store();
  hold(license(), 121);
  EXPECT_EQ(global.level_player, 6);
  EXPECT_EQ(global.money_player, 140000);
  hold(license(), 200);
  EXPECT_EQ(global.level_player, 6);
  EXPECT_EQ(global.money_player, 140000);
  press_on(license(), 30);
  // Read while the bar is still pressed, because a zero after letting go would not show that the
  // press never counted.
  EXPECT_EQ(camp().upgradecounter.counter, 0);
  lift();
}

TEST_F(CampStore, HoldsWithoutTheirMoneyOrFoodDoNotCount) {
  global.money_player = 3999;
  global.food_player = 9;
  open_store();
  // Taken after the store has opened, so that a later difference can come only from the refused
  // holds.
  const std::string money_file = file("item1.txt"), player_file = file("item2.txt");
  for (const std::string& name : {license(), food_resale(), std::string("Pack of 3 Repair Kits")}) {
    SCOPED_TRACE(name);
    bring_up(name);
    press_on(name, 130);
    // Adding the three counters also catches a press that runs a neighbouring bar's counter.
    EXPECT_EQ(camp().upgradecounter.counter + camp().foodsellcounter.counter + camp().rk_ingame_buycount.counter, 0);
    lift();
  }
  EXPECT_EQ(global.level_player, 1);
  EXPECT_EQ(global.food_player, 9);
  EXPECT_EQ(global.repairkits_player, 0);
  EXPECT_EQ(global.money_player, 3999);
  EXPECT_EQ(file("item1.txt"), money_file);
  EXPECT_EQ(file("item2.txt"), player_file);
}

TEST_F(CampStore, ExactlyTenFoodSellsOnceToNothingForCents) {
  global.money_player = 1000;
  global.food_player = 10;
  open_store();
  // Set once the store is open, so the sale pays this price: 1000 + 72.5 = 1072.5, written to the
  // file with two decimals.
  camp().foodsellcost = 72.5;
  hold(food_resale(), 61);
  EXPECT_EQ(global.food_player, 0);
  EXPECT_DOUBLE_EQ(global.money_player, 1072.5);
  EXPECT_EQ(file("item1.txt"), "1072.50");
  EXPECT_EQ(player_line(3), "0");
  hold(food_resale(), 61);
  EXPECT_EQ(global.food_player, 0) << "nothing left to sell";
  EXPECT_DOUBLE_EQ(global.money_player, 1072.5);
}

TEST_F(CampStore, FiveKitsForNothingAndThreeForExactlySixThousand) {
  global.money_player = 6000;
  open_store();
  // The pack of 5 leaves the 6000 untouched, which is exactly what the pack of 3 then takes: 5 + 3
  // = 8 kits and no money. The last hold finds an empty purse and adds nothing.
  hold("Pack of 5 Repair Kits", 121);
  EXPECT_EQ(global.repairkits_player, 5);
  EXPECT_EQ(global.money_player, 6000);
  EXPECT_EQ(player_line(12), "5");
  hold("Pack of 3 Repair Kits", 121);
  EXPECT_EQ(global.repairkits_player, 8);
  EXPECT_EQ(global.money_player, 0) << "the price on the label is the price taken";
  EXPECT_EQ(file("item1.txt"), "0");
  EXPECT_EQ(player_line(12), "8");
  hold("Pack of 3 Repair Kits", 121);
  EXPECT_EQ(global.repairkits_player, 8);
}

// The free pack is the store's gift of the day: once taken, its line says
// when the next comes (local midnight, as the dog shop's stock), a restart
// does not bring it back, and a clock set back never locks it.
TEST_F(CampStore, TheFreePackOfFiveComesOnceALocalDay) {
  open_store();
  hold("Pack of 5 Repair Kits", 121);
  EXPECT_EQ(global.repairkits_player, 5);
  const std::int64_t today = local_day_number();
  EXPECT_EQ(global.freepack_day, today);
  EXPECT_EQ(file("freepack.txt"), std::to_string(today) + "\n");
  EXPECT_EQ(player_line(12), "5");
  // Tuesday 10:00 and a few seconds: the next pack a second past midnight.
  EXPECT_EQ(free_pack_offer().rfind("Pack of 5 Repair Kits\nFree pack in 13:59:", 0), 0u) << free_pack_offer();
  EXPECT_TRUE(has_control("Pack of 5 Repair Kits"));
  for (int again = 0; again < 3; ++again) hold("Pack of 5 Repair Kits", 121);
  EXPECT_EQ(global.repairkits_player, 5) << "held again and again the same day";

  // A restart reads the day back.
  global.freepack_day = 0;
  io_import_freepack();
  EXPECT_EQ(global.freepack_day, today);
  EXPECT_FALSE(free_pack_ready());

  // The next day it is there again; and on a clock set back to the day
  // before, too.
  for (const platform::DateTime& when : {platform::DateTime{2026, 12, 23, 0, 0, 5}, platform::DateTime{2026, 12, 21, 9, 0, 0}}) {
    SCOPED_TRACE(when.day);
    global.freepack_day = today;
    reenter_camp();
    clock.set(when);
    tap("$tore >");
    const int kits = global.repairkits_player;
    hold("Pack of 5 Repair Kits", 121);
    EXPECT_EQ(global.repairkits_player, kits + 5);
  }
}

TEST_F(CampStore, AFreePackFileOutOfBoundsReadsAsNeverTaken) {
  for (const char* contents : {"-5\n", "abc\n", "99999999999999999999\n"}) {
    SCOPED_TRACE(contents);
    files.storage().write("freepack.txt", contents);
    io_import_freepack();
    EXPECT_GE(global.freepack_day, 0);
    EXPECT_LE(global.freepack_day, 253402300799 / 86400);
  }
}

// A purchase that cannot be paid says what is missing, in the crash
// screen's manner; the licence line keeps "Level 2" whole.
TEST_F(CampStore, AHoldThatCannotBePaidSaysHowMuchIsMissing) {
  EXPECT_EQ(need_more_text(1200), "Need $1,200 more");
  EXPECT_EQ(need_more_text(249.5), "Need $250 more");
  global.money_player = 2800;
  open_store();
  bring_up(license());
  EXPECT_TRUE(has_control("Upgrade License: Level 1 -> Level 2"))
      << "the price stands on a line of its own: " << camp().controls.to_json().dump();
  hold(license(), 121);
  EXPECT_EQ(global.level_player, 1);
}

TEST_F(CampStore, TheTraderIsInOnFridaysAndInDeveloperMode) {
  const struct {
    const char* day;
    platform::DateTime when;
    int dev_mode;
    bool open;
  } cases[] = {{"Tuesday", tuesday, 0, false}, {"Friday", friday, 0, true}, {"Tuesday, developer", tuesday, 1, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.day);
    global.dev_mode = row.dev_mode;
    open_store(row.when);
    EXPECT_EQ(has_control("Go to Sled Trader  >"), row.open);
    if (row.open) {
      bring_up("Go to Sled Trader  >");
      tap("Go to Sled Trader  >");
      EXPECT_EQ(camp().dogshop_state, 4);
      // Back from the trader returns to state 0; it does not leave for the main page.
      tap("Back");
      EXPECT_EQ(camp().dogshop_state, 0);
    }
    reenter_camp();
  }
}

TEST_F(CampStore, BackOrTheBackKeyGoesHomeAndSavesTheDogs) {
  open_store();
  for (int way = 0; way < 2; ++way) {
    // Removing the dogs' file first means that finding it again proves this way out wrote it.
    files.storage().remove("item3.txt");
    if (way == 0)
      tap("Back");
    else
      back_key();
    EXPECT_EQ(camp().menu_state, "main");
    EXPECT_TRUE(files.has("item3.txt"));
    // Opens the store again from the main page, so the second way out has a page to leave.
    tap("$tore >");
  }
}

}  // namespace
