// The sled catalogue: the table is balance (trader, loot and rivals draw from
// it), so every row is checked, then the patterns the rows keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "catalogue/sled_catalogue.h"

namespace {

// Compares the sled table with a complete written-out copy, then checks the descriptions, the
// balance patterns and the lookup of ids. init_sleds fills the shared global table before each
// test, which lets the last test overwrite rows and rebuild them. Regular sleds have ids 1 to 22
// and event sleds 100 to 105; the ids between hold "None" rows, and get_sled answers with the same
// name for ids outside the table.
class CatalogueSleds : public ::testing::Test {
 protected:
  void SetUp() override { init_sleds(); }
};

struct sled_case {
  int id;
  const char* name;  // nullptr: a name of our own
  // Durability comes before agility here, the other way round from the dog rows, so take care when
  // copying numbers across.
  int speed, durability, agility;
  const char* particle;
  // M stands for sled_magnetic, S for sled_secure and B for sled_boosted; an empty string means
  // none of them.
  const char* flags;  // any of "M", "S", "B"
  std::uint32_t gangline;
  // Tells whether the sled has a mark, not which one. That the marks differ is checked by counting
  // them after the loop.
  bool mark;
};

TEST_F(CatalogueSleds, EveryRowIsAsTabled) {
  const sled_case rows[] = {
      {0, "None", 0, 0, 0, "na", "", 0x000000, false},
      {1, "Basic Sled", 0, 0, 0, "na", "", 0x000000, false},
      {2, "Classic Sled", 0, -1, 2, "na", "", 0x000000, false},
      {3, "WideLoad Sled", -1, 1, 0, "na", "", 0x000000, false},
      {4, "Sprinter Sled", 2, -1, 1, "na", "B", 0x00FFFF, false},
      {5, "Survival Sled", -1, 2, 0, "na", "M", 0x404040, false},
      {6, nullptr, 0, 2, 0, "na", "", 0x404040, false},
      {7, "SiC Sled", -2, 2, -1, "na", "B", 0x404040, false},
      {8, "Distance Sled", 0, 2, 0, "na", "S", 0x404040, false},
      {9, nullptr, 0, -1, 1, "na", "", 0x404040, false},
      {10, "Dodger Sled", -1, 0, 2, "na", "", 0x000000, false},
      {11, "Extreme Condition", -1, 0, 2, "na", "", 0xFF0000, false},
      {12, "Paleo Sled", -2, 3, -1, "na", "", 0x800000, false},
      {13, "Girdwood Sled", 0, 1, 0, "na", "", 0xC0C0C0, false},
      {14, "Bethel Sled", 0, 1, 0, "na", "", 0x000000, true},
      {15, "Busted Sled", -1, -1, -2, "na", "", 0x000000, false},
      {16, "Donkey Sled", 0, 0, 0, "na", "", 0x000000, false},
      {17, "Ancient Sled", -1, 3, 0, "na", "", 0x000000, false},
      {18, "Neptune's Bounty", 0, 3, -1, "na", "S", 0x000080, true},
      {19, "B-A-N-A-N-A-S", 1, -1, 1, "na", "", 0xC0C0C0, false},
      {20, "Snow City Sled", 0, 1, 2, "na", "", 0xC0C0C0, false},
      {21, "Homer Sled", 1, 0, 2, "na", "M", 0xC0C0C0, false},
      {22, "Fairbanks Sled", -1, 1, -1, "na", "", 0xC0C0C0, false},
      {100, "Santa's Sled", 1, 2, -1, "candycane", "S", 0xFF0000, false},
      {101, "Spooky Sled", 0, 1, 1, "ghost", "", 0xFF0000, false},
      {102, "Lover's Sled", 0, 1, 1, "hearts", "", 0xFF0000, false},
      {103, "Worker's Sled", 0, 1, 2, "na", "", 0xFF0000, false},
      {104, "Launchday Sled", 1, 1, 1, "na", "M", 0xFF0000, false},
      {105, "K300 Sled", 0, 2, 1, "na", "", 0xFF0000, true},
  };
  std::set<std::string> names, sprites, marks;
  for (const sled_case& row : rows) {
    const sled_record& s = master_sledarray[row.id];
    SCOPED_TRACE(s.sled_name);
    // Rows 6 and 9 skip the exact comparison, but their names must still be unique, and the end of
    // the test checks that they are neither empty nor "None".
    if (row.name) {
      EXPECT_EQ(s.sled_name, row.name);
    }
    EXPECT_TRUE(names.insert(s.sled_name).second) << "name used twice";
    EXPECT_EQ(s.sled_spd, row.speed);
    EXPECT_EQ(s.sled_dur, row.durability);
    EXPECT_EQ(s.sled_agil, row.agility);
    EXPECT_EQ(s.sled_particle, row.particle);
    EXPECT_EQ(s.sled_ability, "na");
    const std::string flags = row.flags;
    // A letter found in the string means the field must be 1, otherwise 0. The "M" of sled 5 asks
    // for magnetic 1, secure 0 and boosted 0.
    EXPECT_EQ(s.sled_magnetic, flags.find('M') != std::string::npos ? 1 : 0);
    EXPECT_EQ(s.sled_secure, flags.find('S') != std::string::npos ? 1 : 0);
    EXPECT_EQ(s.sled_boosted, flags.find('B') != std::string::npos ? 1 : 0);
    EXPECT_EQ(s.sled_leadcolor, platform::Color::hex(row.gangline));
    EXPECT_EQ(!is_empty_picture(s.sled_branding), row.mark);
    if (row.mark) marks.insert(s.sled_branding);
    EXPECT_EQ(is_empty_picture(s.sled_sprite), row.id == 0);
    // Row 0 has no picture, so it stays out of the check for shared sprites.
    if (row.id != 0) {
      EXPECT_TRUE(sprites.insert(s.sled_sprite).second) << "sprite shared";
    }
  }
  EXPECT_EQ(marks.size(), 3u) << "sleds 14, 18 and 105 each carry their own mark";
  for (int id : {6, 9}) {
    EXPECT_FALSE(master_sledarray[id].sled_name.empty());
    EXPECT_NE(master_sledarray[id].sled_name, "None");
  }
}

TEST_F(CatalogueSleds, DescriptionsFitTheInfoCard) {
  for (int id = 0; id <= sled_id_max; ++id) {
    if (!sled_exists(id)) continue;
    const std::string& desc = master_sledarray[id].sled_desc;
    SCOPED_TRACE(master_sledarray[id].sled_name);
    // The "None" row and sled 22 are the two with no description; they must be empty and skip the
    // checks on length.
    if (id == 0 || id == 22) {
      EXPECT_TRUE(desc.empty());
      continue;
    }
    EXPECT_FALSE(desc.empty());
    EXPECT_LE(desc.size(), 150u);
  }
  // Event sleds recall the race that gives them.
  EXPECT_NE(master_sledarray[100].sled_desc.find("Holiday Race"), std::string::npos);
  EXPECT_NE(master_sledarray[101].sled_desc.find("Haunted Race"), std::string::npos);
  EXPECT_NE(master_sledarray[102].sled_desc.find("Valentines Day"), std::string::npos);
  EXPECT_NE(master_sledarray[103].sled_desc.find("Workers Day"), std::string::npos);
  EXPECT_NE(master_sledarray[104].sled_desc.find("Launch Day"), std::string::npos);
  EXPECT_NE(master_sledarray[105].sled_desc.find("Kuskokwim 300"), std::string::npos);
}

TEST_F(CatalogueSleds, RegularAndEventSledsKeepTheirPatterns) {
  // Stops the test at once on a wrong total, because the loop below uses it as its last id.
  ASSERT_EQ(sleds_total, 22);
  std::set<int> lowest, highest, fastest;
  // The starting values lie well outside any sum in the table, so the first sled replaces them.
  int low = 100, high = -100, best_speed = -100, best_durability = -100;
  int magnetic = 0, secure = 0, boosted = 0;
  for (int id = 1; id <= sleds_total; ++id) {
    const sled_record& s = master_sledarray[id];
    const int sum = s.sled_spd + s.sled_dur + s.sled_agil;
    // The comma keeps both steps under the if: a new lowest sum empties the set and becomes the
    // mark. The next line then compares with the updated mark, so the sled that set it is added,
    // and later ties join it. Sleds 1 and 3 share 0, sled 7 clears them with -1, and sled 15 ends
    // alone with -1 - 1 - 2 = -4.
    if (sum < low) lowest.clear(), low = sum;
    if (sum == low) lowest.insert(id);
    if (sum > high) highest.clear(), high = sum;
    // Sled 20 sets the highest sum with 0 + 1 + 2 = 3, and sled 21 ties it with 1 + 0 + 2, so both
    // remain.
    if (sum == high) highest.insert(id);
    if (s.sled_spd > best_speed) fastest.clear(), best_speed = s.sled_spd;
    if (s.sled_spd == best_speed) fastest.insert(id);
    best_durability = std::max(best_durability, s.sled_dur);
    // The flags are 0 or 1, so adding them counts the sleds: 5 and 21 are magnetic, 8 and 18
    // secure, 4 and 7 boosted. Event sleds are not in this count.
    magnetic += s.sled_magnetic;
    secure += s.sled_secure;
    boosted += s.sled_boosted;
  }
  EXPECT_EQ(low, -4);
  EXPECT_EQ(lowest, (std::set<int>{15}));
  EXPECT_EQ(high, 3);
  EXPECT_EQ(highest, (std::set<int>{20, 21}));
  EXPECT_EQ(best_speed, 2);
  EXPECT_EQ(fastest, (std::set<int>{4}));
  EXPECT_EQ(best_durability, 3);
  EXPECT_EQ(magnetic, 2);
  EXPECT_EQ(secure, 2);
  EXPECT_EQ(boosted, 2);

  for (int id = sled_event_first; id <= sled_event_last; ++id) {
    const sled_record& s = master_sledarray[id];
    const int sum = s.sled_spd + s.sled_dur + s.sled_agil;
    // Event sleds are kept to a narrow band: sled 100 has 1 + 2 - 1 = 2 and sled 104 has 1 + 1 + 1
    // = 3.
    EXPECT_TRUE(sum == 2 || sum == 3) << id;
    EXPECT_EQ(s.sled_leadcolor, platform::Color::hex(0xFF0000)) << id;
  }
}

TEST_F(CatalogueSleds, IdRangesAndLookupFallback) {
  for (int id = 23; id < sled_event_first; ++id) {
    EXPECT_FALSE(sled_exists(id)) << id;
    EXPECT_EQ(master_sledarray[id].sled_name, "None") << id;
  }
  // 106 is the first id past the last event sled. A failed lookup gives a usable record, with the
  // name "None" and a black gangline.
  for (int id : {-1, 106, 5000}) {
    EXPECT_FALSE(sled_exists(id));
    EXPECT_EQ(get_sled(id).sled_name, "None");
    EXPECT_EQ(get_sled(id).sled_leadcolor, platform::c_black);
  }
  EXPECT_EQ(get_sled(104).sled_name, "Launchday Sled");

  // Copied before the row is blanked, so the rebuilt text is compared with what stood there at the
  // start.
  const std::string basic = master_sledarray[1].sled_desc;
  encode_sled(1, sled_record{});
  encode_sled(-1, master_sledarray[4]);  // ignored
  // One past the last id is left out like -1, so neither call may write outside the table.
  encode_sled(sled_id_max + 1, master_sledarray[4]);
  init_sleds();
  EXPECT_EQ(master_sledarray[1].sled_name, "Basic Sled");
  EXPECT_EQ(master_sledarray[1].sled_desc, basic);
  EXPECT_EQ(sleds_total, 22);
}

}  // namespace
