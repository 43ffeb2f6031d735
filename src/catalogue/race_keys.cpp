/*
 * Holds one row per race key with its picture role, and finds a row by walking the table front to
 * back for an exact, case-sensitive match.
 */
#include "catalogue/race_keys.h"

// A row left out would be filled with empty views, and an empty key would then match it.
const std::array<race_key_record, race_key_count> race_key_array = {{
    {race_key_weekly, "race_weekly_race"},
    {race_key_christmas, "race_christmas_race"},
    {race_key_launch_day, "race_launch_day_race"},
    {race_key_halloween, "race_halloween_race"},
    {race_key_tippytop_ghost, "race_tippytop_ghost_race"},
    {race_key_valentines, "race_valentines_race"},
    {race_key_labour_day, "race_labour_day_race"},
    {race_key_indigenous_peoples_day, "race_indigenous_peoples_day_race"},
    {race_key_k300, "race_k300_race"},
}};

const race_key_record* find_race_key(std::string_view key) {
  for (const race_key_record& race : race_key_array)
    if (race.race_key == key) return &race;
  return nullptr;
}

bool is_race_key(std::string_view key) { return find_race_key(key) != nullptr; }
