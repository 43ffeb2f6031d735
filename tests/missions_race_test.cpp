// The race calendar, the field of rivals and the placings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "catalogue/racers.h"
#include "catalogue/villages.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "missions/camp_opening.h"
#include "missions/missions_dump.h"
#include "missions/race_calendar.h"
#include "missions/race_results.h"
#include "missions_support.h"
#include "platform/loop/rng.h"

namespace {

using missions_test::date;

// The base fixture starts the clock on Tuesday 8 March 2022, a day without a race, clears raceday
// and race_participants and seeds the generator with 7. A test that needs a race must therefore
// move the clock with set_today before opening the board, or hand a date straight to
// generate_race.
class MissionsRace : public missions_test::fixture {
 protected:
  // The rivals in the order they were drawn: the list holds them reversed.
  static std::vector<int> drawing_order() {
    std::vector<int> order;
    // With three rivals this reads indices 2, 1, 0, so the rival drawn first comes out first.
    // Entries past race_participants are not read.
    for (int k = 1; k <= race_participants; ++k) order.push_back(global.race_participant_array[race_participants - k]);
    return order;
  }
};

struct calendar_case {
  platform::DateTime day;
  int weekday;        // checked, so a wrong date in the table shows at once
  const char* title;  // the race offered, "" for none
  // Smallest and largest field size, both inclusive; both are 0 on a day without a race.
  int field_low;
  int field_high;
};

TEST_F(MissionsRace, RaceOfferedPerDate) {
  const calendar_case cases[] = {
      {date(2022, 1, 15), 6, "Kuskokwim 300", 10, 15},
      {date(2022, 1, 16), 0, "", 0, 0},
      {date(2019, 1, 4), 5, "", 0, 0},
      {date(2020, 1, 4), 6, "Tippy Top Ghost Race", 3, 5},
      {date(2021, 7, 24), 6, "Launch Day Race", 15, 24},
      {date(2024, 10, 7), 1, "Indigenous People's Day Race", 8, 10},
      {date(2024, 10, 14), 1, "Indigenous People's Day Race", 8, 10},
      {date(2024, 10, 8), 2, "", 0, 0},
      {date(2024, 10, 21), 1, "", 0, 0},
      {date(2022, 12, 25), 0, "Holiday Race", 8, 18},
      {date(2023, 10, 31), 2, "Haunted Race", 4, 10},
      {date(2023, 5, 1), 1, "International Workers Day Race", 8, 10},
      {date(2023, 2, 14), 2, "Valentines Day", 3, 5},
      {date(2022, 3, 12), 6, "Weekly Race", 3, 5},
      {date(2022, 3, 8), 2, "", 0, 0},
  };
  for (const calendar_case& c : cases) {
    SCOPED_TRACE(platform::format_date_time(c.day));
    ASSERT_EQ(c.day.weekday(), c.weekday);
    // The clock must be set first, because check_holiday without an argument and camp_open_board
    // are given no date of their own.
    set_today(c.day);
    const bool race = c.title[0] != '\0';
    EXPECT_EQ(check_holiday(), race ? 1 : 0);

    std::set<int> fields;
    // The field size varies with the seed, so many openings are needed to meet both ends of the
    // range: 24 July 2021 alone has ten possible sizes, 15 to 24.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      platform::rng().seed(seed);
      camp_open_board();
      EXPECT_EQ(raceday, race ? 1 : 0);
      EXPECT_EQ(global.mission_array[5].mission_title, c.title);
      EXPECT_EQ(global.mission_array[5].mission_type, race ? "race" : "");
      fields.insert(race_participants);
      // Without a race the size is 0 whatever the seed, so one opening is enough.
      if (!race) break;
    }
    // The set is sorted, so its first and last entries are the smallest and largest size met.
    // Equality demands that both limits are really reached, not merely respected.
    EXPECT_EQ(*fields.begin(), c.field_low);
    EXPECT_EQ(*fields.rbegin(), c.field_high);
  }
}

TEST_F(MissionsRace, RaceRecordsFollowTheCalendar) {
  struct record_case {
    platform::DateTime day;
    const char* key;
    double difficulty, distance, pot;
    int food;
    double fee;
    int sled;
  };
  const record_case cases[] = {
      {date(2022, 12, 25), "christmas race", 1.2, 300000, 10000, 25, 3000, 100},
      {date(2021, 7, 24), "launch day race", 1.2, 200000, 12000, 15, 500, 104},
      {date(2023, 10, 31), "halloween race", 1.2, 333000, 18000, 30, 3210, 101},
      {date(2020, 1, 4), "tippytop ghost race", 1.2, 250000, 18000, 30, 3210, 7},
      {date(2023, 2, 14), "valentines race", 1.2, 100000, 10000, 25, 2000, 102},
      {date(2023, 5, 1), "labour day race", 1.2, 200000, 18000, 35, 0, 103},
      {date(2024, 10, 7), "indigenous peoples day race", 1.2, 200000, 18000, 35, 0, 2},
      {date(2022, 1, 15), "k300 race", 1.2, 480000, 19000, 25, 0, 105},
  };
  for (const record_case& c : cases) {
    SCOPED_TRACE(c.key);
    global.mission_array[5].mission_cargoreward = 50;  // left from before: must go
    // The date goes in as an argument, so the clock can stay on 8 March 2022 throughout this
    // table.
    generate_race(5, c.day);
    const mission_record& race = global.mission_array[5];
    EXPECT_EQ(race.mission_location, c.key);
    EXPECT_EQ(race.mission_difficulty, c.difficulty);
    EXPECT_EQ(race.mission_type, "race");
    EXPECT_EQ(race.mission_distance, c.distance);
    EXPECT_EQ(race.mission_reward, c.pot);
    EXPECT_EQ(race.mission_cargoreward, 0);
    EXPECT_EQ(race.mission_food, c.food);
    EXPECT_EQ(race.mission_entryfee, c.fee);
    EXPECT_EQ(race.villagesprite, get_villagegraphic(c.key));
    // The line above would also pass if both sides were the default picture, so this one makes
    // sure the key has a picture of its own.
    EXPECT_NE(race.villagesprite, "village_default");
    EXPECT_EQ(race.mission_loot, 2);
    // The prize value is read together with the prize type: these races all carry type 2, and the
    // table's sled column holds the value expected with it.
    EXPECT_EQ(race.mission_lootval, c.sled);
    EXPECT_EQ(race.mission_night, 2);
    EXPECT_EQ(race.mission_snow, 0);
  }
}

TEST_F(MissionsRace, WeeklyPotAndPrizeAreDrawn) {
  std::set<int> prize_types;
  // Both start outside the expected 3000 to 5000, on the wrong side, so the first pot replaces
  // them both.
  double pot_low = 1e9, pot_high = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    platform::rng().seed(seed);
    generate_race(5, date(2022, 3, 12));
    const mission_record& race = global.mission_array[5];
    EXPECT_EQ(race.mission_title, "Weekly Race");
    EXPECT_EQ(race.mission_location, "weekly race");
    EXPECT_EQ(race.mission_difficulty, 1.1);
    EXPECT_EQ(race.mission_distance, 100000);
    EXPECT_EQ(race.mission_food, 25);
    EXPECT_EQ(race.mission_entryfee, 500);
    // A pot equal to its own floor is a whole number.
    EXPECT_EQ(race.mission_reward, std::floor(race.mission_reward));
    pot_low = std::min(pot_low, race.mission_reward);
    pot_high = std::max(pot_high, race.mission_reward);
    prize_types.insert(race.mission_loot);
    // The allowed prize value depends on the prize type: 2 to 22 for type 2, 1 to 81 for type 1
    // and 10 to 25 for type 3.
    if (race.mission_loot == 2) {
      EXPECT_TRUE(race.mission_lootval >= 2 && race.mission_lootval <= 22);
    }
    if (race.mission_loot == 1) {
      EXPECT_TRUE(race.mission_lootval >= 1 && race.mission_lootval <= 81);
    }
    if (race.mission_loot == 3) {
      EXPECT_TRUE(race.mission_lootval >= 10 && race.mission_lootval <= 25);
    }
  }
  EXPECT_GE(pot_low, 3000);
  EXPECT_LE(pot_high, 5000);
  // The bounds above would also accept a pot fixed at 4000. These two checks ask for draws within
  // 100 of either end, which shows that the pot spreads over the whole range.
  EXPECT_LT(pot_low, 3100);
  EXPECT_GT(pot_high, 4900);
  EXPECT_EQ(prize_types, (std::set<int>{1, 2, 3}));
}

TEST_F(MissionsRace, DeveloperModeRacesEveryDayButHolidaysStillWin) {
  global.dev_mode = 1;
  // Neither this date nor the next one offers a race in the ordinary calendar, as
  // RaceOfferedPerDate shows, so the 1 comes from developer mode.
  EXPECT_EQ(check_holiday(date(2022, 3, 8)), 1);
  EXPECT_EQ(check_holiday(date(2019, 1, 4)), 1);
  generate_race(5, date(2022, 3, 8));
  EXPECT_EQ(global.mission_array[5].mission_title, "Weekly Race");
  generate_race(5, date(2019, 1, 4));  // a Friday: its race only shows in developer mode
  EXPECT_EQ(global.mission_array[5].mission_title, "Tippy Top Ghost Race");
}

TEST_F(MissionsRace, NoRuleClearsTheSlot) {
  // Title and field size are filled in beforehand, since an empty slot could not show whether
  // generate_race clears anything.
  global.mission_array[5].mission_title = "Weekly Race";
  race_participants = 4;
  generate_race(5, date(2022, 3, 8));
  EXPECT_EQ(global.mission_array[5].mission_title, "");
  EXPECT_EQ(race_participants, 0);
}

TEST_F(MissionsRace, SameRivalsInTheSameOrderAllDay) {
  // The field is drawn with the seed 2022 + 7 + 24 = 2053 on 24 July 2022.
  init_racername();
  platform::rng().seed(2053);
  std::vector<int> expected;
  // Twenty-four names cover the largest field this race can have, so a smaller field can be
  // compared with the front part of the list.
  for (int i = 0; i < 24; ++i) expected.push_back(select_racername());

  std::set<int> sizes;
  for (int opening = 0; opening < 12; ++opening) {
    set_today(date(2022, 7, 24, 7 + opening));
    platform::rng().random_int(0, opening);  // other draws in between change nothing
    camp_open_board();
    ASSERT_EQ(raceday, 1);
    sizes.insert(race_participants);
    const std::vector<int> order = drawing_order();
    // Only the length may differ between openings: a field of 17 must equal the first 17 expected
    // names, in the same order.
    EXPECT_EQ(order, std::vector<int>(expected.begin(), expected.begin() + race_participants));
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size()) << "a rival twice in one field";
  }
  EXPECT_GT(sizes.size(), 1u) << "the field size is drawn with the ordinary generator";
}

TEST_F(MissionsRace, GeneratorIsReseededAfterTheField) {
  // The fixed seed makes the reseeding predictable. The fixture's destructor takes it off again,
  // so it does not reach later tests.
  platform::rng().set_fixed_seed(424242);
  generate_race(5, date(2022, 3, 12));
  platform::Rng expected;
  expected.seed(424242);
  // This holds only if generate_race draws nothing after reseeding; a single further draw would
  // put the shared generator one step ahead of the fresh one.
  EXPECT_EQ(platform::rng().next_u64(), expected.next_u64());
}

TEST_F(MissionsRace, PlacingThresholds) {
  struct placing_case {
    int durability, hits, place;
  };
  // The cases pin the limits by hits as a share of durability: up to 0.4 wins, 0.5 to 0.7 is
  // second, 0.8 and above is third. With durability 10, 4 hits win, 5 and 7 give second and 8
  // gives third; 15 hits, more than the maximum, are still third.
  const placing_case cases[] = {{10, 0, 1}, {10, 4, 1}, {10, 5, 2}, {10, 7, 2}, {10, 8, 3},
                                {10, 15, 3}, {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {3, 0, 1}};
  for (const placing_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D " << c.durability << " hits " << c.hits);
    // Four distinct rivals, racer ids 3, 9, 14 and 20.
    race_participants = 4;
    global.race_participant_array = {};
    global.race_participant_array[0] = 3;
    global.race_participant_array[1] = 9;
    global.race_participant_array[2] = 14;
    global.race_participant_array[3] = 20;
    global.durability_player_max = c.durability;

    platform::rng().seed(static_cast<std::uint64_t>(c.hits * 31 + c.durability));
    // A second generator with the same seed foretells the two rivals resolve_race will draw. For
    // durability 10 and 4 hits both start from 4 × 31 + 10 = 134. The replay works only while
    // resolve_race makes these two draws first, in this order and over the same range 0 to 3. Both
    // may land on the same rival.
    platform::Rng replay;
    replay.seed(static_cast<std::uint64_t>(c.hits * 31 + c.durability));
    const std::string first = racer_array[global.race_participant_array[replay.random_int(0, 3)]].racer_name;
    const std::string second = racer_array[global.race_participant_array[replay.random_int(0, 3)]].racer_name;

    ASSERT_EQ(resolve_race(c.hits), c.place);
    const auto& podium = global.placing_array;
    EXPECT_EQ(podium[c.place], "You");
    if (c.place == 1) {
      // When the player wins, the rivals stand in reverse: the second one drawn takes second place
      // and the first one drawn takes third. In the other two cases they fill the free places in
      // drawing order.
      EXPECT_EQ((std::vector<std::string>{podium[2], podium[3]}), (std::vector{second, first}));
    }
    if (c.place == 2) {
      EXPECT_EQ((std::vector<std::string>{podium[1], podium[3]}), (std::vector{first, second}));
    }
    if (c.place == 3) {
      EXPECT_EQ((std::vector<std::string>{podium[1], podium[2]}), (std::vector{first, second}));
    }
  }
}

TEST_F(MissionsRace, OneRivalMayStandTwice) {
  race_participants = 1;
  global.race_participant_array[0] = 5;
  global.durability_player_max = 10;
  // Nine hits of 10 give third place, which leaves two places for rivals, and both draws can only
  // find the one listed.
  resolve_race(9);
  EXPECT_EQ(global.placing_array[1], racer_array[5].racer_name);
  EXPECT_EQ(global.placing_array[2], racer_array[5].racer_name);
  EXPECT_EQ(global.placing_array[3], "You");
}

TEST_F(MissionsRace, PodiumNamesComeFromTheListedField) {
  set_today(date(2021, 7, 24));
  camp_open_board();
  std::set<std::string> listed;
  // Only the first race_participants entries belong to today's field, so the loop stops there.
  for (int i = 0; i < race_participants; ++i) listed.insert(racer_array[global.race_participant_array[i]].racer_name);
  global.durability_player_max = 9;
  // Hits from 0 to beyond the durability of 9 take the player from first place down to third, so
  // rivals are checked in different places.
  for (int hits = 0; hits < 12; ++hits) {
    resolve_race(hits);
    for (int place = 1; place <= 3; ++place) {
      if (global.placing_array[place] != "You") {
        EXPECT_EQ(listed.count(global.placing_array[place]), 1u);
      }
    }
  }
}

TEST_F(MissionsRace, ResolvingCountsTheRaceAndSavesThePlayer) {
  race_participants = 3;
  global.race_placed = 4;
  global.durability_player_max = 10;
  global.food_player = 33;
  resolve_race(9);  // third place counts all the same
  EXPECT_EQ(global.race_placed, 5);
  // The values in memory are wiped so that the import can only bring back what resolve_race itself
  // wrote to the file.
  global.race_placed = 0;
  global.food_player = 0;
  io_import_player();
  EXPECT_EQ(global.race_placed, 5);
  EXPECT_EQ(global.food_player, 33);
}

TEST_F(MissionsRace, OneRacePerRunOfRaceDays) {
  // Saturday 24 December 2022: the weekly race is entered.
  set_today(date(2022, 12, 24));
  camp_open_board();
  ASSERT_EQ(raceday, 1);
  EXPECT_EQ(global.mission_array[5].mission_title, "Weekly Race");
  global.raced_player = 1;  // as entering the race does
  // camp_open_board reads the player from the file, so a mark set only in memory would be lost at
  // the next opening.
  io_export_player();

  // Sunday 25 December is a race day, but this run of race days is used up.
  set_today(date(2022, 12, 25));
  camp_open_board();
  EXPECT_EQ(raceday, 0);
  EXPECT_EQ(global.raced_player, 1);
  EXPECT_EQ(global.mission_array[5].mission_title, "");
  EXPECT_EQ(race_participants, 0);

  // Monday clears the mark, in the file too.
  set_today(date(2022, 12, 26));
  camp_open_board();
  EXPECT_EQ(raceday, 0);
  EXPECT_EQ(global.raced_player, 0);
  // Setting the mark again in memory shows that the 0 after the import comes from the file.
  global.raced_player = 1;
  io_import_player();
  EXPECT_EQ(global.raced_player, 0);
}

TEST_F(MissionsRace, OpeningReadsThePlayerAndBuildsAFreshBoard) {
  global.level_player = 6;
  global.food_player = 41;
  io_export_player();
  // These values are spoilt only after the export, so finding 6 and 41 again proves that the
  // opening read the file.
  global.level_player = 1;
  global.food_player = 0;
  global.food_player_max = 0;
  global.mission_selected = 2;
  global.sledyard_array = {9, 4};
  global.sledyard_size = 2;
  racer_array[3].racer_taken = 1;

  camp_open_board();
  EXPECT_EQ(global.level_player, 6);
  EXPECT_EQ(global.food_player, 41);
  EXPECT_EQ(global.food_player_max, 90);
  EXPECT_EQ(global.sledyard_size, 0);  // no sled file: the yard reads empty
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_EQ(racer_array[3].racer_taken, 0);
  std::vector<std::string> titles;
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(global.mission_array[slot].mission_type, "delivery");
    // Title and reward together serve as a fingerprint of a slot, since two deliveries may share a
    // title.
    titles.push_back(global.mission_array[slot].mission_title + std::to_string(global.mission_array[slot].mission_reward));
  }
  camp_open_board();
  std::vector<std::string> again;
  for (int slot = 0; slot < 5; ++slot)
    again.push_back(global.mission_array[slot].mission_title + std::to_string(global.mission_array[slot].mission_reward));
  // One differing slot is enough. The boards would match if the opening restarted the generator
  // from the same seed.
  EXPECT_NE(titles, again);
}

TEST_F(MissionsRace, DumpHoldsTheDaysRaceValues) {
  set_today(date(2021, 7, 24));
  camp_open_board();
  nlohmann::json dump;
  dump_missions(dump);
  EXPECT_EQ(dump["raceday"], 1);
  EXPECT_EQ(dump["race_participants"], race_participants);
  // The launch day field has at least 15 rivals, so the comparison above cannot pass merely
  // because both sides are 0.
  EXPECT_GE(race_participants, 15);
}

}  // namespace
