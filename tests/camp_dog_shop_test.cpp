// Tolvik's dog shop: the day's six dogs, a dog's card, and the purchase hold
// that empties the dog's places in the stock for the rest of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save_files.h"
#include "store_support.h"
#include "team/shop_stock.h"

namespace {

class CampDogShop : public store_support::store_room {
 protected:
  // A day of December 2026 whose stock offers one dog in two places; the
  // stock of that day is drawn and the list opened on it.
  void open_list_on_a_day_with_a_double() {
    for (int day = 1; day <= 28 && places.size() < 2; ++day) {
      clock.set(platform::DateTime{2026, 12, day, 10, 0, 0});
      init_dogshop();
      for (int a = 0; a < dogshop_places && places.size() < 2; ++a)
        for (int b = a + 1; b < dogshop_places; ++b)
          if (global.dogshop_array[a] == global.dogshop_array[b]) {
            places = {a, b};
            dog = global.dogshop_array[a];
            when = platform::DateTime{2026, 12, day, 10, 0, 0};
            break;
          }
    }
    ASSERT_EQ(places.size(), 2u) << "no day of December draws a dog twice";
    open_store(when);
    tap("Go to Dog Shop  >");
    ASSERT_EQ(camp().dogshop_state, 5);
  }
  // A place of the list by the dog's name, told apart from an earlier place
  // holding the same dog by " (2)".
  std::string slot(int place) const {
    std::vector<std::string> names;
    for (int id : global.dogshop_array) names.push_back(id == 0 ? "" : get_dog(id).dog_name);
    if (names[static_cast<std::size_t>(place)].empty()) return "no dog in place " + std::to_string(place);
    return test_support::noted_name(names, static_cast<std::size_t>(place));
  }

  std::vector<int> places;
  int dog = 0;
  platform::DateTime when;
};

TEST_F(CampDogShop, ExactlyTheMoneyBuysTheDogIntoTheFirstEmptyPlaceAndEmptiesBothItsPlaces) {
  global.money_player = 800;
  global.dogyard_array = {{5, 0}, {0, 0}};
  global.dogyard_size = 2;
  open_list_on_a_day_with_a_double();
  const platform::Point first_place = centre_of(slot(places[0]));
  tap(slot(places[1]));
  ASSERT_EQ(camp().dogshop_state, 1);
  ASSERT_EQ(camp().infocard_id, dog);

  press_on("Buy ", 119);
  EXPECT_EQ(camp().dogshop_state, 1);
  frame();  // the 120th frame: a purchase fires on reaching its count
  lift();
  EXPECT_EQ(camp().dogshop_state, 5);
  EXPECT_EQ(camp().infocard_id, -1);
  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.dogyard_size, 2);
  EXPECT_EQ(global.dogyard_array[1].dog_id, dog);
  EXPECT_EQ(file("item1.txt"), "0");
  EXPECT_NE(file("item3.txt").find("\n" + std::to_string(dog) + "\n"), std::string::npos) << file("item3.txt");
  const std::array<int, dogshop_places> stock = global.dogshop_array;
  for (int place : places) EXPECT_EQ(stock[place], 0) << place;
  for (int place : places) EXPECT_FALSE(has_control(slot(place))) << "an empty place is no control";
  EXPECT_EQ(plays_of("cash_chime"), 1);

  // A tap on the empty place does nothing.
  input.touch_press(0, first_place.x, first_place.y);
  frame();
  input.touch_release(0);
  frames(2);
  EXPECT_EQ(camp().dogshop_state, 5);

  // Started again the same day, the stock comes out the same, the bought dog gone.
  reset_game_state();
  init_dogs();
  io_import_dogs();
  clock.set(when);
  init_dogshop();
  EXPECT_EQ(global.dogshop_array, stock);
}

TEST_F(CampDogShop, OneDollarShortTheHoldNeverCounts) {
  global.money_player = 799;
  open_list_on_a_day_with_a_double();
  tap(slot(places[0]));
  press_on("Buy ", 150);
  EXPECT_EQ(camp().buyholder.counter, 0);
  lift();
  EXPECT_EQ(camp().dogshop_state, 1);
  EXPECT_EQ(global.money_player, 799);
  EXPECT_EQ(global.dogyard_size, 0);
  EXPECT_EQ(global.dogshop_array[places[0]], dog);
}

TEST_F(CampDogShop, BackLeadsFromTheCardToTheListToTheStorePage) {
  open_list_on_a_day_with_a_double();
  tap(slot(places[0]));
  back_key();
  EXPECT_EQ(camp().dogshop_state, 5);
  EXPECT_EQ(camp().infocard_id, -1);
  tap("Back");
  EXPECT_EQ(camp().dogshop_state, 0);
  EXPECT_EQ(camp().menu_state, "dogshop");
}

// Gold letters (the crash screen's hint colour) in a band of the screen.
int gold_pixels(platform::Gfx& gfx, double top, double bottom) {
  const std::vector<std::uint32_t> pixels = gfx.read_pixels();
  int count = 0;
  for (int y = static_cast<int>(std::max(0.0, top)); y < static_cast<int>(bottom) && y < platform::view_height; ++y)
    for (int x = 0; x < platform::view_width; ++x)
      if ((pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF) ==
          0xFFD75E)
        ++count;
  return count;
}

// The list shows each dog's price; a card whose dog cannot be paid says
// how much is missing under its bar, and says nothing once it can.
TEST_F(CampDogShop, PricesOnTheListAndWhatIsMissingOnTheCard) {
  open_list_on_a_day_with_a_double();
  const platform::Box first = *find_control(slot(places[0]));
  EXPECT_GT(gold_pixels(*gfx_, first.top, first.bottom + 40), 20) << "the price under the dog";
  global.money_player = get_dog(dog).dog_value - 250;
  tap(slot(places[0]));
  ASSERT_EQ(camp().dogshop_state, 1);
  const platform::Box buy = *find_control("Buy ");
  EXPECT_GT(gold_pixels(*gfx_, buy.bottom, buy.bottom + 80), 20) << "Need $250 more";
  global.money_player = get_dog(dog).dog_value;
  frame();
  EXPECT_EQ(gold_pixels(*gfx_, buy.bottom, buy.bottom + 80), 0);
}

}  // namespace
