#pragma once
// Loot drops: the special item a run brings home, either the prize of a race
// or what a piece of glowing cargo turns out to hold. A drop is a type code
// and a value, kept in a mission record's `mission_loot` and
// `mission_lootval`.
//
// Pictures and sounds of the reveal are roles, matched by the asset registry:
//   pictures  food             the trail's food pickup, shown for free food
//             money_bag        a bag of cash
//             repair_kit       a bundle of tools and spare parts
//             (a dog shows its body role `dog_body_<id>`, a sled its `sled_<id>`)
//   sounds    reveal_dog       a dog is revealed
//             reveal_sled      a sled is revealed
//             reveal_food      free food is revealed
//             pickup_cargo     the run's lost-cargo pickup sound, reused for
//                              cash and repair kits
#include <string>
#include <string_view>

inline constexpr int loot_none = 0;
inline constexpr int loot_dog = 1;         // value: a dog id, 1 to `totaldogs`
inline constexpr int loot_sled = 2;        // value: a sled id, 2 to `sleds_total` (or an event sled as a prize)
inline constexpr int loot_food = 3;        // value: food units, 10 to 25
inline constexpr int loot_cash = 4;        // value: dollars, 1200 to 1600
inline constexpr int loot_repairkits = 5;  // value: kits, 1 to 3

inline constexpr std::string_view loot_picture_food = "food";
inline constexpr std::string_view loot_picture_cash = "money_bag";
inline constexpr std::string_view loot_picture_repairkits = "repair_kit";
inline constexpr std::string_view loot_sound_dog = "reveal_dog";
inline constexpr std::string_view loot_sound_sled = "reveal_sled";
inline constexpr std::string_view loot_sound_food = "reveal_food";
inline constexpr std::string_view loot_sound_cargo = "pickup_cargo";

// Draws the value for the type into `loot_value` (0 for a code that is no
// loot kind) and returns the type unchanged, so a caller can store both:
//   record.mission_loot = set_lootdrop(type, record.mission_lootval);
// Every value in a range is equally likely. A loot sled is never the Basic
// Sled (1) nor an event sled; a loot dog is never "No Dog" nor a reward dog.
int set_lootdrop(int loot_type, int& loot_value);

// The kind of a glowing cargo: one of 1, 2, 3, 4, 4, 5 with equal chances,
// so cash comes twice as often as each other kind.
int select_cargoloot();
// Glowing cargo picked up on a delivery: draws a kind and its value into the
// selected mission (`mission_array` at `mission_selected`), replacing what it
// held. Nothing happens without a selected mission.
void set_mission_cargoloot();

// What the report's reveal shows of a drop. A type that is no loot kind
// gives empty texts and roles.
struct loot_info {
  std::string loot_tag;     // "Recovered Item: " above the title
  std::string loot_title;
  std::string loot_sprite;  // picture role
  double loot_xscale = 1;
  double loot_yscale = 1;
  std::string loot_desc;
  std::string loot_sound;   // sound role, played once when the reveal opens
};
loot_info get_lootinfo(int loot_type, int loot_value);

// Grants the drop and writes the file it changed at once: a dog to the dog
// yard (item3.txt), a sled to the sled yard (item4.txt), food or repair kits
// to the player (item2.txt), cash to the money (item1.txt). A dog or sled the
// player already owns is added again. Food is not held to the maximum here;
// the camp's home screen trims it. A type that is no loot kind, or a dog or
// sled id without a catalogue row, grants nothing.
void calc_specialloot(int loot_type, int loot_value);
