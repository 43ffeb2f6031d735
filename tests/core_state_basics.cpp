// First-launch values, the plain number form, the feeding clock and the
// catalogue id ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/catalogue_ids.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "test_support.h"

namespace {

TEST(CoreState, ResetRestoresFirstLaunchValues) {
  // These values all differ from the first-launch ones, so a field that the reset skipped would
  // keep its mark and fail below.
  global.money_player = 99;
  global.level_player = 4;
  global.food_player_max = 80;
  global.sled_player = 7;
  global.mission_selected = 3;
  global.dogyard_array.push_back({12, 5});
  global.dogyard_size = 1;
  global.redeemed_array.push_back("007");
  global.mission_array[5].mission_title = "Weekly Race";
  global.placing_array[1] = "You";
  global.hud_draw_prompt = "Feed";
  reset_game_state();

  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.level_player, 1);
  EXPECT_EQ(global.food_player_max, 65);
  EXPECT_EQ(global.sled_player, 1);
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_EQ(global.durability_player_max, 0);
  EXPECT_EQ(global.nextfeed_player, 0);
  EXPECT_TRUE(global.dogyard_array.empty());
  EXPECT_EQ(global.dogyard_size, 0);
  EXPECT_TRUE(global.redeemed_array.empty());
  EXPECT_EQ(global.mission_array[5].mission_title, "");
  EXPECT_EQ(global.placing_array[1], "");
  EXPECT_EQ(global.hud_draw_prompt, "");
}

struct number_case {
  double value;
  const char* text;
};

// Whole values are written without decimals, others with exactly two. Wholeness is judged before
// rounding, so 0.999 becomes "1.00" and not "1". A negative value that rounds to zero loses its
// sign, and values that are not finite give "0".
TEST(CoreNumberText, PlainNumberForm) {
  const number_case cases[] = {
      {211.2, "211.20"},  {16, "16"},        {28.6, "28.60"},      {10, "10"},
      {1234.567, "1234.57"}, {0, "0"},       {-0.0, "0"},          {-12.5, "-12.50"},
      {-40, "-40"},       {0.004, "0.00"},   {-0.004, "0.00"},     {1e15, "1000000000000000"},
      {1658664000, "1658664000"}, {0.999, "1.00"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
      {-std::numeric_limits<double>::infinity(), "0"},
  };
  for (const number_case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
  // The largest double still fits.
  EXPECT_EQ(number_text(std::numeric_limits<double>::max()).size(), 309u);
}

struct countdown_case {
  std::int64_t left;
  const char* text;
};

// Hours are not turned into days, so 360000 seconds give "100:0:0". 7509 is 2 * 3600 + 5 * 60 + 9,
// hence "2:5:9". A time already past shows as zero.
TEST(CoreFeedingClock, TimeStringCountsDownWithoutLeadingZeros) {
  const countdown_case cases[] = {
      {3600, "1:0:0"}, {120, "0:2:0"},  {60, "0:1:0"},     {0, "0:0:0"},      {10800, "3:0:0"},
      {7509, "2:5:9"}, {59, "0:0:59"},  {3599, "0:59:59"}, {-1, "0:0:0"},     {-10800, "0:0:0"},
      {360000, "100:0:0"},
  };
  // The same table runs at two different current times, because the text may depend on nothing but
  // the difference.
  for (const std::int64_t now : {std::int64_t{0}, std::int64_t{1658664000}}) {
    global.time_current = now;
    for (const countdown_case& c : cases) EXPECT_EQ(unix_time_string(now + c.left), c.text) << c.left;
  }
}

TEST(CoreFeedingClock, TimeStringSurvivesExtremeTimes) {
  global.time_current = std::numeric_limits<std::int64_t>::min();
  // The difference is 18446744073709551615 seconds, twice what a signed 64-bit number can hold, so
  // plain signed subtraction would overflow. It splits into 5124095576030431 full hours and 15
  // seconds.
  EXPECT_EQ(unix_time_string(std::numeric_limits<std::int64_t>::max()), "5124095576030431:0:15");
  global.time_current = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(unix_time_string(std::numeric_limits<std::int64_t>::min()), "0:0:0");
  // These tests have no fixture to restore the state, so the extreme current time must not stay in
  // global for later ones.
  reset_game_state();
}

struct timestamp_case {
  platform::DateTime when;
  std::int64_t seconds;
};

// Fractions round to the nearest second, halves up, and may carry: 59.6 seconds give 60. Dates
// before 1970 give negative values.
TEST(CoreFeedingClock, TimestampOfDateTime) {
  const timestamp_case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1970, 1, 2, 0, 0, 0}, 86400},
      {{1970, 1, 1, 0, 0, 0.4}, 0},
      {{1970, 1, 1, 0, 0, 0.5}, 1},
      {{1970, 1, 1, 0, 0, 59.6}, 60},
      {{1969, 12, 31, 23, 59, 0}, -60},
      {{2022, 7, 24, 12, 0, 0}, 1658664000},
      {{2038, 1, 19, 3, 14, 8}, 2147483648},  // past the 32-bit limit
  };
  for (const timestamp_case& c : cases) {
    EXPECT_EQ(unix_timestamp(c.when), c.seconds) << platform::format_date_time(c.when);
  }
}

TEST(CoreFeedingClock, TimestampNowComesFromTheClockService) {
  {
    // The inner block ends this clock before the test swaps the service pointer further down.
    test_support::scoped_clock clock({2022, 7, 24, 12, 0, 0});
    EXPECT_EQ(unix_timestamp(), 1658664000);
    for (int frame = 0; frame < 90; ++frame) clock.clock().frame_done();  // 1.5 s
    // 1.5 seconds after the start the time is 1658664001.5, which rounds up.
    EXPECT_EQ(unix_timestamp(), 1658664002);
  }
  // The services are shared by the whole process, so the pointer is kept and put back. Without a
  // clock the timestamp is 0.
  platform::Clock* previous = platform::services().clock;
  platform::services().clock = nullptr;
  EXPECT_EQ(unix_timestamp(), 0);
  platform::services().clock = previous;
}

TEST(CoreCatalogueIds, EdgesOfTheCatalogueRanges) {
  init_dogs();
  init_sleds();
  // Dogs have the rows 1 to 81 and 224 to 227, and 0 is valid as the empty place. The gaps are
  // tested directly beside those edges, where a wrong comparison would show.
  const int dog_rows[] = {0, 1, 81, 224, 227};
  const int dog_gaps[] = {-1, 82, 223, 228, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int id : dog_rows) EXPECT_TRUE(dog_id_valid(id)) << id;
  for (int id : dog_gaps) EXPECT_FALSE(dog_id_valid(id)) << id;
  const int sled_rows[] = {0, 1, 22, 100, 105};
  const int sled_gaps[] = {-1, 23, 99, 106, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int id : sled_rows) EXPECT_TRUE(sled_id_valid(id)) << id;
  for (int id : sled_gaps) EXPECT_FALSE(sled_id_valid(id)) << id;
}

}  // namespace
