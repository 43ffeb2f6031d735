#pragma once
// The store of the camp driven frame by frame, with a reward table of known
// codes installed for the keypad (and removed again after the test).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "camp/draw_camp.h"
#include "camp/store/reward_codes.h"
#include "camp_support.h"

namespace store_support {

// The reward codes the tests type: row by row, with a leading zero in the
// cash code and codes of 3 digits that begin some of 4.
inline nlohmann::json test_reward_section() {
  nlohmann::json shared = nlohmann::json::array();
  for (int i = 0; i < 31; ++i) shared.push_back(std::to_string(3000 + i));
  shared.push_back("300");
  shared.push_back("301");
  nlohmann::json villages = nlohmann::json::object();
  for (int i = 0; i < reward_villages; ++i)
    villages[std::string(reward_village_names[static_cast<std::size_t>(i)])] =
        i + 1 == reward_villages ? "600000" : std::to_string(50000 + i);
  return nlohmann::json{{"cash", "0451"},
                        {"launchday_sled", "104"},
                        {"shared", shared},
                        {"bethel_sled", "14141"},
                        {"villages", villages},
                        {"food", "1919"},
                        {"dogs", {{"Mik", "2020"}, {"Grace", "2121"}, {"Penny", "2222"}, {"Luke", "2323"}}},
                        {"repair_kits", "24242424242424242424"}};
}

inline reward_codes test_reward_codes() {
  reward_codes codes;
  const std::string problem = read_reward_codes(nlohmann::json{{"reward_codes", test_reward_section()}}, codes);
  EXPECT_EQ(problem, "");
  return codes;
}

// The test table installed for as long as the object lives.
struct scoped_reward_codes {
  scoped_reward_codes() { set_reward_codes(test_reward_codes()); }
  ~scoped_reward_codes() { clear_reward_codes(); }
};

class store_room : public camp_support::camp_room {
 protected:
  // The camp at the date with the store page open.
  void open_store(const platform::DateTime& when = camp_support::tuesday) {
    if (audio_) audio_->forget_played();
    open_camp(when);
    tap("$tore >");
    ASSERT_EQ(camp().menu_state, "dogshop");
    ASSERT_EQ(camp().dogshop_state, 0);
  }
  // Scrolls the store page until the control stands well on screen.
  void bring_up(std::string_view name) {
    for (int drag = 0; drag < 8; ++drag) {
      const platform::Box* box = find_control(name);
      if (box && box->top >= 0 && box->bottom <= 1180) return;
      drag_up(480);
    }
    ADD_FAILURE() << name << " cannot be scrolled into reach";
  }
  void open_keypad() {
    bring_up("Secret Keypad >");
    tap("Secret Keypad >");
    ASSERT_EQ(camp().dogshop_state, 3);
  }
  void type(const std::string& digits) {
    for (char digit : digits) tap(std::string(1, digit));
  }

  scoped_reward_codes codes;
};

}  // namespace store_support
