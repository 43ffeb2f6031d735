#pragma once
// The keys a race record holds as its location. A race key has a race picture
// of its own but no distance (each race sets its own) and no welcome line.
#include <array>
#include <string_view>

inline constexpr std::string_view race_key_weekly = "weekly race";
inline constexpr std::string_view race_key_christmas = "christmas race";
inline constexpr std::string_view race_key_launch_day = "launch day race";
inline constexpr std::string_view race_key_halloween = "halloween race";
inline constexpr std::string_view race_key_tippytop_ghost = "tippytop ghost race";
inline constexpr std::string_view race_key_valentines = "valentines race";
inline constexpr std::string_view race_key_labour_day = "labour day race";
inline constexpr std::string_view race_key_indigenous_peoples_day = "indigenous peoples day race";
inline constexpr std::string_view race_key_k300 = "k300 race";

struct race_key_record {
  std::string_view race_key;
  std::string_view race_sprite;  // race picture role (see picture_roles.h)
};

inline constexpr int race_key_count = 9;
extern const std::array<race_key_record, race_key_count> race_key_array;

// The race with this key, or nullptr.
const race_key_record* find_race_key(std::string_view key);
bool is_race_key(std::string_view key);
