// The dog catalogue: the shape of the roster is game balance (the store, loot
// and rival teams draw uniformly from it), so its counts are checked one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "catalogue/villages.h"

namespace {

int tenths(double scale) { return static_cast<int>(std::lround(scale * 10)); }

class CatalogueDogs : public ::testing::Test {
 protected:
  void SetUp() override { init_dogs(); }

  // Counts of a value over the regular dogs 1 to 81.
  template <class Field>
  static std::map<int, int> count_regular(Field field) {
    // A value first met starts at zero, and a value no dog has gets no key. Comparing whole maps
    // therefore also fails on a modifier that should not occur at all.
    std::map<int, int> counts;
    for (int id = 1; id <= 81; ++id) ++counts[field(master_dogarray[id])];
    return counts;
  }
};

TEST_F(CatalogueDogs, ModifierCountsMatchTheRosterShape) {
  using counts = std::map<int, int>;
  // The counts in each of these maps add up to 81, here 7 + 24 + 31 + 10 + 9, so changing one
  // dog's modifier upsets two entries.
  EXPECT_EQ(count_regular([](const dog_record& d) { return d.dog_speedmod; }),
            (counts{{-2, 7}, {-1, 24}, {0, 31}, {1, 10}, {2, 9}}));
  EXPECT_EQ(count_regular([](const dog_record& d) { return d.dog_agilitymod; }),
            (counts{{-2, 2}, {-1, 14}, {0, 43}, {1, 15}, {2, 7}}));
  EXPECT_EQ(count_regular([](const dog_record& d) { return d.dog_durabilitymod; }),
            (counts{{-2, 2}, {-1, 11}, {0, 40}, {1, 13}, {2, 14}, {3, 1}}));
  EXPECT_EQ(count_regular([](const dog_record& d) { return d.dog_int; }),
            (counts{{-2, 6}, {-1, 13}, {0, 40}, {1, 12}, {2, 9}, {3, 1}}));
  EXPECT_EQ(count_regular([](const dog_record& d) { return d.dog_foodmod; }),
            (counts{{-2, 1}, {-1, 5}, {0, 70}, {1, 3}, {2, 2}}));
  // The maps show that a single dog has +3; these two lines pin down which one.
  EXPECT_EQ(master_dogarray[81].dog_durabilitymod, 3) << "the one +3 durability dog";
  EXPECT_EQ(master_dogarray[34].dog_int, 3) << "the one +3 intelligence dog";
}

TEST_F(CatalogueDogs, FourStatSumsAndTradeOffsMatchTheRosterShape) {
  std::map<int, int> sums;
  int mixed = 0, strengths_only = 0, weaknesses_only = 0, average = 0, average_in_five = 0;
  for (int id = 1; id <= 81; ++id) {
    const dog_record& d = master_dogarray[id];
    // The food modifier stays out of the sum and is looked at separately for the average dogs.
    // Maximus, with 2, 2, 2 and -1, sums to 5 and counts as mixed; Iggy, with 0, 0, 0 and 3, sums
    // to 3 and has strengths only.
    const int four[] = {d.dog_speedmod, d.dog_agilitymod, d.dog_durabilitymod, d.dog_int};
    bool strong = false, weak = false;
    int sum = 0;
    for (int v : four) {
      sum += v;
      strong |= v > 0;
      weak |= v < 0;
    }
    ++sums[sum];
    // Having both must be tested first, or a mixed dog would be counted under strengths only. The
    // four groups exclude each other and add up to 81: 42 + 20 + 7 + 12.
    if (strong && weak) ++mixed;
    else if (strong) ++strengths_only;
    else if (weak) ++weaknesses_only;
    else {
      ++average;
      // One of the twelve average dogs does have a food modifier, hence eleven here.
      if (d.dog_foodmod == 0) ++average_in_five;
    }
  }
  EXPECT_EQ(sums, (std::map<int, int>{{-4, 1}, {-3, 2}, {-2, 7}, {-1, 10}, {0, 24}, {1, 17},
                                      {2, 12}, {3, 5}, {4, 1}, {5, 1}, {7, 1}}));
  EXPECT_EQ(mixed, 42);
  EXPECT_EQ(strengths_only, 20);
  EXPECT_EQ(weaknesses_only, 7);
  EXPECT_EQ(average, 12);
  EXPECT_EQ(average_in_five, 11);
}

TEST_F(CatalogueDogs, SizesMatchTheRosterShape) {
  EXPECT_EQ(count_regular([](const dog_record& d) { return tenths(d.dog_length); }),
            (std::map<int, int>{{6, 2}, {7, 2}, {8, 2}, {9, 4}, {10, 50}, {11, 7}, {12, 9}, {13, 3}, {14, 2}}));
  EXPECT_EQ(count_regular([](const dog_record& d) { return tenths(d.dog_width); }),
            (std::map<int, int>{{6, 4}, {7, 1}, {8, 2}, {9, 7}, {10, 37}, {11, 5}, {12, 17}, {13, 4}, {14, 3},
                                {15, 1}}));

  // Keys are length first, then width, so a dog 1 long and 1.2 wide is counted under {10, 12}.
  std::map<std::pair<int, int>, int> shapes;
  for (int id = 1; id <= 81; ++id)
    ++shapes[{tenths(master_dogarray[id].dog_length), tenths(master_dogarray[id].dog_width)}];
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((shapes[{10, 10}]), 32);
  EXPECT_EQ((shapes[{10, 12}]), 13);
  for (const auto& [shape, count] : shapes) {
    if (shape == std::pair{10, 10} || shape == std::pair{10, 12}) continue;
    // Strictly below 13, so no other shape may even tie for second place.
    EXPECT_LT(count, 13) << shape.first << " x " << shape.second << " outnumbers the second commonest shape";
  }
  // The extremes are round dogs; the odd ones out are long and narrow or short and wide.
  EXPECT_EQ((shapes[{6, 6}]), 2);
  EXPECT_EQ((shapes[{14, 14}]), 2);
  // One dog of each odd shape is enough, so these are lower bounds and not exact counts.
  EXPECT_GE((shapes[{13, 9}]), 1);
  EXPECT_GE((shapes[{9, 14}]), 1);
  EXPECT_GE((shapes[{12, 15}]), 1);
}

// One expected row, with the stats in the order speed, agility, durability, intelligence, food.
// The rows are filled by position, so a new field must go in at the same place in each of them.
struct named_row {
  int id;
  const char* name;
  int speed, agility, durability, intelligence, food;
  double length, width;
  int value;
};

TEST_F(CatalogueDogs, NamedRowsAreExact) {
  const named_row rows[] = {
      {0, "No Dog", 0, 0, 0, 0, 0, 1, 1, 0},        {1, "Clyde", 0, 0, 0, 1, 0, 1.2, 1.2, 800},
      {14, "Samson", -2, 0, 2, -2, 0, 1, 1, 800},    {20, "Nemo", -1, 0, 0, 0, 0, 0.6, 0.6, 800},
      {30, "Beowulf", -1, -2, 1, -2, 2, 1.3, 1.3, 800}, {34, "Iggy", 0, 0, 0, 3, 0, 1, 1, 800},
      {35, "Maximus", 2, 2, 2, -1, 2, 1.1, 1.1, 800}, {36, "Hermes", 1, 2, -1, 0, -1, 1, 1, 800},
      {51, "Geiger", 2, 1, 2, 2, 0, 1, 1.2, 800},    {74, "Sam", -1, 0, 2, 0, 0, 1, 1.2, 800},
      {81, "Brutus", -1, -1, 3, -1, 0, 1, 1, 800},   {224, "Mik", -1, 2, -1, 2, 0, 0.8, 0.6, 800},
      {225, "Grace", 1, 0, 3, 1, 0, 1, 1.1, 800},    {226, "Penny", 3, -1, 0, -1, 0, 1, 1.1, 800},
      {227, "Luke", -1, -1, 3, 0, 0, 1.1, 1.2, 800},
  };
  for (const named_row& row : rows) {
    // Puts the dog's name into a failure message, which would otherwise show just the differing
    // values.
    SCOPED_TRACE(row.name);
    const dog_record& d = master_dogarray[row.id];
    EXPECT_EQ(d.dog_name, row.name);
    EXPECT_EQ(d.dog_speedmod, row.speed);
    EXPECT_EQ(d.dog_agilitymod, row.agility);
    EXPECT_EQ(d.dog_durabilitymod, row.durability);
    EXPECT_EQ(d.dog_int, row.intelligence);
    EXPECT_EQ(d.dog_foodmod, row.food);
    EXPECT_DOUBLE_EQ(d.dog_length, row.length);
    EXPECT_DOUBLE_EQ(d.dog_width, row.width);
    EXPECT_EQ(d.dog_value, row.value);
  }
}

TEST_F(CatalogueDogs, NoDogIsAnEmptyPlace) {
  const dog_record& none = master_dogarray[0];
  EXPECT_EQ(none.dog_desc, "No Description");
  EXPECT_TRUE(is_empty_picture(none.dog_sprite));
  EXPECT_TRUE(is_empty_picture(none.dog_kennel));
  EXPECT_TRUE(is_empty_picture(none.dog_decoration));
  // A new game's team is five of these: nothing to add to any stat.
  const int team[] = {0, 0, 0, 0, 0};
  int speed = 0, agility = 0, durability = 0, intelligence = 0;
  for (int id : team) {
    EXPECT_EQ(get_dog(id).dog_name, "No Dog");
    speed += get_dog(id).dog_speedmod;
    agility += get_dog(id).dog_agilitymod;
    durability += get_dog(id).dog_durabilitymod;
    intelligence += get_dog(id).dog_int;
  }
  EXPECT_EQ(speed + agility + durability + intelligence, 0);
}

TEST_F(CatalogueDogs, IdRangesAndLookupFallback) {
  EXPECT_EQ(totaldogs, 81);
  // Ids fall into three kinds: dogs that exist, gaps inside the table that hold "No Dog" rows, and
  // numbers outside it.
  for (int id = 1; id <= totaldogs; ++id) {
    EXPECT_TRUE(dog_exists(id));
    EXPECT_NE(master_dogarray[id].dog_name, "No Dog") << id;
    EXPECT_EQ(master_dogarray[id].dog_value, dog_price) << id;
  }
  for (int id = 82; id < dog_reward_first; ++id) {
    EXPECT_FALSE(dog_exists(id)) << id;
    EXPECT_EQ(master_dogarray[id].dog_name, "No Dog") << id;
  }
  // These go through get_dog and never index the array, since an id such as -1 has no row to read.
  for (int id : {-1, 228, 100000}) {
    EXPECT_FALSE(dog_exists(id));
    EXPECT_EQ(get_dog(id).dog_name, "No Dog");
  }
  for (int id = dog_reward_first; id <= dog_reward_last; ++id) {
    EXPECT_TRUE(dog_exists(id));
    EXPECT_EQ(get_dog(id).dog_name, master_dogarray[id].dog_name);
  }
  // Selling any dog pays 30 % of its value.
  EXPECT_EQ(master_dogarray[226].dog_value * 3 / 10, 240);
}

TEST_F(CatalogueDogs, PicturesFollowTheRoster) {
  std::map<std::string, std::set<int>> bodies;
  for (int id = 1; id <= dog_id_max; ++id) {
    if (!dog_exists(id)) continue;
    const dog_record& d = master_dogarray[id];
    EXPECT_FALSE(is_empty_picture(d.dog_sprite)) << id;
    bodies[d.dog_sprite].insert(id);
    // Reward dog 227 exists but carries no badge, so the range stops at 226.
    const bool badge = id >= 224 && id <= 226;
    EXPECT_EQ(is_empty_picture(d.dog_kennel), !badge) << id;
    const bool overlay = id == 36 || id == 225;
    EXPECT_EQ(is_empty_picture(d.dog_decoration), !overlay) << id;
  }
  for (const auto& [role, ids] : bodies) {
    // Dogs 11 and 74 share one body picture. For any other picture the expected set is just its
    // lowest id, so a second dog using it fails. The test also fails if 11 and 74 stop sharing.
    const std::set<int> expected = ids.count(11) ? std::set<int>{11, 74} : std::set<int>{*ids.begin()};
    EXPECT_EQ(ids, expected) << role;
  }
  EXPECT_NE(master_dogarray[36].dog_decoration, master_dogarray[225].dog_decoration);

  // The reward dogs' kennel badge is the maker's mark of the Bethel Sled.
  init_sleds();
  // Needs the init_sleds call above, because the fixture fills the dog table alone.
  EXPECT_EQ(master_dogarray[224].dog_kennel, master_sledarray[14].sled_branding);
  EXPECT_EQ(master_dogarray[225].dog_kennel, master_dogarray[226].dog_kennel);
}

TEST_F(CatalogueDogs, NamesAndSentencesFitTheirCards) {
  std::set<std::string> names;
  int mentions_village = 0;
  for (int id = 0; id <= dog_id_max; ++id) {
    if (!dog_exists(id)) continue;
    const dog_record& d = master_dogarray[id];
    SCOPED_TRACE(d.dog_name);
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(d.dog_name).second) << "name used twice";
    EXPECT_FALSE(d.dog_name.empty());
    EXPECT_LE(std::count(d.dog_name.begin(), d.dog_name.end(), ' '), 1) << "one or two words";
    if (id == 0) continue;  // "No Description"
    EXPECT_GE(d.dog_desc.size(), 12u);
    EXPECT_LE(d.dog_desc.size(), 120u);
    EXPECT_TRUE(d.dog_desc.ends_with('.') || d.dog_desc.ends_with('!')) << d.dog_desc;
    for (const village_record& village : village_array)
      if (d.dog_desc.find(village.village_key) != std::string::npos) {
        ++mentions_village;
        // Stops at the first match, so a dog whose sentence names two villages still counts once.
        break;
      }
  }
  EXPECT_GE(mentions_village, 3);
  EXPECT_LE(mentions_village, 12) << "a few, not most";
}

TEST_F(CatalogueDogs, RebuildingRestoresTheSameTable) {
  // A copy, not a reference: the row is overwritten next, and a reference would end up comparing
  // the table with itself.
  const dog_record clyde = master_dogarray[1];
  encode_dog(1, dog_record{});
  // Id 150 lies in the gap. The rebuild has to empty such rows too, not just write the known dogs
  // again.
  encode_dog(150, master_dogarray[34]);
  encode_dog(-3, master_dogarray[34]);  // ignored
  encode_dog(dog_id_max + 1, master_dogarray[34]);
  EXPECT_EQ(master_dogarray[1].dog_name, "No Dog");
  init_dogs();
  EXPECT_EQ(master_dogarray[1].dog_name, clyde.dog_name);
  EXPECT_EQ(master_dogarray[1].dog_desc, clyde.dog_desc);
  EXPECT_EQ(master_dogarray[150].dog_name, "No Dog");
  // Building the table a second time must not add to the total.
  EXPECT_EQ(totaldogs, 81);
}

}  // namespace
