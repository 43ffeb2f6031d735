#pragma once
// The game state: every lasting or shared value of the game, in one struct
// with one global instance that every subsystem reads and writes directly
// (`global.money_player`). The defaults below are the first-launch values,
// what the game holds when no save file exists.
//
// Units: money in dollars, distances in run units (1000 to the kilometre),
// feeding-clock times in whole seconds, counters in frames.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row of the mission board: a delivery (slots 0 to 4) or the race
// (slot 5). The fields are the board's columns 1 to 14 in order.
struct mission_record {
  std::string mission_title;     // "Easy delivery to Napakiak", "Weekly Race"
  std::string mission_location;  // village key or race key
  double mission_difficulty = 0;  // factor: 1, 1.1 or 1.3 (races 1.1 or 1.2)
  std::string mission_type;      // "delivery" or "race"
  double mission_distance = 0;   // run units
  double mission_reward = 0;     // dollars, not rounded
  double mission_cargoreward = 0;  // dollars per lost package brought in
  int mission_food = 0;          // food units taken at the start
  double mission_entryfee = 0;   // dollars; races only
  std::string villagesprite;     // role name of the destination or race picture
  int mission_loot = 0;          // loot type code, 0 none
  int mission_lootval = 0;       // loot value for that type
  int mission_night = 0;         // 0 day, 1 night, 2 day-night cycle
  int mission_snow = 0;          // 1 snowfall
};

// A spare dog in the dog yard. Dog id 0 is an empty place left by a sale; it
// still counts in `dogyard_size` until the next save closes the yard up.
struct dogyard_entry {
  int dog_id = 0;
  int hover_counter = 0;  // frames, for the dog yard screen; 0 after loading
};

inline constexpr int mission_slots = 6;       // 0 to 4 deliveries, 5 the race
inline constexpr int race_slot = 5;
inline constexpr int dogshop_places = 6;
inline constexpr int sledstore_places = 4;
inline constexpr int race_participants_max = 24;  // every racer of the racer table

struct game_state {
  // Player and camp.
  double money_player = 0;  // may be fractional and may go below 0
  int durability_player = 0;
  int durability_player_max = 0;  // team stat; 0 until the camp first opens
  int food_player = 0;
  int food_player_max = 65;  // 60 + 5 x level_player
  std::int64_t lastfeed_player = 0;  // feeding clock, seconds
  std::int64_t nextfeed_player = 0;  // lastfeed_player + 10800; 0 = feed at once
  int raced_player = 0;
  int level_player = 1;  // delivery licence, 1 to 6
  int race_placed = 0;
  int sled_player = 1;  // equipped sled id
  double lastdrop_km = 0;  // kilometres since the last special cargo
  int repairkits_player = 0;
  int tutorial_done = 0;
  // The local day (days from 1970-01-01) the store's free pack of repair
  // kits was last taken; 0 never. Saved in freepack.txt.
  std::int64_t freepack_day = 0;

  // Team slots (dog ids, 0 = "No Dog") with one reserved value each that is
  // only carried through the team file.
  int dog_lead_id = 0;
  double dog_lead_love = 0;
  int dog_swing1_id = 0;
  double dog_swing1_love = 0;
  int dog_swing2_id = 0;
  double dog_swing2_love = 0;
  int dog_wheel1_id = 0;
  double dog_wheel1_love = 0;
  int dog_wheel2_id = 0;
  double dog_wheel2_love = 0;

  // Yards. The size alone says which entries are valid: a shorter list read
  // over a longer one leaves the old entries behind it. The vectors are
  // always at least as long as their size.
  std::vector<dogyard_entry> dogyard_array;
  int dogyard_size = 0;
  std::vector<int> sledyard_array;  // sled ids, 0 = empty place
  int sledyard_size = 0;

  // Shop stock, drawn from the date at start-up; never saved.
  std::array<int, dogshop_places> dogshop_array{};      // dog ids, 0 = empty place
  std::array<int, sledstore_places> sledstore_array{};  // sled ids

  // Settings.
  int volume_sfx = 0;  // 0 to 10; gain volume_sfx / 10
  double volume_music = 0;  // reserved, carried through the settings file
  int control_style = 0;  // 0 "One Finger", 1 "Two Finger"
  int settings_reserved = 0;  // reserved flag, carried through the settings file
  int notification_disabled = 0;
  int camp_new = 0;  // 0 menu camp, 1 explorable camp
  int player_gender = 0;  // 0 not chosen, 1 "Male", 2 "Female", 3 "Non-Binary"

  // In memory, and the small files.
  int dev_mode = 0;
  int launched = 0;
  std::vector<std::string> redeemed_array;  // codes as typed, leading zeros kept
  std::array<mission_record, mission_slots> mission_array{};
  int mission_selected = -1;  // -1 none, 0 to 4 a delivery, 5 the race
  // Racer ids of today's rivals, positions 0 to race_participants - 1.
  std::array<int, race_participants_max> race_participant_array{};
  // A second list of racer ids, the same shape as the field above.
  std::array<int, race_participants_max> participant_array{};
  // The podium of the last resolved race, indexed by place 1 to 3 (entry 0
  // unused): a racer's name or "You".
  std::array<std::string, 4> placing_array{};
  std::int64_t time_current = 0;  // feeding clock "now", seconds
  std::string hud_draw_prompt;      // explorable camp's interaction prompt
  std::string hud_draw_prompt_sub;
};

extern game_state global;

// Back to the first-launch values.
void reset_game_state();
