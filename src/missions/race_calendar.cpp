#include "missions/race_calendar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/race_keys.h"
#include "catalogue/racers.h"
#include "catalogue/villages.h"
#include "core/game_state.h"
#include "missions/loot.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

int raceday = 0;
int race_participants = 0;

namespace {

constexpr int saturday = 6;
constexpr int monday = 1;

platform::DateTime local_today() {
  const platform::Clock* clock = platform::services().clock;
  return clock ? clock->local_now() : platform::DateTime{};
}

bool on(const platform::DateTime& today, int month, int day) { return today.month == month && today.day == day; }

bool weekly(const platform::DateTime& today) { return today.weekday() == saturday || global.dev_mode == 1; }
bool christmas(const platform::DateTime& today) { return on(today, 12, 25); }
bool launch_day(const platform::DateTime& today) { return on(today, 7, 24); }
bool halloween(const platform::DateTime& today) { return on(today, 10, 31); }
bool tippytop_ghost(const platform::DateTime& today) { return on(today, 1, 4); }
bool valentines(const platform::DateTime& today) { return on(today, 2, 14); }
bool labour_day(const platform::DateTime& today) { return on(today, 5, 1); }
// The second Monday of October always falls from the 8th to the 14th; the
// window starts at the 7th, so an October whose 7th is a Monday races twice.
bool indigenous_peoples_day(const platform::DateTime& today) {
  return today.month == 10 && today.day >= 7 && today.day <= 14 && today.weekday() == monday;
}
bool k300(const platform::DateTime& today) { return on(today, 1, 15); }

struct race_rule {
  bool (*holds)(const platform::DateTime&);
  std::string_view title;
  std::string_view key;
  double difficulty;
  double distance;  // run units
  int pot_low;      // dollars; the weekly pot is drawn, the others fixed
  int pot_high;
  int food;
  double entryfee;  // dollars
  int prize_sled;   // event or regular sled id; 0 draws the weekly prize
  int field_low;    // rivals
  int field_high;
};

// In the order they are applied: a later rule that holds replaces an
// earlier one, so a holiday on a Saturday replaces the weekly race.
constexpr std::array<race_rule, 9> race_rules = {{
    {weekly, "Weekly Race", race_key_weekly, 1.1, 100000, 3000, 5000, 25, 500, 0, 3, 5},
    {christmas, "Holiday Race", race_key_christmas, 1.2, 300000, 10000, 10000, 25, 3000, 100, 8, 18},
    {launch_day, "Launch Day Race", race_key_launch_day, 1.2, 200000, 12000, 12000, 15, 500, 104, 15, 24},
    {halloween, "Haunted Race", race_key_halloween, 1.2, 333000, 18000, 18000, 30, 3210, 101, 4, 10},
    {tippytop_ghost, "Tippy Top Ghost Race", race_key_tippytop_ghost, 1.2, 250000, 18000, 18000, 30, 3210, 7, 3, 5},
    {valentines, "Valentines Day", race_key_valentines, 1.2, 100000, 10000, 10000, 25, 2000, 102, 3, 5},
    {labour_day, "International Workers Day Race", race_key_labour_day, 1.2, 200000, 18000, 18000, 35, 0, 103, 8,
     10},
    {indigenous_peoples_day, "Indigenous People's Day Race", race_key_indigenous_peoples_day, 1.2, 200000, 18000,
     18000, 35, 0, 2, 8, 10},
    {k300, "Kuskokwim 300", race_key_k300, 1.2, 480000, 19000, 19000, 25, 0, 105, 10, 15},
}};

// Overwrites the whole record from the rule and returns the drawn field size.
int apply_rule(const race_rule& rule, mission_record& race) {
  platform::Rng& generator = platform::rng();
  race = mission_record{};
  race.mission_title = rule.title;
  race.mission_location = rule.key;
  race.mission_difficulty = rule.difficulty;
  race.mission_type = "race";
  race.mission_distance = rule.distance;
  race.mission_reward =
      rule.pot_low == rule.pot_high ? rule.pot_low : static_cast<double>(generator.random_int(rule.pot_low, rule.pot_high));
  race.mission_cargoreward = 0;
  race.mission_food = rule.food;
  race.mission_entryfee = rule.entryfee;
  race.villagesprite = get_villagegraphic(rule.key);
  if (rule.prize_sled == 0) {
    race.mission_loot = set_lootdrop(generator.choose({loot_dog, loot_sled, loot_food}), race.mission_lootval);
  } else {
    race.mission_loot = loot_sled;
    race.mission_lootval = rule.prize_sled;
  }
  race.mission_night = 2;  // a day-night cycle
  race.mission_snow = 0;
  return static_cast<int>(generator.random_int(rule.field_low, rule.field_high));
}

// Draws `field` rivals from the date seed; the k-th drawn takes position
// field - k, so the list runs in the reverse of the drawing order.
void draw_field(int field, const platform::DateTime& today) {
  if (racer_array.empty()) init_racername();
  // Every taken flag clear, as the camp leaves them when it opens, so the
  // same day always gives the same field and 24 rivals can always be found.
  for (racer_record& racer : racer_array) racer.racer_taken = 0;
  field = std::clamp(field, 0, std::min(race_participants_max, static_cast<int>(racer_array.size())));

  global.race_participant_array.fill(0);
  platform::Rng& generator = platform::rng();
  generator.seed(static_cast<std::uint64_t>(today.year + today.month + today.day));
  for (int drawn = 1; drawn <= field; ++drawn)
    global.race_participant_array[static_cast<std::size_t>(field - drawn)] = select_racername();
  generator.reseed_from_clock();
  race_participants = field;
}

}  // namespace

int check_holiday(const platform::DateTime& today) {
  const bool race_day = today.weekday() == saturday || on(today, 12, 25) || on(today, 10, 31) ||
                        on(today, 5, 1) || on(today, 7, 24) || on(today, 2, 14) ||
                        indigenous_peoples_day(today) || global.dev_mode == 1;
  return race_day ? 1 : 0;
}

int check_holiday() { return check_holiday(local_today()); }

void generate_race(int slot, const platform::DateTime& today) {
  if (slot < 0 || slot >= mission_slots) return;
  mission_record& race = global.mission_array[static_cast<std::size_t>(slot)];
  int field = -1;
  for (const race_rule& rule : race_rules)
    if (rule.holds(today)) field = apply_rule(rule, race);
  if (field < 0) {
    race = mission_record{};
    race_participants = 0;
    return;
  }
  draw_field(field, today);
}

void generate_race(int slot) { generate_race(slot, local_today()); }
