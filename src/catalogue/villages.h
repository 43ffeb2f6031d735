#pragma once
// The delivery villages of the delta. A village key is both the name the
// player reads and the key a mission holds as its location. Distances are
// trail lengths in run units (1000 units show as one kilometre); the licence
// level is the lowest `level_player` at which the village is offered.
#include <array>
#include <string>
#include <string_view>

struct village_record {
  std::string_view village_key;     // display name and lookup key
  int village_level;                // lowest delivery licence that offers it, 1 to 6
  double village_distance;          // run units
  std::string_view village_flavor;  // welcome line on the delivery report
  std::string_view village_sprite;  // destination picture role (see picture_roles.h)
};

inline constexpr int village_count = 18;

// In candidate order: the order in which villages enter the delivery draw.
extern const std::array<village_record, village_count> village_array;

// The village with this key, or nullptr.
const village_record* find_village(std::string_view key);

// The village's distance in run units; 0 for any other key, race keys included.
double get_distance(std::string_view key);
// The destination picture of a village key or the race picture of a race key;
// "village_default" for any other key.
std::string get_villagegraphic(std::string_view key);
// The village's welcome line; empty for any other key, race keys included.
std::string get_flavor(std::string_view key);
