#pragma once
// The code values of the store keypad's reward table. The rewards, messages
// and code lengths are the game's; the values themselves are handed out
// outside the game, so they live in the configuration (the "reward_codes"
// section of config/kivra.json), one entry per reward:
//
//   "cash"            4 digits    $4,510
//   "launchday_sled"  3 digits    the Launchday Sled
//   "shared"          33 codes, 31 of 4 digits and 2 of 3: food and cash
//   "bethel_sled"     5 digits    the Bethel Sled
//   "villages"        {"Kwethluk": 5 digits, ..., "Newtok": 6 digits}
//   "food"            4 digits    500 food
//   "dogs"            {"Mik", "Grace", "Penny", "Luke"}: 4 digits each
//   "repair_kits"     20 digits   3 repair kits
//
// Codes are texts of digits and compare as texts, so "0451" is not "451".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Config;
}

inline constexpr int reward_villages = 14;
inline constexpr int reward_dogs = 4;
inline constexpr int reward_shared_codes = 33;

// The village rows in table order; the last one's code has 6 digits.
inline constexpr std::array<std::string_view, reward_villages> reward_village_names = {
    "Kwethluk", "Akiachak",     "Akiak",     "Tuluksak", "Kasigluk",  "Tuntutuliak", "Eek",
    "Kalskag",  "Kongiganak",   "Kwigillingok", "Kipnuk", "Chefornak", "Nightmute",  "Newtok"};
// The reward dogs in table order, dog ids 224 to 227.
inline constexpr std::array<std::string_view, reward_dogs> reward_dog_names = {"Mik", "Grace", "Penny", "Luke"};

struct reward_codes {
  std::string cash;
  std::string launchday_sled;
  std::vector<std::string> shared;
  std::string bethel_sled;
  std::array<std::string, reward_villages> villages;
  std::string food;
  std::array<std::string, reward_dogs> dogs;
  std::string repair_kits;
};

// Reads the section from the whole configuration. Empty when every code is
// there, made of digits, of its fixed length and distinct from all others;
// else what is wrong, and `codes` is not to be used.
std::string read_reward_codes(const nlohmann::json& configuration, reward_codes& codes);

// The table the keypad answers to; null when there is none, and then every
// code is refused.
const reward_codes* active_reward_codes();
void set_reward_codes(const reward_codes& codes);
void clear_reward_codes();

// At start-up: reads the codes from the loaded configuration and makes them
// the active table, or leaves none. Returns what is wrong ("" when fine),
// for the caller to report.
std::string load_reward_codes(const platform::Config& config);
