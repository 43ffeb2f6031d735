// The catalogue dump for tooling: every row that exists, every column by
// name, pictures as role names.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/catalogue_dump.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"

namespace {

// Checks the JSON that dump_catalogue builds from the dog, sled and village tables. Before each
// test the fixture fills the global dog and sled catalogues. The tests then take a fresh dump and
// compare its row ids, column counts, sample values and picture names with fixed expectations. The
// last test empties those globals after the set-up, so the dump has to fill them itself; the
// set-up running anew keeps that from reaching another test of this fixture.
class TeamCatalogueDump : public ::testing::Test {
 protected:
  void SetUp() override {
    init_dogs();
    init_sleds();
  }
};

// Scans for the first row with the id, since ids have gaps and so differ from positions: dog 224
// sits at index 82. The pointer leads into the caller's JSON, so the dump must outlive it; an
// unknown id gives nullptr.
const nlohmann::json* find_row(const nlohmann::json& rows, int id) {
  for (const nlohmann::json& row : rows)
    if (row.at("id") == id) return &row;
  return nullptr;
}

TEST_F(TeamCatalogueDump, ListsExactlyTheRowsThatExist) {
  const nlohmann::json dump = dump_catalogue();
  // The total is the highest id of the unbroken run, not the row count: ids 0 to 81 are 82 rows,
  // and 224 to 227 bring them to 86.
  EXPECT_EQ(dump.at("totaldogs"), 81);
  EXPECT_EQ(dump.at("sleds_total"), 22);

  std::vector<int> dog_ids;
  for (const nlohmann::json& dog : dump.at("dogs")) dog_ids.push_back(dog.at("id"));
  std::vector<int> expected_dogs;
  for (int id = 0; id <= 81; ++id) expected_dogs.push_back(id);
  for (int id = 224; id <= 227; ++id) expected_dogs.push_back(id);
  // Comparing whole vectors also fixes the order and catches duplicates or a blank row from the
  // gap between 81 and 224.
  EXPECT_EQ(dog_ids, expected_dogs);

  std::vector<int> sled_ids;
  for (const nlohmann::json& sled : dump.at("sleds")) sled_ids.push_back(sled.at("id"));
  std::vector<int> expected_sleds;
  for (int id = 0; id <= 22; ++id) expected_sleds.push_back(id);
  for (int id = 100; id <= 105; ++id) expected_sleds.push_back(id);
  EXPECT_EQ(sled_ids, expected_sleds);

  ASSERT_EQ(dump.at("villages").size(), 18u);
  EXPECT_EQ(dump.at("villages").front().at("village_key"), "Napakiak");
  EXPECT_EQ(dump.at("villages").back().at("village_key"), "Mertarvik");
}

TEST_F(TeamCatalogueDump, EveryColumnByName) {
  const nlohmann::json dump = dump_catalogue();
  // A column added to or dropped from the dump changes these sizes, so the counts must be changed
  // along with it.
  for (const nlohmann::json& dog : dump.at("dogs")) EXPECT_EQ(dog.size(), 14u) << dog.at("id");
  for (const nlohmann::json& sled : dump.at("sleds")) EXPECT_EQ(sled.size(), 14u) << sled.at("id");
  for (const nlohmann::json& village : dump.at("villages")) EXPECT_EQ(village.size(), 5u);

  const nlohmann::json* geiger = find_row(dump.at("dogs"), 51);
  ASSERT_TRUE(geiger);
  EXPECT_EQ(geiger->at("dog_name"), "Geiger");
  // Compared with the live catalogue instead of a literal, so rewording the description needs no
  // change here.
  EXPECT_EQ(geiger->at("dog_desc"), get_dog(51).dog_desc);
  EXPECT_EQ(geiger->at("dog_speedmod"), 2);
  EXPECT_EQ(geiger->at("dog_agilitymod"), 1);
  EXPECT_EQ(geiger->at("dog_durabilitymod"), 2);
  EXPECT_EQ(geiger->at("dog_int"), 2);
  EXPECT_EQ(geiger->at("dog_foodmod"), 0);
  EXPECT_EQ(geiger->at("dog_value"), 800);
  EXPECT_DOUBLE_EQ(geiger->at("dog_length").get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(geiger->at("dog_width").get<double>(), 1.2);

  const nlohmann::json* neptune = find_row(dump.at("sleds"), 18);
  ASSERT_TRUE(neptune);
  EXPECT_EQ(neptune->at("sled_name"), "Neptune's Bounty");
  EXPECT_EQ(neptune->at("sled_spd"), 0);
  EXPECT_EQ(neptune->at("sled_dur"), 3);
  EXPECT_EQ(neptune->at("sled_agil"), -1);
  EXPECT_EQ(neptune->at("sled_secure"), 1);
  EXPECT_EQ(neptune->at("sled_magnetic"), 0);
  EXPECT_EQ(neptune->at("sled_boosted"), 0);
  EXPECT_EQ(neptune->at("sled_particle"), "na");
  EXPECT_EQ(neptune->at("sled_ability"), "na");
  EXPECT_EQ(neptune->at("sled_leadcolor"), "#000080");
  EXPECT_EQ(find_row(dump.at("sleds"), 4)->at("sled_leadcolor"), "#00FFFF");

  // Villages are picked by position, counted from 0, so reordering them breaks this check.
  const nlohmann::json& eek = dump.at("villages").at(9);
  EXPECT_EQ(eek.at("village_key"), "Eek");
  EXPECT_EQ(eek.at("village_level"), 4);
  EXPECT_DOUBLE_EQ(eek.at("village_distance").get<double>(), 65000);
  EXPECT_EQ(eek.at("village_flavor"), "Welcom to Eek");
}

TEST_F(TeamCatalogueDump, PicturesAppearAsRoleNames) {
  const nlohmann::json dump = dump_catalogue();
  const nlohmann::json& dogs = dump.at("dogs");
  EXPECT_EQ(find_row(dogs, 0)->at("dog_sprite"), "empty");
  EXPECT_EQ(find_row(dogs, 74)->at("dog_sprite"), "dog_body_11");
  EXPECT_EQ(find_row(dogs, 36)->at("dog_decoration"), "dog_overlay_36");
  EXPECT_EQ(find_row(dogs, 36)->at("dog_kennel"), "empty");
  EXPECT_EQ(find_row(dogs, 225)->at("dog_kennel"), "maker_mark_bethel");

  const nlohmann::json& sleds = dump.at("sleds");
  EXPECT_EQ(find_row(sleds, 18)->at("sled_sprite"), "sled_18");
  EXPECT_EQ(find_row(sleds, 18)->at("sled_branding"), "maker_mark_neptune");
  EXPECT_EQ(find_row(sleds, 1)->at("sled_branding"), "empty");

  EXPECT_EQ(dump.at("villages").at(10).at("village_sprite"), "village_upper_kalskag");
}

TEST_F(TeamCatalogueDump, BuildsTheCataloguesWhenStartUpHasNot) {
  master_dogarray = {};
  master_sledarray = {};
  totaldogs = 0;
  sleds_total = 0;
  const nlohmann::json dump = dump_catalogue();
  // 82 + 4 dogs and 23 + 6 sleds, row 0 included in both.
  EXPECT_EQ(dump.at("dogs").size(), 86u);
  EXPECT_EQ(dump.at("sleds").size(), 29u);
  EXPECT_EQ(find_row(dump.at("dogs"), 81)->at("dog_name"), "Brutus");
}

}  // namespace
