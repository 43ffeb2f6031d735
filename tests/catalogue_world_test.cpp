// The world tables: villages, race keys, difficulty words, cargo, racers,
// tips and crash texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "catalogue/cargo_items.h"
#include "catalogue/crash_texts.h"
#include "catalogue/difficulty.h"
#include "catalogue/race_keys.h"
#include "catalogue/racers.h"
#include "catalogue/tips.h"
#include "catalogue/villages.h"
#include "platform/loop/rng.h"

namespace {

// Pins the catalogue tables to rows, counts and texts written out here, so that an edit which
// moves, renames or duplicates an entry fails at once. The village tests read the table directly
// and through its lookups by key; the cargo and racer tests add draws from the shared random
// generator, seeded first where counts or order matter. The racer table is global and remembers
// who has been drawn, so the racer tests rebuild or empty it before they draw. Tips and crash
// texts are plain lookups, tested with known keys and with keys out of range or misspelt.
struct village_case {
  const char* key;
  int level;
  double distance;
  const char* welcome;
};

// Entry i of village_array is compared with row i here, so moving a village fails the test even
// when its data is unchanged.
TEST(CatalogueVillages, TableInCandidateOrder) {
  const village_case rows[] = {
      {"Napakiak", 1, 16000, "Welcome to Napakiak!"},     {"Napaskiak", 1, 10000, "Welcome to Napaskiak!"},
      {"Kwethluk", 1, 17000, "Welcome to Kwethluk!"},     {"Akiachak", 1, 22000, "Welcome to Akiachak!"},
      {"Atmautluak", 2, 28600, "Welcome to Atmautluak"},  {"Akiak", 2, 32000, "Welcome to Akiak!"},
      {"Tuntutuliak", 3, 32000, "Welcome to Tuntutuliak"}, {"Kasigluk", 3, 42000, "Welcome to Kasigluk"},
      {"Tuluksak", 4, 55700, "Welcome to Tuluksak"},      {"Eek", 4, 65000, "Welcom to Eek"},
      {"Upper Kalskag", 4, 113000, "Welcome to Kalskag"}, {"Kongiginak", 5, 111000, "Welcome to Kongiginak"},
      {"Kwigillingok", 5, 120000, "Welcome to Kwigillingok"}, {"Chefornak", 5, 120000, "Welcome to Chefornak"},
      {"Nightmute", 6, 130000, "Welcome to Nightmute"},   {"Kipnuk", 6, 130000, "Welcome to Kipnuk"},
      {"Newtok", 6, 151000, "Welcome to Newtok"},         {"Mertarvik", 6, 150000, "Welcome to Mertarvik"},
  };
  // This must stop the test on a mismatch: the loop below runs to the size of village_array and
  // would read past the end of a shorter rows.
  ASSERT_EQ(std::size(rows), village_array.size());
  std::set<std::string> pictures;
  for (std::size_t i = 0; i < village_array.size(); ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(village_array[i].village_key, rows[i].key);
    EXPECT_EQ(village_array[i].village_level, rows[i].level);
    EXPECT_EQ(get_distance(rows[i].key), rows[i].distance);
    EXPECT_EQ(get_flavor(rows[i].key), rows[i].welcome);
    // insert reports false for a name already in the set, so no two villages may share a picture.
    EXPECT_TRUE(pictures.insert(get_villagegraphic(rows[i].key)).second) << "picture shared";
  }
  // Candidates open per licence level: 4, 6, 8, 11, 14, 18.
  const int open_at[] = {4, 6, 8, 11, 14, 18};
  // The counts are cumulative, taking in villages at or below the level. Four of level 1 and two
  // of level 2 make 6, two of level 3 make 8, then three, three and four more make 11, 14 and 18.
  for (int level = 1; level <= 6; ++level)
    EXPECT_EQ(std::count_if(village_array.begin(), village_array.end(),
                            [&](const village_record& v) { return v.village_level <= level; }),
              open_at[level - 1]);
}

TEST(CatalogueVillages, DistancesReadAsKilometres) {
  // Distances are stored a thousand times larger than the kilometres: 28600 reads as 28.6.
  EXPECT_DOUBLE_EQ(get_distance("Atmautluak") / 1000, 28.6);
  EXPECT_DOUBLE_EQ(get_distance("Napaskiak") / 1000, 10);
  EXPECT_EQ(get_distance("Akiak"), get_distance("Tuntutuliak"));
  EXPECT_EQ(get_distance("Kwigillingok"), get_distance("Chefornak"));
  EXPECT_EQ(get_distance("Nightmute"), get_distance("Kipnuk"));
  // Distance does not grow strictly with the licence.
  EXPECT_GT(get_distance("Upper Kalskag"), get_distance("Kongiginak"));
  // Upper Kalskag is 113000 at level 4 and Kongiginak 111000 at level 5, so sorting by distance
  // would not give the order of levels.
  EXPECT_LT(find_village("Upper Kalskag")->village_level, find_village("Kongiginak")->village_level);
}

// Keys match exactly: a lower-case name misses, and so does "Kalskag", though the welcome text of
// Upper Kalskag uses that word. A miss gives distance 0, an empty text and a null record, so
// whoever calls find_village with an unchecked key must test the pointer.
TEST(CatalogueVillages, OtherKeysFallBack) {
  for (const char* key : {"", "napakiak", "Bethel", "Kalskag", "weekly race"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(get_distance(key), 0);
    EXPECT_EQ(get_flavor(key), "");
    EXPECT_EQ(find_village(key), nullptr);
  }
  // Unlike the other lookups, the picture lookup has a named fallback instead of an empty result.
  EXPECT_EQ(get_villagegraphic("Bethel"), "village_default");
  EXPECT_EQ(get_villagegraphic(""), "village_default");
}

TEST(CatalogueVillages, RaceKeysHavePicturesButNoWelcome) {
  const std::string keys[] = {"weekly race",     "christmas race",  "launch day race",
                              "halloween race",  "tippytop ghost race", "valentines race",
                              "labour day race", "k300 race",       std::string(race_key_indigenous_peoples_day)};
  // The set starts with the village pictures, so a race picture must differ from those as well as
  // from the pictures of the other races.
  std::set<std::string> pictures;
  for (const village_record& village : village_array) pictures.insert(get_villagegraphic(village.village_key));
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(is_race_key(key));
    EXPECT_EQ(get_flavor(key), "") << "a race report shows no welcome line";
    EXPECT_EQ(get_distance(key), 0);
    const std::string picture = get_villagegraphic(key);
    // Needed beside the uniqueness check, because one key that fell back to the default picture
    // would still be new to the set.
    EXPECT_NE(picture, "village_default");
    EXPECT_TRUE(pictures.insert(picture).second) << "picture shared";
  }
  // The Indigenous People's Day key is lower case like the others and names no village.
  const std::string indigenous(race_key_indigenous_peoples_day);
  // The parameter is an unsigned char because std::isupper is undefined for a negative char value.
  EXPECT_TRUE(std::none_of(indigenous.begin(), indigenous.end(), [](unsigned char c) { return std::isupper(c); }));
  for (const village_record& village : village_array) {
    std::string lower(village.village_key);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(indigenous.find(lower), std::string::npos) << lower;
  }
  EXPECT_FALSE(is_race_key("Weekly Race"));
}

TEST(CatalogueVillages, DifficultyWords) {
  EXPECT_EQ(convert_difficulty(1), "Easy");
  EXPECT_EQ(convert_difficulty(1.1), "Average");
  // The sum is tested apart from the literal 1.1 because a computed double can differ from it in
  // the last bit; both must give the same word.
  EXPECT_EQ(convert_difficulty(1.0 + 0.1), "Average");
  EXPECT_EQ(convert_difficulty(1.3), "Difficult");
  // 1.2 gets the same word as 1.3, so the change from "Average" comes somewhere above 1.1 and no
  // later than 1.2.
  EXPECT_EQ(convert_difficulty(1.2), "Difficult");
}

TEST(CatalogueCargo, RowsInOrderWithTheirPictures) {
  const cargo_table table = init_cargoitems();
  const char* names[] = {"Diapers",      "Soda",        "Coffee",        "Seal Oil",      "Punk",
                         "Ammo",         "SnowGo Tools", "Chips",        "Dry-Fish",      "Pilot Bread",
                         "Pilot Bread",  "Energy Drink", "Socks",        "Knives",        "Dog Food",
                         "Ibuprofen",    "DVDs",        "Caribou Jerky", "Resin Kindling", "Salt",
                         "Toy Boat",     "Video Games", "Water Filters", "COVID Vaccine"};
  const std::set<std::string> generic = {"Seal Oil",      "Dry-Fish",       "Dog Food", "Ibuprofen",
                                         "Caribou Jerky", "Resin Kindling", "Salt",     "COVID Vaccine"};
  // Counts how many rows use each picture; it has to be complete before the second loop compares
  // the totals.
  std::map<std::string, int> picture_uses;
  for (int row = 0; row < cargo_item_count; ++row) {
    const cargo_item& item = table[row];
    SCOPED_TRACE(item.cargo_name);
    EXPECT_EQ(item.cargo_name, names[row]);
    EXPECT_GE(item.cargo_desc.size(), 30u);
    EXPECT_LE(item.cargo_desc.size(), 130u);
    ++picture_uses[item.cargo_sprite];
  }
  // Rows 9 and 10 are the same item entered twice, which doubles its chance in a draw by row.
  EXPECT_EQ(table[9].cargo_desc, table[10].cargo_desc);
  EXPECT_EQ(table[9].cargo_sprite, table[10].cargo_sprite);
  // Row 3, Seal Oil, supplies the name of the picture that the eight items in generic share.
  const std::string shared = table[3].cargo_sprite;
  EXPECT_EQ(picture_uses[shared], 8);
  for (const cargo_item& item : table) {
    // Eight rows with the shared picture, two of Pilot Bread and fourteen with a picture of their
    // own make up the 24.
    const int expected_uses = generic.count(item.cargo_name) ? 8 : item.cargo_name == "Pilot Bread" ? 2 : 1;
    EXPECT_EQ(picture_uses[item.cargo_sprite], expected_uses) << item.cargo_name;
    // Checked in both directions: a generic item must use the shared picture, and an item outside
    // the list must not.
    EXPECT_EQ(item.cargo_sprite == shared, generic.count(item.cargo_name) == 1) << item.cargo_name;
  }
}

TEST(CatalogueCargo, EveryRowEquallyLikely) {
  platform::rng().seed(2024);
  const cargo_table table = init_cargoitems();
  std::map<int, int> rows;
  std::map<std::string, int> names;
  constexpr int draws = 48000;  // 2000 per row
  for (int i = 0; i < draws; ++i) {
    const int row = select_cargoitem();
    // The range checks stop the test, since row is used as an index into the table just below.
    ASSERT_GE(row, 0);
    ASSERT_LT(row, cargo_item_count);
    ++rows[row];
    ++names[table[row].cargo_name];
  }
  // The map holds only rows that were drawn, so a size of 24 means that none was missed.
  EXPECT_EQ(rows.size(), 24u);
  for (const auto& [row, count] : rows) {
    // With 2000 expected, the standard deviation is about 44, so a margin of 200 leaves an even
    // draw well inside and still catches a lopsided one.
    EXPECT_GT(count, 1800) << row;
    EXPECT_LT(count, 2200) << row;
  }
  // Pilot Bread fills two rows and Soda one, about 4000 draws against 2000, so the ratio should
  // lie near 2.
  const double ratio = static_cast<double>(names["Pilot Bread"]) / names["Soda"];
  EXPECT_GT(ratio, 1.8);
  EXPECT_LT(ratio, 2.2);
}

TEST(CatalogueRacers, TableOfDistinctMushers) {
  init_racername();
  ASSERT_EQ(racer_array.size(), 24u);
  // racer_max is the last valid index and not the number of racers.
  EXPECT_EQ(racer_max, 23);
  std::set<std::string> names;
  std::map<int, int> by_words;
  for (const racer_record& racer : racer_array) {
    EXPECT_TRUE(names.insert(racer.racer_name).second) << racer.racer_name;
    // Words are counted as spaces plus one, so a name with one space goes under 2. The expected 1,
    // 22 and 1 add up to the 24 racers.
    ++by_words[1 + static_cast<int>(std::count(racer.racer_name.begin(), racer.racer_name.end(), ' '))];
    EXPECT_EQ(racer.racer_taken, 0);
    EXPECT_EQ(racer.racer_rating1, 5);
    EXPECT_EQ(racer.racer_rating2, 5);
  }
  EXPECT_EQ(by_words, (std::map<int, int>{{1, 1}, {2, 22}, {3, 1}}));
}

TEST(CatalogueRacers, DrawsEachRacerOnceThenNeverHangs) {
  platform::rng().seed(2053);
  init_racername();
  std::set<int> drawn;
  for (int k = 0; k < 24; ++k) {
    const int id = select_racername();
    ASSERT_GE(id, 0);
    ASSERT_LE(id, racer_max);
    // An id already in the set would mean that the draw ignored racer_taken.
    EXPECT_TRUE(drawn.insert(id).second) << "racer " << id << " drawn twice";
    EXPECT_EQ(racer_array[id].racer_taken, 1);
  }
  // A 25th draw has no free racer left: it must come back, with a valid id.
  const int extra = select_racername();
  EXPECT_GE(extra, 0);
  EXPECT_LE(extra, racer_max);

  // Rebuilding clears the flags, and the same seed draws the same field.
  auto field = [] {
    // The field depends on both the generator and the taken flags, so both are reset before the
    // draws; resetting only one could give a different field the second time.
    platform::rng().seed(2053);
    init_racername();
    std::vector<int> ids;
    for (int k = 0; k < 10; ++k) ids.push_back(select_racername());
    return ids;
  };
  EXPECT_EQ(field(), field());
}

TEST(CatalogueRacers, SelectBuildsAMissingTable) {
  // An empty table with racer_max at -1 stands for a draw made before init_racername has run.
  racer_array.clear();
  racer_max = -1;
  const int id = select_racername();
  EXPECT_EQ(racer_array.size(), 24u);
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 23);
  EXPECT_EQ(racer_array[id].racer_taken, 1);
}

TEST(CatalogueTips, WeekdayRules) {
  const platform::DateTime thursday{2024, 3, 14}, friday{2024, 3, 15}, saturday{2024, 3, 16},
      sunday{2024, 3, 17};
  // The day rules rest on this numbering, so a wrong weekday stops the test here and is not
  // mistaken for a wrong tip.
  ASSERT_EQ(friday.weekday(), 5);
  ASSERT_EQ(saturday.weekday(), 6);
  std::set<std::string> plain;
  for (int id = 0; id < tip_count; ++id) {
    const std::string tip = get_dailytip(id, thursday);
    EXPECT_GE(tip.size(), 43u) << id;
    EXPECT_LE(tip.size(), 160u) << id;
    // Sunday gives the same tip as Thursday for the same id, while Friday and Saturday replace it
    // with one fixed line whatever the id.
    EXPECT_EQ(get_dailytip(id, sunday), tip);
    plain.insert(tip);
    EXPECT_EQ(get_dailytip(id, friday), "Ostra's Sledstore is open today! Check in the $tore today!");
    EXPECT_EQ(get_dailytip(id, saturday), "Weekly Race is available! Race today for big rewards!");
  }
  EXPECT_EQ(plain.size(), 17u);
  EXPECT_NE(get_dailytip(14, thursday).find("Ostra"), std::string::npos);
  // Ids out of range are clamped to the nearest end: -5 gives tip 0 and 99 gives tip 16, the last.
  EXPECT_EQ(get_dailytip(-5, thursday), get_dailytip(0, thursday));
  EXPECT_EQ(get_dailytip(99, thursday), get_dailytip(16, thursday));
}

TEST(CatalogueCrashTexts, OneParagraphPerKind) {
  const std::string broken = get_deadstring("broken"), scratch = get_deadstring("scratch");
  EXPECT_NE(broken, scratch);
  // Lengths are held to a range, 200 to 260 here and 140 to 200 below, so small changes of wording
  // pass.
  EXPECT_NEAR(static_cast<double>(broken.size()), 230, 30);
  EXPECT_NEAR(static_cast<double>(scratch.size()), 170, 30);
  EXPECT_NE(broken.find("fee"), std::string::npos);
  EXPECT_NE(broken.find("repair"), std::string::npos);
  EXPECT_NE(scratch.find("repair"), std::string::npos);
  // Kinds match by exact case, and an unknown kind gives an empty text.
  EXPECT_EQ(get_deadstring("Broken"), "");
  EXPECT_EQ(get_deadstring(""), "");
}

}  // namespace
