// Team stats from the five harness places and the sled, and the symbols and
// words with which the camp shows a single modifier.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "catalogue/dog_catalogue.h"
#include "core/game_state.h"
#include "team/stat_words.h"
#include "team/team_stats.h"
#include "test_support.h"

namespace {

// Rows 1 to 5 are overwritten with dogs made for the case; the catalogue is
// rebuilt afterwards.
class TeamStats : public test_support::state_test {
 protected:
  ~TeamStats() override { init_dogs(); }

  static void make_dog(int row, int speed, int agility, int durability, int intelligence) {
    dog_record dog;
    dog.dog_name = "Test Dog";
    dog.dog_speedmod = speed;
    dog.dog_agilitymod = agility;
    dog.dog_durabilitymod = durability;
    dog.dog_int = intelligence;
    encode_dog(row, dog);
  }
  // Lead, left swing, right swing, left wheel, right wheel.
  static void set_team(const std::array<int, 5>& ids) {
    global.dog_lead_id = ids[0];
    global.dog_swing1_id = ids[1];
    global.dog_swing2_id = ids[2];
    global.dog_wheel1_id = ids[3];
    global.dog_wheel2_id = ids[4];
  }
};

TEST_F(TeamStats, EmptyTeamOnTheBasicSled) {
  set_team({0, 0, 0, 0, 0});
  global.sled_player = 1;
  EXPECT_DOUBLE_EQ(calc_dogspeed(), 0);
  EXPECT_DOUBLE_EQ(calc_dogagility(), 5);  // raised to its floor
  EXPECT_EQ(calc_dogdurability(), 4);
  EXPECT_DOUBLE_EQ(calc_dogintel(), 0);
}

TEST_F(TeamStats, EachPlaceWeighsItsDogByStat) {
  // One dog alone in each place: speed 2, agility 10 (clear of the floor),
  // durability 2, intelligence 2.
  make_dog(1, 2, 10, 2, 2);
  struct place_case {
    const char* place;
    std::array<int, 5> team;
    double speed, agility;
    int durability;
    double intel;
  };
  const place_case cases[] = {
      {"lead", {1, 0, 0, 0, 0}, 1.8, 13, 6, 2},
      {"left swing", {0, 1, 0, 0, 0}, 2.0, 15, 6, 1},
      {"right swing", {0, 0, 1, 0, 0}, 2.0, 15, 6, 1},
      {"left wheel", {0, 0, 0, 1, 0}, 2.2, 9, 6, 0},
      {"right wheel", {0, 0, 0, 0, 1}, 3.0, 9, 6, 0},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.place);
    set_team(c.team);
    EXPECT_DOUBLE_EQ(calc_dogspeed(), c.speed);
    EXPECT_DOUBLE_EQ(calc_dogagility(), c.agility);
    EXPECT_EQ(calc_dogdurability(), c.durability);
    EXPECT_DOUBLE_EQ(calc_dogintel(), c.intel);
  }
}

TEST_F(TeamStats, TheSledAddsItsOwnModifiers) {
  make_dog(1, 1, 2, 1, 1);
  set_team({1, 1, 1, 1, 1});
  // Sled 4, "Sprinter Sled": speed +2, durability -1, agility +1.
  global.sled_player = 4;
  EXPECT_DOUBLE_EQ(calc_dogspeed(), 0.9 + 1.0 + 1.0 + 1.1 + 1.5 + 2);
  EXPECT_DOUBLE_EQ(calc_dogagility(), 2 * (1.3 + 1.5 + 1.5 + 0.9 + 0.9) + 1);
  EXPECT_EQ(calc_dogdurability(), 5 + 4 - 1);
  // The sled has no intelligence of its own.
  EXPECT_DOUBLE_EQ(calc_dogintel(), 2);
}

TEST_F(TeamStats, SpeedAndIntelligenceHaveNoBounds) {
  make_dog(1, -2, 0, 0, -2);
  set_team({1, 1, 1, 1, 1});
  global.sled_player = 12;  // "Paleo Sled", speed -2
  EXPECT_DOUBLE_EQ(calc_dogspeed(), -2 * (0.9 + 1.0 + 1.0 + 1.1 + 1.5) - 2);
  EXPECT_DOUBLE_EQ(calc_dogintel(), -4);

  // The catalogue's own dogs: "Samson" (intelligence -2) leads two swing dogs
  // "Clyde" (+1 each); "Iggy" (+3) at a wheel does not count.
  init_dogs();
  set_team({14, 1, 1, 34, 34});
  EXPECT_DOUBLE_EQ(calc_dogintel(), -1);
}

TEST_F(TeamStats, DurabilityStaysFromOneToFifteen) {
  struct durability_case {
    std::array<int, 5> per_dog;
    int sled;
    int expected;
  };
  // Sled 1 adds 0, sled 17 ("Ancient Sled") +3, sled 15 ("Busted Sled") -1.
  const durability_case cases[] = {
      {{4, 4, 4, 4, 4}, 1, 15},       // 20 + 4
      {{3, 3, 3, 2, 0}, 1, 15},       // 11 + 4, the top exactly
      {{3, 3, 3, 0, 0}, 17, 15},      // 12 + 4
      {{2, 2, 2, 2, 2}, 1, 14},       // 10 + 4
      {{-1, -1, -1, 0, 0}, 1, 1},     // -3 + 4, the bottom exactly
      {{-1, -1, -1, -1, 0}, 1, 1},    // -4 + 4
      {{-2, -2, -2, -2, -2}, 1, 1},   // -10 + 4
      {{-2, -2, -2, -2, -2}, 15, 1},  // -11 + 4
  };
  for (const durability_case& c : cases) {
    for (int place = 0; place < 5; ++place) make_dog(place + 1, 0, 0, c.per_dog[place], 0);
    set_team({1, 2, 3, 4, 5});
    global.sled_player = c.sled;
    EXPECT_EQ(calc_dogdurability(), c.expected) << "first dog " << c.per_dog[0] << ", sled " << c.sled;
  }
}

TEST_F(TeamStats, AgilityHasAFloorOfFive) {
  make_dog(1, 0, 1, 0, 0);
  make_dog(2, 0, 2, 0, 0);
  global.sled_player = 1;

  set_team({0, 2, 0, 0, 0});  // 3
  EXPECT_DOUBLE_EQ(calc_dogagility(), 5);
  set_team({1, 2, 2, 0, 0});  // 1.3 + 3 + 3
  EXPECT_NEAR(calc_dogagility(), 7.3, 1e-12);
  // A floor, not a shift: just above it the sum shows unchanged.
  set_team({1, 2, 0, 1, 1});  // 1.3 + 3 + 0.9 + 0.9
  EXPECT_NEAR(calc_dogagility(), 6.1, 1e-12);
}

TEST_F(TeamStats, AChangeOfTeamShowsAtOnce) {
  make_dog(1, 2, 0, 0, 0);
  set_team({1, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(calc_dogspeed(), 1.8);
  global.dog_lead_id = 0;
  global.dog_wheel2_id = 1;
  EXPECT_DOUBLE_EQ(calc_dogspeed(), 3.0);
}

TEST_F(TeamStats, IdsWithoutARowCountAsNoDog) {
  set_team({82, 223, 500, -1, 0});
  global.sled_player = 1;
  EXPECT_DOUBLE_EQ(calc_dogspeed(), 0);
  EXPECT_EQ(calc_dogdurability(), 4);
}

TEST(TeamStatWords, ObscureSymbols) {
  struct symbol_case {
    double modifier;
    const char* expected;
  };
  const symbol_case cases[] = {
      {0, "~"}, {1, "+"}, {2, "++"}, {3, "+++"}, {0.5, "+"}, {2.1, "+++"},
      {-1, "-"}, {-2, "--"}, {-0.2, "-"}, {-2.5, "---"},
  };
  for (const symbol_case& c : cases) EXPECT_EQ(calc_obscure(c.modifier), c.expected) << c.modifier;
}

TEST(TeamStatWords, EveryRowOfEveryStat) {
  struct word_case {
    double modifier;
    const char* speed;
    const char* agility;
    const char* durability;
    const char* intel;
  };
  const word_case cases[] = {
      {3, "Exceedingly Fast(3)", "Exceedingly Quick(3)", "Exceedingly Dependable(3)", "Exceedingly Smart(3)"},
      {2.5, "Exceedingly Fast(2.50)", "Exceedingly Quick(2.50)", "Exceedingly Dependable(2.50)",
       "Exceedingly Smart(2.50)"},
      {2, "Very Fast", "Very Quick", "Very Dependable", "Very Smart"},
      {1, "Fast", "Quick", "Dependable", "Smart"},
      {0, "Average", "Average", "Average", "Average"},
      {-1, "Slow", "Sluggish", "Unreliable", "Dumb"},
      {-2, "Very Slow", "Very Sluggish", "Very Unreliable", "Very Dumb"},
      {-3, "Exceedingly Slow(-3)", "Exceedingly Sluggish(-3)", "Exceedingly Unreliable(-3)",
       "Exceedingly Dumb (-3)"},
      // Fractions between the whole rows have no word.
      {1.5, "", "", "", ""},
      {0.5, "", "", "", ""},
      {-0.5, "", "", "", ""},
      {-1.9, "", "", "", ""},
  };
  for (const word_case& c : cases) {
    SCOPED_TRACE(c.modifier);
    EXPECT_EQ(calc_speedstring(c.modifier), c.speed);
    EXPECT_EQ(calc_agilitystring(c.modifier), c.agility);
    EXPECT_EQ(calc_durabilitystring(c.modifier), c.durability);
    EXPECT_EQ(calc_intelstring(c.modifier), c.intel);
  }
}

}  // namespace
