/*
 * Copies the global game state into one JSON object and turns such an object into text.
 * `dump_game_state` only reads the state; plain values and simple lists go in directly, while
 * dogyard entries and missions are first built into objects field by field. The JSON library keeps
 * an object's keys sorted, so the order of the assignments does not affect the text, and two dumps
 * can be compared line by line.
 */
#include "core/state_dump.h"

#include "core/game_state.h"

namespace {

// A braced list in which every element is a pair starting with a string becomes a JSON object. An
// element of another shape would turn the whole result into an array.
nlohmann::json dump_mission(const mission_record& mission) {
  return {
      {"mission_title", mission.mission_title},
      {"mission_location", mission.mission_location},
      {"mission_difficulty", mission.mission_difficulty},
      {"mission_type", mission.mission_type},
      {"mission_distance", mission.mission_distance},
      {"mission_reward", mission.mission_reward},
      {"mission_cargoreward", mission.mission_cargoreward},
      {"mission_food", mission.mission_food},
      {"mission_entryfee", mission.mission_entryfee},
      {"villagesprite", mission.villagesprite},
      {"mission_loot", mission.mission_loot},
      {"mission_lootval", mission.mission_lootval},
      {"mission_night", mission.mission_night},
      {"mission_snow", mission.mission_snow},
  };
}

}  // namespace

nlohmann::json dump_game_state() {
  // A reference, so the state is not copied before it is dumped.
  const game_state& s = global;
  nlohmann::json dump;

  dump["money_player"] = s.money_player;
  dump["durability_player"] = s.durability_player;
  dump["durability_player_max"] = s.durability_player_max;
  dump["food_player"] = s.food_player;
  dump["food_player_max"] = s.food_player_max;
  dump["lastfeed_player"] = s.lastfeed_player;
  dump["nextfeed_player"] = s.nextfeed_player;
  dump["raced_player"] = s.raced_player;
  dump["level_player"] = s.level_player;
  dump["race_placed"] = s.race_placed;
  dump["sled_player"] = s.sled_player;
  dump["lastdrop_km"] = s.lastdrop_km;
  dump["repairkits_player"] = s.repairkits_player;
  dump["freepack_day"] = s.freepack_day;
  dump["tutorial_done"] = s.tutorial_done;

  dump["dog_lead_id"] = s.dog_lead_id;
  dump["dog_lead_love"] = s.dog_lead_love;
  dump["dog_swing1_id"] = s.dog_swing1_id;
  dump["dog_swing1_love"] = s.dog_swing1_love;
  dump["dog_swing2_id"] = s.dog_swing2_id;
  dump["dog_swing2_love"] = s.dog_swing2_love;
  dump["dog_wheel1_id"] = s.dog_wheel1_id;
  dump["dog_wheel1_love"] = s.dog_wheel1_love;
  dump["dog_wheel2_id"] = s.dog_wheel2_id;
  dump["dog_wheel2_love"] = s.dog_wheel2_love;

  // Made an array from the start, so an empty dogyard is dumped as [] and not as null.
  nlohmann::json dogyard = nlohmann::json::array();
  for (const dogyard_entry& entry : s.dogyard_array) {
    // The outer braces hold two key and value pairs, which makes each entry an object with two
    // fields.
    dogyard.push_back({{"dog_id", entry.dog_id}, {"hover_counter", entry.hover_counter}});
  }
  // Moved because the local array is not needed again.
  dump["dogyard_array"] = std::move(dogyard);
  dump["dogyard_size"] = s.dogyard_size;
  dump["sledyard_array"] = s.sledyard_array;
  dump["sledyard_size"] = s.sledyard_size;
  dump["dogshop_array"] = s.dogshop_array;
  dump["sledstore_array"] = s.sledstore_array;

  dump["volume_sfx"] = s.volume_sfx;
  dump["volume_music"] = s.volume_music;
  dump["control_style"] = s.control_style;
  dump["settings_reserved"] = s.settings_reserved;
  dump["notification_disabled"] = s.notification_disabled;
  dump["camp_new"] = s.camp_new;
  dump["player_gender"] = s.player_gender;

  dump["dev_mode"] = s.dev_mode;
  dump["launched"] = s.launched;
  dump["redeemed_array"] = s.redeemed_array;
  nlohmann::json missions = nlohmann::json::array();
  // As with the dogyard, list order is kept, so a mission's index in the dump is its index in the
  // state.
  for (const mission_record& mission : s.mission_array) missions.push_back(dump_mission(mission));
  dump["mission_array"] = std::move(missions);
  dump["mission_selected"] = s.mission_selected;
  dump["race_participant_array"] = s.race_participant_array;
  dump["participant_array"] = s.participant_array;
  dump["placing_array"] = s.placing_array;
  dump["time_current"] = s.time_current;
  dump["hud_draw_prompt"] = s.hud_draw_prompt;
  dump["hud_draw_prompt_sub"] = s.hud_draw_prompt_sub;
  return dump;
}

std::string state_dump_text(const nlohmann::json& dump) {
  // Indents by 2 spaces and leaves characters outside ASCII as they are. The library's default
  // handler would throw on invalid UTF-8, and `replace` avoids that. NaN and infinite numbers come
  // out as null.
  return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
