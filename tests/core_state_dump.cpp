// The state dump holds every value of the game state under its own name.
#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"
#include "core/state_dump.h"
#include "test_support.h"

namespace {

// Fills the global game state, turns it into JSON with dump_game_state, and looks the results up
// by key. The first test fixes the exact set of keys and some starting values, the second changes
// fields and expects to read them back, and the third carries on through state_dump_text to the
// final text. Each dump is taken after the assignments it has to show, so a field set later would
// not appear in it.
class CoreStateDump : public test_support::state_test {};

TEST_F(CoreStateDump, FirstLaunchValuesByName) {
  const nlohmann::json dump = dump_game_state();
  const char* names[] = {
      "money_player", "durability_player", "durability_player_max", "food_player", "food_player_max",
      "lastfeed_player", "nextfeed_player", "raced_player", "level_player", "race_placed", "sled_player",
      "lastdrop_km", "repairkits_player", "tutorial_done", "dog_lead_id", "dog_lead_love", "dog_swing1_id",
      "dog_swing1_love", "dog_swing2_id", "dog_swing2_love", "dog_wheel1_id", "dog_wheel1_love", "dog_wheel2_id",
      "dog_wheel2_love", "dogyard_array", "dogyard_size", "sledyard_array", "sledyard_size", "dogshop_array",
      "sledstore_array", "volume_sfx", "volume_music", "control_style", "settings_reserved",
      "notification_disabled", "camp_new", "player_gender", "dev_mode", "launched", "redeemed_array", "freepack_day",
      "mission_array", "mission_selected", "race_participant_array", "participant_array", "placing_array",
      "time_current", "hud_draw_prompt", "hud_draw_prompt_sub",
  };
  for (const char* name : names) EXPECT_TRUE(dump.contains(name)) << name;
  // Together with the loop above, the equal count makes the match exact: a key added to the dump
  // fails here until it is listed in names too.
  EXPECT_EQ(dump.size(), std::size(names));
  EXPECT_EQ(dump["food_player_max"], 65);
  EXPECT_EQ(dump["level_player"], 1);
  EXPECT_EQ(dump["sled_player"], 1);
  EXPECT_EQ(dump["mission_selected"], -1);
  EXPECT_EQ(dump["dogshop_array"].size(), 6u);
  EXPECT_EQ(dump["sledstore_array"].size(), 4u);
  EXPECT_EQ(dump["race_participant_array"].size(), 24u);

  const char* columns[] = {
      "mission_title", "mission_location", "mission_difficulty", "mission_type", "mission_distance",
      "mission_reward", "mission_cargoreward", "mission_food", "mission_entryfee", "villagesprite",
      "mission_loot", "mission_lootval", "mission_night", "mission_snow",
  };
  // An assertion rather than an expectation, so the loop below runs only on a full list and cannot
  // pass by having nothing to check.
  ASSERT_EQ(dump["mission_array"].size(), 6u);
  for (const auto& mission : dump["mission_array"]) {
    EXPECT_EQ(mission.size(), std::size(columns));
    for (const char* column : columns) EXPECT_TRUE(mission.contains(column)) << column;
  }
}

TEST_F(CoreStateDump, ValuesFollowTheState) {
  // The half shows that money is not cut to a whole number, and 1234.5 is exact in binary, so
  // plain equality holds.
  global.money_player = 1234.5;
  global.lastfeed_player = 1658664000;
  global.dogyard_array = {{12, 3}, {0, 0}};
  global.dogyard_size = 2;
  // The leading zeros survive only if codes are dumped as strings; the number 7 would not equal
  // "007".
  global.redeemed_array = {"007"};
  global.mission_array[5].mission_title = "Weekly Race";
  global.mission_array[5].villagesprite = "race_weekly";
  global.mission_array[2].mission_distance = 28600;
  global.mission_array[2].mission_snow = 1;
  global.placing_array[1] = "You";
  global.hud_draw_prompt_sub = "Talk";
  const nlohmann::json dump = dump_game_state();
  EXPECT_EQ(dump["money_player"], 1234.5);
  EXPECT_EQ(dump["lastfeed_player"], 1658664000);
  EXPECT_EQ(dump["dogyard_array"][0]["dog_id"], 12);
  EXPECT_EQ(dump["dogyard_array"][0]["hover_counter"], 3);
  EXPECT_EQ(dump["dogyard_size"], 2);
  EXPECT_EQ(dump["redeemed_array"][0], "007");
  EXPECT_EQ(dump["mission_array"][5]["mission_title"], "Weekly Race");
  EXPECT_EQ(dump["mission_array"][5]["villagesprite"], "race_weekly");
  EXPECT_EQ(dump["mission_array"][2]["mission_distance"], 28600);
  EXPECT_EQ(dump["mission_array"][2]["mission_snow"], 1);
  EXPECT_EQ(dump["placing_array"][1], "You");
  EXPECT_EQ(dump["hud_draw_prompt_sub"], "Talk");
}

// Left strict, the JSON library throws on such bytes when it writes text, and one bad code would
// cost the whole dump.
TEST_F(CoreStateDump, BytesThatAreNotUtf8ComeOutAsReplacementCharacters) {
  // A reward code read from a damaged rd.txt.
  global.redeemed_array = {"12", std::string("7\xff\xfe", 3), "\xC3"};
  const std::string text = state_dump_text(dump_game_state());
  // Each bad byte becomes its own U+FFFD, written EF BF BD: 7 FF FE gives the 7 and two of them.
  // The quotes in the search pin the whole string.
  EXPECT_NE(text.find("\"7\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos);
  EXPECT_NE(text.find("\"12\""), std::string::npos);
  // With exceptions off, a failed parse gives a discarded value, which is no object. This also
  // covers the lone C3, a lead byte with nothing after it, since the parser rejects broken UTF-8.
  EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_object());
}

}  // namespace
