// The sled yard and the Friday trader through the real binary, from the
// camp's home screen: a repair in the sled yard, a sled bought from the
// trader by way of the store, the new sled equipped and the old one sold.
// The files must then hold exactly what these steps imply, and the game
// started again must show the same sleds. On a Thursday the store has no
// way to the trader.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camp_day.h"
#include "sled_names.h"

namespace {

using camp_day_support::CampDay;
using camp_day_support::has_control;
using nlohmann::json;

constexpr const char* friday_noon = "2026-12-25T12:00:00";
constexpr const char* thursday_noon = "2026-12-24T12:00:00";
constexpr const char* trader_link = "Go to Sled Trader  >";

class SledDay : public CampDay {
 protected:
  SledDay() { init_sleds(); }  // for the sleds' names
  // The sled at 2 of 4, $5000, the Basic Sled equipped and two spare sleds.
  void prepare_yard(const std::string& start_clock) {
    ASSERT_EQ(kivra("--seed 7 --clock " + start_clock + " --data-dir data --frames 2"), 0) << read("stderr.txt");
    write("data/item2.txt", camp_day_support::with_lines(read("data/item2.txt"), {{1, "2"}, {10, "1"}}));
    write("data/item1.txt", "5000\n");
    write("data/item4.txt", "5\n18\n");
    std::filesystem::rename(path("data"), path("start"));
  }

  // From the home screen into the store and, where there is one, its way to
  // the trader.
  json to_store(const json& home) {
    json store = tap(home, "draw_camp", "$tore >");
    EXPECT_EQ(store["draw_camp"]["menu_state"], "dogshop");
    EXPECT_EQ(store["draw_camp"]["dogshop_state"], 0);
    return store;
  }

  // Back out of the screens with the Back key, one step at a time.
  json back_key(int times) {
    for (int i = 0; i < times; ++i) {
      add(next_ + 1, "key Backspace");
      next_ += 3;
    }
    return probe();
  }

  std::string saved_text(const std::string& file) const { return read("data/" + file); }
};

std::vector<int> ints(const json& list) { return list.get<std::vector<int>>(); }

// The sled screens name their entries by the sleds' names.
std::string storage_entry(const json& state, std::size_t place) {
  return sled_names::storage_entry(state["sled_player"].get<int>(), ints(state["sledyard_array"]), place);
}
std::string trader_entry(const json& state, std::size_t place) {
  return sled_names::trader_entry(ints(state["sledstore_array"]), place);
}

TEST_F(SledDay, OnAFridayRepairBuyFromTheTraderEquipAndSellTheOldSled) {
  prepare_yard(friday_noon);
  begin_visit(friday_noon);
  json home = probe();
  ASSERT_EQ(home["room"], "camp");
  const int repair_cost = home["draw_camp"]["repair_cost"];

  // The sled yard: one repair point at the home screen's price.
  json yard = tap(home, "draw_camp", "Sled Yard >");
  ASSERT_EQ(yard["draw_camp"]["menu_state"], "sledshop");
  EXPECT_EQ(ints(yard["sledyard_array"]), (std::vector<int>{5, 18}));
  yard = tap(yard, "draw_camp", "Repair Sled");
  EXPECT_EQ(yard["durability_player"], 3);
  EXPECT_EQ(saved_durability(), 3);
  EXPECT_EQ(saved_money(), 5000 - repair_cost);

  // Through the store to the trader, and a sled the player has not got.
  home = tap(yard, "draw_camp", "Back to Home");
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
  json store = to_store(home);
  ASSERT_TRUE(has_control(store, "draw_camp", trader_link)) << "the trader is in on Fridays";
  json trader = tap(reach(store, "draw_camp", trader_link), "draw_camp", trader_link);
  ASSERT_EQ(trader["draw_camp"]["dogshop_state"], 4);
  const std::vector<int> stock = ints(trader["sledstore_array"]);
  int place = 0;
  while (place < 3 && (stock[place] == 1 || stock[place] == 5 || stock[place] == 18)) ++place;
  const int bought = stock[place];
  json card = tap(trader, "draw_camp", trader_entry(trader, place));
  ASSERT_EQ(card["draw_camp"]["dogshop_state"], 2);
  ASSERT_EQ(card["draw_camp"]["infocard_id"], bought);
  trader = hold(card, "draw_camp", "Buy Sled", 125);
  EXPECT_EQ(trader["draw_camp"]["dogshop_state"], 4);
  EXPECT_EQ(ints(trader["sledstore_array"]), stock) << "the stock stays";
  EXPECT_EQ(saved_money(), 5000 - repair_cost - 1600);
  EXPECT_EQ(saved_text("item4.txt"), "5\n18\n" + std::to_string(bought) + "\n");

  // Home, and into the sled yard again: equip the new sled.
  home = back_key(2);
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
  yard = tap(home, "draw_camp", "Sled Yard >");
  card = tap(reach(yard, "draw_camp", storage_entry(yard, 2)), "draw_camp", storage_entry(yard, 2));
  ASSERT_EQ(card["draw_camp"]["infocard_id"], bought);
  ASSERT_EQ(card["draw_camp"]["infocard_slot"], 2);
  yard = tap(card, "draw_camp", "Equip Sled");
  EXPECT_EQ(yard["draw_camp"]["sledshop_state"], 0);
  EXPECT_EQ(yard["sled_player"], bought);
  EXPECT_EQ(ints(yard["sledyard_array"]), (std::vector<int>{5, 18, 1})) << "the old sled in the new one's place";
  EXPECT_EQ(saved("item2.txt", 10), bought);
  EXPECT_EQ(saved_text("item4.txt"), "5\n18\n1\n");

  // Sell the old sled at the trader's Friday price.
  card = tap(reach(yard, "draw_camp", storage_entry(yard, 2)), "draw_camp", storage_entry(yard, 2));
  ASSERT_EQ(card["draw_camp"]["infocard_id"], 1);
  EXPECT_FALSE(has_control(card, "draw_camp", "Buy Sled"));
  yard = hold(card, "draw_camp", "Sell Sled", 65);
  EXPECT_EQ(yard["draw_camp"]["sledshop_state"], 0);
  EXPECT_EQ(ints(yard["sledyard_array"]), (std::vector<int>{5, 18, 0}));
  EXPECT_FALSE(has_control(yard, "draw_camp", storage_entry(yard, 2))) << "a None opens nothing";

  // Exactly what the steps imply.
  const double money = 5000 - repair_cost - 1600 + 1500;
  EXPECT_EQ(saved_money(), money);
  EXPECT_EQ(saved_durability(), 3);
  EXPECT_EQ(saved("item2.txt", 10), bought);
  EXPECT_EQ(saved_text("item4.txt"), "5\n18\n");
  end_visit();

  // The game started again: the same sleds, the emptied place gone.
  begin_visit(friday_noon);
  home = probe();
  EXPECT_EQ(home["sled_player"], bought);
  EXPECT_EQ(home["money_player"], money);
  yard = tap(home, "draw_camp", "Sled Yard >");
  EXPECT_EQ(ints(yard["sledyard_array"]), (std::vector<int>{5, 18}));
  EXPECT_TRUE(has_control(yard, "draw_camp", storage_entry(yard, 1)));
  EXPECT_FALSE(has_control(yard, "draw_camp", storage_entry(yard, 2)));
  EXPECT_EQ(yard["durability_player"], 3);
}

TEST_F(SledDay, OnAThursdayTheStoreHasNoWayToTheTrader) {
  prepare_yard(thursday_noon);
  begin_visit(thursday_noon);
  const json home = probe();
  json yard = tap(home, "draw_camp", "Sled Yard >");
  yard = tap(yard, "draw_camp", "Repair Sled");
  EXPECT_EQ(saved_durability(), 3);
  const json store = to_store(tap(yard, "draw_camp", "Back to Home"));
  json scrolled = store;
  for (int drag = 0; drag < 3; ++drag) {
    EXPECT_FALSE(has_control(scrolled, "draw_camp", trader_link));
    add(next_ + 1, "press 700 1000");
    add(next_ + 2, "move 700 400");
    add(next_ + 3, "release");
    next_ += 6;
    scrolled = probe();
  }
  EXPECT_FALSE(has_control(scrolled, "draw_camp", trader_link));
  EXPECT_EQ(scrolled["draw_camp"]["dogshop_state"], 0);
}

}  // namespace
