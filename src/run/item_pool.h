#pragma once
// Which pickup and which decoration the trail puts next, each drawn with a
// chance proportional to its weight.
#include <array>

// In the order the weights are laid end to end for the draw.
enum class item_kind { food, lostcargo, repairkit, specialcargo };
inline constexpr int item_kind_count = 4;

struct item_weights {
  // Indexed by item_kind.
  std::array<int, item_kind_count> weight{};
  int operator[](item_kind kind) const { return weight[static_cast<int>(kind)]; }
  int total() const;
};

// The pickup weights: food 112 and lost cargo 56 always; repair kits 20 only
// while the sled is down to 2 durability or less; special cargo only while
// none has appeared in this run, at weight 1 until `lastdrop_km` passes 175
// and then at `lastdrop_km` × 0.3 rounded up, so a long dry spell makes one
// likely.
item_weights get_itempool(int mylife, bool specialspawned, double lastdrop_km);

// The kind a whole number from 0 to the total weight minus 1 falls on.
// Food for anything outside the row.
item_kind item_at(const item_weights& weights, int index);

// One new pickup for the current run: the sled's durability (a sled that is
// not there counts as unhurt), the spawner's `specialspawned` and
// `lastdrop_km` of the game state.
item_kind select_item();

enum class greeble_kind { bird, snow };
// Decorations: a bird 1 time in 101, a snow lump the rest.
inline constexpr int greeble_weight_bird = 1;
inline constexpr int greeble_weight_snow = 100;
greeble_kind select_greeble();
