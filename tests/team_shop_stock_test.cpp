// The store's date-seeded stock: six dogs a day, four sleds a week.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "team/dog_yard.h"
#include "team/shop_stock.h"
#include "team/sled_yard.h"
#include "test_support.h"

namespace {

platform::DateTime date(int year, int month, int day, int hour = 9) { return {year, month, day, hour, 0, 0}; }

class TeamShopStock : public test_support::state_test {
 protected:
  test_support::scoped_clock clock{date(2025, 3, 5)};

  using dog_stock = std::array<int, dogshop_places>;
  using sled_stock = std::array<int, sledstore_places>;

  void draw_on(const platform::DateTime& when) {
    clock.clock().set(when);
    init_dogshop();
  }
};

TEST_F(TeamShopStock, SameDayGivesTheSameStock) {
  draw_on(date(2025, 3, 5, 8));
  const dog_stock dogs = global.dogshop_array;
  const sled_stock sleds = global.sledstore_array;
  for (int dog_id : dogs) EXPECT_TRUE(dog_id >= 1 && dog_id <= totaldogs) << dog_id;

  // Draws in between, as the rest of the game makes them, change nothing.
  platform::rng().random_int(0, 1000);
  draw_on(date(2025, 3, 5, 23));
  EXPECT_EQ(global.dogshop_array, dogs);
  EXPECT_EQ(global.sledstore_array, sleds);
}

TEST_F(TeamShopStock, SeedsAreTheDateSums) {
  // 1 January 2021 is a Friday in ISO week 53 of 2020.
  draw_on(date(2021, 1, 1));
  platform::Rng expected;
  expected.seed(2021 + 1 + 1);
  for (int place = 0; place < dogshop_places; ++place)
    EXPECT_EQ(global.dogshop_array[place], expected.random_int(1, 81)) << "dog place " << place;
  expected.seed(2021 + 1 + 53);
  for (int place = 0; place < sledstore_places; ++place)
    EXPECT_EQ(global.sledstore_array[place], expected.random_int(1, 22)) << "sled place " << place;
}

TEST_F(TeamShopStock, ABoughtDogLeavesAnEmptyPlace) {
  draw_on(date(2025, 3, 5));
  const dog_stock before = global.dogshop_array;
  const int bought = before[2];
  ASSERT_NE(bought, 0);

  dogyard_dog_add(bought);
  init_dogshop();
  for (int place = 0; place < dogshop_places; ++place) {
    // The same id may have been drawn twice; every place holding it empties.
    const int expected = before[place] == bought ? 0 : before[place];
    EXPECT_EQ(global.dogshop_array[place], expected) << "place " << place;
  }
  EXPECT_EQ(global.dogshop_array[2], 0);
}

TEST_F(TeamShopStock, ATeamDogIsNotOffered) {
  draw_on(date(2025, 3, 5));
  const dog_stock before = global.dogshop_array;
  global.dog_wheel2_id = before[4];
  init_dogshop();
  EXPECT_EQ(global.dogshop_array[4], 0);
}

TEST_F(TeamShopStock, OwnedSledsAreStillOffered) {
  draw_on(date(2025, 3, 5));
  const sled_stock before = global.sledstore_array;
  global.sled_player = before[0];
  for (int sled_id : before) sledyard_sled_add(sled_id);
  init_dogshop();
  EXPECT_EQ(global.sledstore_array, before);
}

TEST_F(TeamShopStock, DatesWithTheSameSumShareTheDogStock) {
  // 5 March and 3 May: 2025 + 3 + 5 = 2025 + 5 + 3.
  draw_on(date(2025, 3, 5));
  const dog_stock march = global.dogshop_array;
  const sled_stock march_sleds = global.sledstore_array;
  draw_on(date(2025, 5, 3));
  EXPECT_EQ(global.dogshop_array, march);
  // Week 10 against week 18: the sleds are another stock.
  EXPECT_NE(global.sledstore_array, march_sleds);
  // The next day has another sum and another stock.
  draw_on(date(2025, 3, 6));
  EXPECT_NE(global.dogshop_array, march);
}

TEST_F(TeamShopStock, SledStockHoldsForTheWeek) {
  // Monday 3 March to Sunday 9 March 2025 is ISO week 10.
  draw_on(date(2025, 3, 3));
  const sled_stock monday = global.sledstore_array;
  const dog_stock monday_dogs = global.dogshop_array;
  for (int day = 4; day <= 9; ++day) {
    draw_on(date(2025, 3, day));
    EXPECT_EQ(global.sledstore_array, monday) << "day " << day;
  }
  EXPECT_NE(global.dogshop_array, monday_dogs) << "the dogs change daily";
  draw_on(date(2025, 3, 10));
  EXPECT_NE(global.sledstore_array, monday) << "a new week";
}

TEST_F(TeamShopStock, DrawsStayInTheRegularRanges) {
  // Each year of two centuries gives a seed of its own; between them the
  // draws must reach every regular dog and sled and nothing else.
  std::set<int> dogs_seen;
  std::set<int> sleds_seen;
  for (int year = 1900; year <= 2100; ++year) {
    draw_on(date(year, 1, 1));
    for (int dog_id : global.dogshop_array) {
      EXPECT_TRUE(dog_id >= 1 && dog_id <= 81) << dog_id;
      dogs_seen.insert(dog_id);
    }
    for (int sled_id : global.sledstore_array) {
      EXPECT_TRUE(sled_id >= 1 && sled_id <= 22) << sled_id;
      sleds_seen.insert(sled_id);
    }
  }
  EXPECT_EQ(dogs_seen.size(), 81u);
  EXPECT_EQ(sleds_seen.size(), 22u);
}

TEST_F(TeamShopStock, GeneratorIsReseededAfterwards) {
  // With a fixed seed the clock re-seed is that seed: the next draws must be
  // the fixed seed's, not a continuation of the date-seeded ones.
  struct fixed_seed_guard {
    fixed_seed_guard() { platform::rng().set_fixed_seed(4242); }
    ~fixed_seed_guard() { platform::rng().set_fixed_seed(std::nullopt); }
  } guard;
  draw_on(date(2025, 3, 5));
  platform::Rng expected;
  expected.seed(4242);
  for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(platform::rng().random_int(1, 1000000), expected.random_int(1, 1000000));
}

}  // namespace
