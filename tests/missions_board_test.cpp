// The mission board's deliveries: villages by licence, pay, food, titles.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/difficulty.h"
#include "catalogue/villages.h"
#include "core/game_state.h"
#include "missions/mission_board.h"
#include "missions_support.h"
#include "platform/loop/rng.h"

namespace {

// Checks what a generated delivery holds: the village the licence level allows, its pay, food and
// title, and the slot it lands in. A test sets global.level_player first, because the choice of
// village depends on it, then calls generate_mission and reads the record back from
// global.mission_array. generate_many copies slot 0 after each call, since the next call
// overwrites it. Ranges are checked over large samples, while the exact make-up of a record is
// checked by replaying the same seeds on a second generator.
class MissionsBoard : public missions_test::fixture {
 protected:
  // Many deliveries generated into slot 0, one after another.
  std::vector<mission_record> generate_many(int count) {
    std::vector<mission_record> made;
    for (int i = 0; i < count; ++i) {
      generate_mission(0);
      made.push_back(global.mission_array[0]);
    }
    return made;
  }
};

TEST_F(MissionsBoard, VillagesOfferedPerLicenceLevel) {
  const std::vector<std::string> order = {
      "Napakiak",  "Napaskiak",  "Kwethluk",     "Akiachak",  "Atmautluak", "Akiak",
      "Tuntutuliak", "Kasigluk", "Tuluksak",     "Eek",       "Upper Kalskag", "Kongiginak",
      "Kwigillingok", "Chefornak", "Nightmute",  "Kipnuk",    "Newtok",     "Mertarvik"};
  // Level, and how many villages of the candidate order it opens. A level
  // out of range counts as the nearest real one.
  const std::pair<int, std::size_t> cases[] = {{1, 4}, {2, 6}, {3, 8}, {4, 11}, {5, 14}, {6, 18}, {0, 4}, {9, 18}};
  for (const auto& [level, open] : cases) {
    global.level_player = level;
    std::set<std::string> seen;
    // Comparing whole sets checks both directions: no village beyond the level's share turns up,
    // and none within it is left out. With 18 even choices, 3000 draws leave practically no chance
    // of missing one. Level 2 must give the first six names, Napakiak to Akiak.
    for (int i = 0; i < 3000; ++i) seen.insert(select_village());
    const std::set<std::string> expected(order.begin(), order.begin() + static_cast<long>(open));
    EXPECT_EQ(seen, expected) << "level " << level;
  }
}

TEST_F(MissionsBoard, ShortestTripPayBounds) {
  // Napaskiak at difficulty 1: 10000 units +- 100, times 0.012.
  global.level_player = 1;
  // The lows start far above any pay and the highs at 0, so the first match replaces both. If no
  // daytime trip matched, day_low would stay at 1e9 and fail the check against 119.0.
  double day_low = 1e9, day_high = 0, dark_low = 1e9, dark_high = 0;
  int dark_count = 0;
  for (const mission_record& m : generate_many(40000)) {
    if (m.mission_location != "Napaskiak" || m.mission_difficulty != 1.0) continue;
    // Night and snow each raise the pay, so trips with just one of them are left out of both
    // ranges.
    if (m.mission_night == 0 && m.mission_snow == 0) {
      day_low = std::min(day_low, m.mission_reward);
      day_high = std::max(day_high, m.mission_reward);
    } else if (m.mission_night == 1 && m.mission_snow == 1) {
      ++dark_count;
      dark_low = std::min(dark_low, m.mission_reward);
      dark_high = std::max(dark_high, m.mission_reward);
    }
  }
  // 9900 * 0.012 = 118.8 and 10100 * 0.012 = 121.2; the 1e-9 allows for floating-point rounding.
  EXPECT_GE(day_low, 118.8 - 1e-9);
  EXPECT_LE(day_high, 121.2 + 1e-9);
  // The whole offset range is used, not a rounded or one-sided part of it.
  EXPECT_LT(day_low, 119.0);
  EXPECT_GT(day_high, 121.0);
  ASSERT_GT(dark_count, 10);
  // Night and snow multiply: 1.15 * 1.05 = 1.2075, so the range runs from 118.8 * 1.2075 = 143.451
  // to 121.2 * 1.2075 = 146.349.
  EXPECT_GE(dark_low, 143.45);
  EXPECT_LE(dark_high, 146.35);
}

TEST_F(MissionsBoard, EachStepDrawsInOrder) {
  // The record follows from the generator's draws in the documented order:
  // village, difficulty, night, snow, offset, sign, cargo reward.
  global.level_player = 6;
  int night_and_snow = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    platform::rng().seed(seed);
    generate_mission(3);
    const mission_record& m = global.mission_array[3];

    platform::Rng replay;
    replay.seed(seed);
    // At level 6 all 18 villages are open, so the first draw serves directly as an index into
    // village_array.
    const village_record& village = village_array[static_cast<std::size_t>(replay.random_int(0, 17))];
    const double difficulty = replay.choose({1.0, 1.1, 1.3});
    const int night = replay.random_int(1, 7) == 1 ? 1 : 0;
    const int snow = replay.random_int(1, 7) == 1 ? 1 : 0;
    const double offset = static_cast<double>(replay.random_int(0, 100));
    const double sign = replay.choose({1.0, -1.0});
    // The offset changes the distance before the factors apply. For 10000 units, offset 50, sign
    // -1 and difficulty 1.3 this gives 9950 * 1.3 * 0.012 = 155.22, and at night 178.503.
    double pay = (village.village_distance + sign * offset) * difficulty * 0.012;
    if (night) pay *= 1.15;
    if (snow) pay *= 1.05;
    const double cargo = replay.random_real(22, 45);
    night_and_snow += night && snow;

    ASSERT_EQ(m.mission_location, village.village_key) << seed;
    EXPECT_EQ(m.mission_difficulty, difficulty) << seed;
    EXPECT_EQ(m.mission_type, "delivery");
    EXPECT_EQ(m.mission_distance, village.village_distance);
    EXPECT_EQ(m.mission_night, night) << seed;
    EXPECT_EQ(m.mission_snow, snow) << seed;
    EXPECT_NEAR(m.mission_reward, pay, 1e-9) << seed;
    // This is the last draw, so an extra, lost or swapped draw earlier in generate_mission would
    // normally show here too. It is compared exactly because no arithmetic follows the draw.
    EXPECT_EQ(m.mission_cargoreward, cargo) << seed;
    EXPECT_EQ(m.villagesprite, std::string(village.village_sprite));
  }
  // Makes sure the replay met night and snow together; at 1 in 49, about eight of the 400 seeds
  // should.
  EXPECT_GT(night_and_snow, 0);
}

TEST_F(MissionsBoard, TitlesPerDifficulty) {
  global.level_player = 6;
  // Looking up a double by equality works here because the difficulty is stored exactly as drawn
  // from these same literals.
  const std::map<double, std::string> words = {{1.0, "Easy"}, {1.1, "Average"}, {1.3, "Difficult"}};
  std::set<double> seen;
  for (const mission_record& m : generate_many(300)) {
    ASSERT_EQ(words.count(m.mission_difficulty), 1u) << m.mission_difficulty;
    seen.insert(m.mission_difficulty);
    EXPECT_EQ(m.mission_title, words.at(m.mission_difficulty) + " delivery to " + m.mission_location);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MissionsBoard, FoodIsTheDistanceInHalfKilometresRoundedUp) {
  global.level_player = 6;
  const std::map<std::string, int> expected = {
      {"Newtok", 76}, {"Mertarvik", 75}, {"Napaskiak", 5}, {"Akiak", 16}, {"Atmautluak", 15}};
  std::set<std::string> checked;
  for (const mission_record& m : generate_many(1500)) {
    auto found = expected.find(m.mission_location);
    // Villages without a listed figure are skipped, so the size check at the end is what proves
    // that all five listed ones were really generated.
    if (found == expected.end()) continue;
    EXPECT_EQ(m.mission_food, found->second) << m.mission_location;
    checked.insert(m.mission_location);
  }
  EXPECT_EQ(checked.size(), expected.size());
}

TEST_F(MissionsBoard, FreshDeliveryCarriesNoLootAndOnlyItsSlotChanges) {
  // Leftovers are planted in every slot, so a zero afterwards shows that the field was cleared and
  // a 4 that the slot was not touched.
  for (int slot = 0; slot < mission_slots; ++slot) {
    global.mission_array[slot].mission_loot = 4;
    global.mission_array[slot].mission_lootval = 1500;
    global.mission_array[slot].mission_entryfee = 99;
  }
  for (int slot = 0; slot < 5; ++slot) generate_mission(slot);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(global.mission_array[slot].mission_loot, 0) << slot;
    EXPECT_EQ(global.mission_array[slot].mission_lootval, 0) << slot;
    EXPECT_EQ(global.mission_array[slot].mission_entryfee, 0) << slot;
  }
  // The race slot and anything out of range are not deliveries.
  generate_mission(5);
  generate_mission(-1);
  generate_mission(6);
  EXPECT_EQ(global.mission_array[5].mission_loot, 4);
  EXPECT_EQ(global.mission_array[5].mission_type, "");
}

}  // namespace
