// The sled yard and the sled trader: the summaries and attribute lines of a
// sled, equipping, selling on the trader's day and on others, emptied
// storage places, and buying from the trader's week stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "camp/draw_camp.h"
#include "camp/sled_yard/sled_deals.h"
#include "camp/sled_yard/sled_yard_view.h"
#include "camp/store/sled_trader.h"
#include "camp_support.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "effects/drift_particles.h"
#include "sled_names.h"
#include "team/shop_stock.h"
#include "team/team_stats.h"

namespace {

using camp_support::camp_room;

// Thursday, Friday and Saturday of one week.
const platform::DateTime thursday{2026, 12, 24, 12, 0, 0};
const platform::DateTime friday{2026, 12, 25, 12, 0, 0};

// Sleds of the catalogue with one quality each, and one with none.
constexpr int basic_sled = 1;        // nothing special
constexpr int sprinter_sled = 4;     // boosted
constexpr int survival_sled = 5;     // magnetic
constexpr int neptunes_bounty = 18;  // secure, with a maker's badge

std::string lines_of(const std::vector<int>& ids) {
  std::string text;
  for (const int id : ids) text += std::to_string(id) + "\n";
  return text;
}

class SledYard : public camp_room {
 protected:
  std::string storage_entry(std::size_t place) {
    const std::size_t size = static_cast<std::size_t>(std::max(global.sledyard_size, 0));
    const std::vector<int> yard(global.sledyard_array.begin(),
                                global.sledyard_array.begin() + std::min(size, global.sledyard_array.size()));
    return sled_names::storage_entry(global.sled_player, yard, place);
  }
  std::string current_entry() { return sled_names::current_entry(global.sled_player); }
  std::string trader_entry(std::size_t place) {
    return sled_names::trader_entry(std::vector<int>(global.sledstore_array.begin(), global.sledstore_array.end()),
                                    place);
  }
  // The sleds as the files hold them (emptied places included, as a file
  // written by hand may), then the camp at `when`, on the sled yard.
  void open_yard(const platform::DateTime& when, const std::vector<int>& storage, int equipped = basic_sled) {
    files.put("item4.txt", lines_of(storage));
    global.sled_player = equipped;
    open_camp(when);
    tap("Sled Yard >");
    ASSERT_EQ(camp().menu_state, "sledshop");
  }
  // The trader's list, where the store's link leads on the trader's day.
  void open_trader(const platform::DateTime& when) {
    open_camp(when);
    init_dogshop();  // as start-up draws it
    camp().menu_state = "dogshop";
    camp().dogshop_state = 4;
    frame();
  }
  // A finger held on the sale line until the sale fires, then lifted.
  void sell() {
    press_on("Sell Sled", sled_sale_hold + 1);
    lift();
  }
  void buy() {
    press_on("Buy Sled", sled_buy_hold + 1);
    lift();
  }
  std::vector<int> storage() const {
    return std::vector<int>(global.sledyard_array.begin(), global.sledyard_array.begin() + global.sledyard_size);
  }
  double saved_money() { return std::stod(file("item1.txt")); }

  // Whether anything light is drawn in the band of the frame.
  bool drawn_in(double left, double top, double right, double bottom) {
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)];
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) return true;
      }
    return false;
  }
};

TEST(SledLines, SummariesMarkTheQualitiesInTheYardOnlyAndCardsListThemInTheirOrder) {
  init_sleds();
  // A sled with all three qualities shows the order of each list.
  sled_record all_three = get_sled(basic_sled);
  all_three.sled_spd = 2;
  all_three.sled_agil = -1;
  all_three.sled_dur = 0;
  all_three.sled_magnetic = all_three.sled_secure = all_three.sled_boosted = 1;
  encode_sled(22, all_three);

  struct sled_case {
    int id;
    const char* yard;
    const char* trader;
    std::vector<std::string> special;
  };
  const sled_case cases[] = {
      {basic_sled, "SPD: ~ : AGIL: ~ : DUR: ~  ", "SPD: ~ : AGIL: ~ : DUR: ~", {}},
      {survival_sled,
       "SPD: - : AGIL: ~ : DUR: ++   #",
       "SPD: - : AGIL: ~ : DUR: ++",
       {" -Magenetic Sled (attracts items)"}},
      {neptunes_bounty,
       "SPD: ~ : AGIL: - : DUR: +++   #",
       "SPD: ~ : AGIL: - : DUR: +++",
       {" -Secure Sled (won't drop packages)"}},
      {sprinter_sled,
       "SPD: ++ : AGIL: + : DUR: -   #",
       "SPD: ++ : AGIL: + : DUR: -",
       {" -Boosted Sled (goes faster with each item)"}},
      {22,
       "SPD: ++ : AGIL: - : DUR: ~   # # #",
       "SPD: ++ : AGIL: - : DUR: ~",
       {" -Secure Sled (won't drop packages)", " -Magenetic Sled (attracts items)",
        " -Boosted Sled (goes faster with each item)"}},
  };
  for (const sled_case& c : cases) {
    EXPECT_EQ(sled_breakdown(c.id, true), c.yard) << c.id;
    EXPECT_EQ(sled_breakdown(c.id, false), c.trader) << c.id;
    EXPECT_EQ(sled_special_lines(c.id), c.special) << c.id;
  }
  init_sleds();
}

// The repair line 120 px below the last status line (whose row starts at
// 48 + 192 + 3 x 60 = 420), the trader's sleds 192 px apart.
TEST_F(SledYard, TheRepairLineAndTheTradersListKeepTheirSpacings) {
  global.durability_player = 1;
  open_yard(friday, {survival_sled});
  const platform::Point repair = centre_of("Repair Sled");
  EXPECT_GT(repair.y, 420 + 120);
  EXPECT_LT(repair.y, 420 + 120 + 50);

  open_trader(friday);
  for (std::size_t place = 1; place < sledstore_places; ++place) {
    const platform::Box* above = find_control(trader_entry(place - 1));
    const platform::Box* here = find_control(trader_entry(place));
    if (!above || !here) continue;
    EXPECT_EQ(here->top - above->top, 192) << place;
  }
}

TEST_F(SledYard, TheCurrentSledsCardOffersNothingAndEveryBackLeadsOneStepUp) {
  open_yard(friday, {survival_sled});
  EXPECT_FALSE(has_control(storage_entry(1)));
  tap(current_entry());
  EXPECT_EQ(camp().sledshop_state, 1);
  EXPECT_EQ(camp().infocard_id, basic_sled);
  EXPECT_EQ(camp().infocard_slot, -1);
  EXPECT_FALSE(has_control("Equip Sled"));
  EXPECT_FALSE(has_control("Sell Sled"));
  tap("Back");
  EXPECT_EQ(camp().sledshop_state, 0);
  EXPECT_EQ(camp().infocard_id, -1);
  EXPECT_EQ(global.sled_player, basic_sled);

  tap(storage_entry(0));
  EXPECT_EQ(camp().infocard_slot, 0);
  back_key();
  EXPECT_EQ(camp().sledshop_state, 0);
  EXPECT_EQ(camp().menu_state, "sledshop");
  back_key();
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(camp().scroll.originy, 0);
}

TEST_F(SledYard, EquippingPutsTheOldSledIntoTheSamePlaceAndTheTeamFollowsAtOnce) {
  open_yard(friday, {survival_sled, neptunes_bounty, sprinter_sled});
  const int durability_before = global.durability_player_max;
  tap(storage_entry(1));
  ASSERT_EQ(camp().infocard_id, neptunes_bounty);
  audio_->forget_played();
  tap("Equip Sled");

  EXPECT_EQ(global.sled_player, neptunes_bounty);
  EXPECT_EQ(storage(), (std::vector<int>{survival_sled, basic_sled, sprinter_sled}));
  EXPECT_EQ(file("item4.txt"), "5\n1\n4\n");
  EXPECT_EQ(player_line(10), "18");
  EXPECT_EQ(global.durability_player_max, calc_dogdurability());
  EXPECT_GT(global.durability_player_max, durability_before) << "Neptune's Bounty is the sturdier sled";
  EXPECT_EQ(player_line(2), std::to_string(global.durability_player_max));
  EXPECT_EQ(plays_of("equip"), 1);
  EXPECT_EQ(camp().sledshop_state, 0);
  EXPECT_EQ(camp().infocard_id, -1);
  EXPECT_TRUE(has_control(storage_entry(1))) << "the old sled is there to open";
}

TEST_F(SledYard, ASaleHoldsSixtyFramesOfARealTouchAndPaysByTheDay) {
  struct sale_case {
    const char* name;
    platform::DateTime day;
    int dev_mode;
    int paid;
  };
  const sale_case cases[] = {
      {"a Friday", friday, 0, 1500},
      {"a Thursday", thursday, 0, 800},
      {"a Thursday in developer mode", thursday, 1, 1500},
  };
  for (const sale_case& c : cases) {
    SCOPED_TRACE(c.name);
    global.money_player = 1000;
    global.dev_mode = c.dev_mode;
    open_yard(c.day, {survival_sled, neptunes_bounty});
    tap(storage_entry(1));

    // Sixty frames are not enough, and a lifted finger drops the count at
    // once although the cursor lingers where it was.
    press_on("Sell Sled", sled_sale_hold);
    EXPECT_EQ(camp().sellholder.counter, sled_sale_hold);
    lift();
    EXPECT_EQ(camp().sellholder.counter, 0);
    EXPECT_EQ(global.money_player, 1000);

    audio_->forget_played();
    sell();
    EXPECT_EQ(global.money_player, 1000 + c.paid);
    EXPECT_EQ(saved_money(), 1000 + c.paid);
    EXPECT_EQ(storage(), (std::vector<int>{survival_sled, 0}));
    EXPECT_EQ(file("item4.txt"), "5\n");
    EXPECT_EQ(plays_of("sale_chime"), 1);
    EXPECT_EQ(camp().sledshop_state, 0);
    EXPECT_EQ(global.sled_player, basic_sled) << "the equipped sled stays";
    global.dev_mode = 0;
  }
}

TEST_F(SledYard, ASaleOpenedOnThursdayNightThatFiresAfterMidnightPaysTheFridayPrice) {
  global.money_player = 0;
  open_yard({2026, 12, 24, 23, 59, 59}, {survival_sled});
  tap(storage_entry(0));
  EXPECT_EQ(sled_sale_price(), 800) << "still Thursday";
  sell();
  EXPECT_EQ(clock.local_now().weekday(), 5);
  EXPECT_EQ(global.money_player, 1500);
}

TEST_F(SledYard, ASoldSledLeavesANoneThatOpensNothingUntilTheFileIsReadAgain) {
  open_yard(thursday, {survival_sled, neptunes_bounty});
  const platform::Box first = *camp().control(storage_entry(0));
  tap(storage_entry(0));
  sell();
  EXPECT_EQ(global.sledyard_size, 2);
  EXPECT_FALSE(has_control(storage_entry(0)));
  EXPECT_EQ(get_sled(global.sledyard_array[0]).sled_name, "None");

  // A finger where the sled was opens no card.
  input.touch_press(0, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
  frame();
  input.touch_release(0);
  frames(2);
  EXPECT_EQ(camp().sledshop_state, 0);
  EXPECT_EQ(camp().infocard_id, -1);

  // The saved file has closed the gap.
  io_import_sleds();
  frame();
  EXPECT_EQ(storage(), (std::vector<int>{neptunes_bounty}));
  tap(storage_entry(0));
  EXPECT_EQ(camp().infocard_id, neptunes_bounty);
}

TEST_F(SledYard, EmptiedStorageShowsItsNonesAndOnlyAnEmptyYardSaysNoOtherSleds) {
  // Where the list begins, from a yard with one sled.
  open_yard(thursday, {survival_sled, 0});
  const platform::Box entry = *camp().control(storage_entry(0));
  const double list_top = entry.top;
  const double line = 36;
  // Right of where a "None" ends and left of the scroll thumb.
  const double wide_left = entry.left + 120, wide_right = 700;

  global.sledyard_array = {0, 0};
  frame();
  EXPECT_FALSE(has_control(storage_entry(0)));
  EXPECT_FALSE(has_control(storage_entry(1)));
  EXPECT_TRUE(drawn_in(entry.left, list_top, entry.left + 60, list_top + line)) << "a None";
  EXPECT_FALSE(drawn_in(wide_left, list_top, wide_right, list_top + line)) << "no No Other Sleds!";

  global.sledyard_array.clear();
  global.sledyard_size = 0;
  frame();
  EXPECT_TRUE(drawn_in(wide_left, list_top, wide_right, list_top + line)) << "No Other Sleds!";
}

TEST_F(SledYard, TheTradersCardSellsAStockSledAsOftenAsItIsHeldWithNoMoneyCheck) {
  global.money_player = 100;
  files.put("item4.txt", lines_of({survival_sled, 0, neptunes_bounty}));
  open_trader(friday);
  const std::array<int, sledstore_places> stock = global.sledstore_array;
  for (int place = 0; place < sledstore_places; ++place)
    EXPECT_TRUE(has_control(trader_entry(place))) << place;
  tap(trader_entry(2));
  ASSERT_EQ(camp().dogshop_state, 2);
  const int bought = stock[2];
  ASSERT_EQ(camp().infocard_id, bought);

  // The count goes on while the cursor lingers after the lift (the release
  // frame and three more), so 116 frames held reach 120 and no further.
  press_on("Buy Sled", sled_buy_hold - 4);
  lift();
  frames(3);
  EXPECT_EQ(camp().sledbuy_holder.counter, sled_buy_hold);
  frame();
  EXPECT_EQ(camp().sledbuy_holder.counter, 0);
  EXPECT_EQ(global.money_player, 100);
  EXPECT_EQ(camp().dogshop_state, 2);

  audio_->forget_played();
  const int particles_before = runtime.count<particle_money>();
  buy();
  EXPECT_EQ(global.money_player, 100 - 1600);
  EXPECT_EQ(saved_money(), -1500);
  EXPECT_EQ(storage(), (std::vector<int>{survival_sled, bought, neptunes_bounty})) << "the emptied place first";
  const int money_particles = runtime.count<particle_money>() - particles_before;
  EXPECT_GE(money_particles, 15);
  EXPECT_LE(money_particles, 30);
  EXPECT_EQ(plays_of("coin_1") + plays_of("coin_2") + plays_of("coin_3"), 1);
  EXPECT_EQ(camp().dogshop_state, 4);
  EXPECT_EQ(global.sledstore_array, stock);

  tap(trader_entry(2));
  buy();
  EXPECT_EQ(storage(), (std::vector<int>{survival_sled, bought, neptunes_bounty, bought})) << "a second copy";
  EXPECT_EQ(file("item4.txt"), lines_of({survival_sled, bought, neptunes_bounty, bought}));
  EXPECT_EQ(saved_money(), -3100);
}

TEST_F(SledYard, TheTradersBacksLeadToTheListAndFromItToTheStorePage) {
  open_trader(friday);
  tap(trader_entry(0));
  EXPECT_EQ(camp().dogshop_state, 2);
  tap("Back to Sled Yard");
  EXPECT_EQ(camp().dogshop_state, 4);
  EXPECT_EQ(camp().infocard_id, -1);
  tap(trader_entry(1));
  back_key();
  EXPECT_EQ(camp().dogshop_state, 4);
  back_key();
  EXPECT_EQ(camp().menu_state, "dogshop");
  EXPECT_EQ(camp().dogshop_state, 0);

  // An empty place of the stock opens nothing.
  camp().dogshop_state = 4;
  global.sledstore_array[3] = 0;
  frame();
  EXPECT_FALSE(has_control(trader_entry(3)));
}

}  // namespace
