// Loot drops: drawing, describing and granting them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "missions/loot.h"
#include "missions_support.h"
#include "platform/loop/rng.h"

namespace {

// Follows a loot drop from the draw to the save file. select_cargoloot draws a kind, set_lootdrop
// draws the value for a kind, and set_mission_cargoloot puts a fresh pair into the mission at
// global.mission_selected. get_lootinfo turns such a pair into the text, sprite, scale and sound
// of the reveal, and calc_specialloot adds it to the player's belongings. The granting tests then
// empty the state in memory and import it again, so what they find must have been written by
// calc_specialloot itself.
class MissionsLoot : public missions_test::fixture {};

TEST_F(MissionsLoot, GlowingCargoIsCashTwiceAsOften) {
  std::map<int, int> counts;
  constexpr int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[select_cargoloot()];
  ASSERT_EQ(counts.size(), 5u);
  for (int kind : {1, 2, 3, 5}) {
    // Cash holds two of six equal shares, so the other kinds expect 60000 / 6 = 10000 draws each,
    // give or take 600, and cash about 20000. The tolerance is more than six standard deviations,
    // so chance alone should not fail it.
    EXPECT_NEAR(counts[kind], draws / 6.0, draws * 0.01) << kind;
    EXPECT_NEAR(static_cast<double>(counts[4]) / counts[kind], 2.0, 0.12) << kind;
  }
}

TEST_F(MissionsLoot, DrawnValueRanges) {
  struct range_case {
    int type, low, high;
  };
  const range_case cases[] = {{1, 1, 81}, {2, 2, 22}, {3, 10, 25}, {4, 1200, 1600}, {5, 1, 3}};
  for (const range_case& c : cases) {
    // The extremes are swapped so that the first value drawn replaces both.
    int low = 1 << 30, high = -(1 << 30);
    for (int i = 0; i < 8000; ++i) {
      // -7 lies below every range in the table, so a value that set_lootdrop left unwritten would
      // show up as a wrong low.
      int value = -7;
      ASSERT_EQ(set_lootdrop(c.type, value), c.type);
      low = std::min(low, value);
      high = std::max(high, value);
    }
    // Both ends must be hit exactly, which shows that the bounds are inclusive. Cash is the widest
    // range, with 401 values; if they are equally likely, 8000 draws miss a given end about twice
    // in a thousand million runs.
    EXPECT_EQ(low, c.low) << "type " << c.type;
    EXPECT_EQ(high, c.high) << "type " << c.type;
  }
  for (int type : {0, 6, -1}) {
    // For a kind outside 1 to 5 the type comes back unchanged, but the value must still be
    // overwritten with 0, so it starts at 99 here.
    int value = 99;
    EXPECT_EQ(set_lootdrop(type, value), type);
    EXPECT_EQ(value, 0);
  }
}

TEST_F(MissionsLoot, GlowingCargoReplacesTheSelectedMissionsLoot) {
  global.mission_selected = 2;
  global.mission_array[2].mission_loot = 4;
  // No kind can draw a value this large, so finding it after a call would mean the old loot had
  // been kept.
  global.mission_array[2].mission_lootval = 999999;
  std::map<int, int> kinds;
  for (int i = 0; i < 200; ++i) {
    set_mission_cargoloot();
    const mission_record& m = global.mission_array[2];
    ++kinds[m.mission_loot];
    EXPECT_NE(m.mission_lootval, 999999);
    if (m.mission_loot == 4) {
      EXPECT_TRUE(m.mission_lootval >= 1200 && m.mission_lootval <= 1600);
    }
  }
  // 200 draws are ample to meet all five kinds: one with a 1 in 6 share is missed with a chance of
  // about 1e-16.
  EXPECT_EQ(kinds.size(), 5u);

  // With no mission selected, the call must leave the loot of every slot as it was.
  global.mission_selected = -1;
  const auto board = global.mission_array;
  set_mission_cargoloot();
  for (int slot = 0; slot < mission_slots; ++slot) {
    EXPECT_EQ(global.mission_array[slot].mission_loot, board[slot].mission_loot);
    EXPECT_EQ(global.mission_array[slot].mission_lootval, board[slot].mission_lootval);
  }
}

TEST_F(MissionsLoot, RevealDescriptions) {
  struct info_case {
    int type, value;
    const char* title;
    const char* sprite;
    const char* desc_part;  // a part of the description
    const char* sound;
  };
  const info_case cases[] = {
      {3, 25, "FOOD!\n ", "food", "Free food! You'll have 25 free food added to your food-reserves!",
       "reveal_food"},
      {4, 1450, "CASH!\n ", "money_bag", "$1450", "pickup_cargo"},
      {5, 2, "Repair Kit ", "repair_kit", "Recieved 2 Repair Kits.", "pickup_cargo"},
  };
  for (const info_case& c : cases) {
    SCOPED_TRACE(c.type);
    const loot_info info = get_lootinfo(c.type, c.value);
    EXPECT_EQ(info.loot_tag, "Recovered Item: ");
    EXPECT_EQ(info.loot_title, c.title);
    EXPECT_EQ(info.loot_sprite, c.sprite);
    EXPECT_EQ(info.loot_xscale, 3);
    EXPECT_EQ(info.loot_yscale, 3);
    // Only a part is searched for, so wording around it may change; titles, by contrast, must
    // match to the last space and line break.
    EXPECT_NE(info.loot_desc.find(c.desc_part), std::string::npos) << info.loot_desc;
    EXPECT_EQ(info.loot_sound, c.sound);
  }
  // The repair kit line ends on the count; the cash line is two sentences.
  const std::string kits = get_lootinfo(5, 3).loot_desc;
  EXPECT_EQ(kits.substr(kits.size() - std::string("Recieved 3 Repair Kits.").size()), "Recieved 3 Repair Kits.");
}

TEST_F(MissionsLoot, RevealOfADogOrSledShowsItsCatalogueRow) {
  // A dog drawn at its own size: pick one whose scales are not 1.
  int dog_id = 1;
  // Length and width must also differ from each other, or a reveal that swapped the two scales
  // would still pass. The last matching dog is kept.
  for (int id = 1; id <= totaldogs; ++id)
    if (get_dog(id).dog_length != 1.0 && get_dog(id).dog_width != get_dog(id).dog_length) dog_id = id;
  const dog_record& dog = get_dog(dog_id);
  const loot_info dog_info = get_lootinfo(1, dog_id);
  EXPECT_EQ(dog_info.loot_tag, "Recovered Item: ");
  EXPECT_EQ(dog_info.loot_title, "\nDog!\n " + dog.dog_name);
  EXPECT_EQ(dog_info.loot_sprite, dog.dog_sprite);
  // Length scales the sprite across and width scales it down the screen, each times the common
  // reveal factor of 3. A length of 1.2 would give 3.6.
  EXPECT_DOUBLE_EQ(dog_info.loot_xscale, dog.dog_length * 3);
  EXPECT_DOUBLE_EQ(dog_info.loot_yscale, dog.dog_width * 3);
  EXPECT_EQ(dog_info.loot_desc, dog.dog_desc);
  EXPECT_EQ(dog_info.loot_sound, "reveal_dog");

  const sled_record& sled = get_sled(104);
  const loot_info sled_info = get_lootinfo(2, 104);
  EXPECT_EQ(sled_info.loot_title, "SLED!\n " + sled.sled_name);
  EXPECT_EQ(sled_info.loot_sprite, sled.sled_sprite);
  EXPECT_EQ(sled_info.loot_xscale, 3);
  EXPECT_EQ(sled_info.loot_desc, sled.sled_desc);
  EXPECT_EQ(sled_info.loot_sound, "reveal_sled");

  // 0 and 6 lie just outside the kinds 1 to 5 and must give empty fields, even with a value that a
  // real kind could carry.
  for (int type : {0, 6}) {
    const loot_info none = get_lootinfo(type, 5);
    EXPECT_EQ(none.loot_tag, "");
    EXPECT_EQ(none.loot_title, "");
    EXPECT_EQ(none.loot_sprite, "");
    EXPECT_EQ(none.loot_sound, "");
  }
}

TEST_F(MissionsLoot, ADogAlreadyOwnedIsAddedAgain) {
  global.dog_lead_id = 12;
  // Place 1 is empty between two dogs, so the first grant must fill the gap and leave the size at
  // 3. The second finds no gap and must append, making the size 4.
  global.dogyard_array = {{12, 0}, {0, 0}, {30, 0}};
  global.dogyard_size = 3;
  calc_specialloot(1, 12);
  ASSERT_EQ(global.dogyard_size, 3);
  EXPECT_EQ(global.dogyard_array[1].dog_id, 12);  // the first empty place
  calc_specialloot(1, 12);
  ASSERT_EQ(global.dogyard_size, 4);
  EXPECT_EQ(global.dogyard_array[3].dog_id, 12);

  // Written at once: reading the file back gives the three copies.
  global = game_state{};
  io_import_dogs();
  EXPECT_EQ(global.dog_lead_id, 12);
  int copies = 0;
  // Counts places in the yard: 0, 1 and 3 hold dog 12. The lead dog has the same id but is kept in
  // its own field and is not counted.
  for (int place = 0; place < global.dogyard_size; ++place) copies += global.dogyard_array[place].dog_id == 12;
  EXPECT_EQ(copies, 3);
}

TEST_F(MissionsLoot, ASledAlreadyOwnedIsAddedAgain) {
  global.sledyard_array = {7};
  global.sledyard_size = 1;
  calc_specialloot(2, 7);
  calc_specialloot(2, 101);
  global.sledyard_array.clear();
  // The size is kept apart from the array, so both are emptied; the three sleds found afterwards
  // then have to come from the file.
  global.sledyard_size = 0;
  io_import_sleds();
  ASSERT_EQ(global.sledyard_size, 3);
  EXPECT_EQ(global.sledyard_array[0], 7);
  EXPECT_EQ(global.sledyard_array[1], 7);
  EXPECT_EQ(global.sledyard_array[2], 101);
}

TEST_F(MissionsLoot, FoodCashAndKitsAreSavedAtOnce) {
  global.food_player_max = 65;
  global.food_player = 65;
  calc_specialloot(3, 25);
  EXPECT_EQ(global.food_player, 90);  // past the maximum; the camp trims it later
  global.money_player = 100.5;
  calc_specialloot(4, 1300);
  global.repairkits_player = 1;
  calc_specialloot(5, 3);

  // Wipes the values from memory, so the sums below can only come from the files: 65 + 25 = 90
  // food, 1 + 3 = 4 kits and 100.5 + 1300 = 1400.5 money. Food and kits on one side and money on
  // the other need separate imports.
  global = game_state{};
  io_import_player();
  io_import_money();
  EXPECT_EQ(global.food_player, 90);
  EXPECT_EQ(global.repairkits_player, 4);
  EXPECT_DOUBLE_EQ(global.money_player, 1400.5);
}

TEST_F(MissionsLoot, NothingIsGrantedForNoLoot) {
  for (const auto& [type, value] : std::map<int, int>{{0, 5}, {6, 5}, {1, 0}, {1, 150}, {2, 0}, {2, 50}}) {
    calc_specialloot(type, value);
    EXPECT_EQ(global.dogyard_size, 0) << type << " " << value;
    EXPECT_EQ(global.sledyard_size, 0) << type << " " << value;
  }
  // A grant that adds nothing must not write a save either, so none of these files may have come
  // into being.
  for (const char* file : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"}) EXPECT_FALSE(files.has(file)) << file;
}

}  // namespace
