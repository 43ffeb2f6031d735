/*
 * Draws pickups and decorations by weighted chance. For a pickup, select_item reads the run's
 * state, get_itempool turns it into weights, and item_at finds where a random index falls.
 * Decorations have two fixed weights, so select_greeble compares its roll directly.
 */
#include "run/item_pool.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/loop/rng.h"
#include "run/itemspawner.h"
#include "run/player.h"

int item_weights::total() const {
  int sum = 0;
  for (int w : weight) sum += w;
  return sum;
}

item_weights get_itempool(int mylife, bool specialspawned, double lastdrop_km) {
  item_weights pool{{112, 56, 0, 0}};
  if (mylife <= 2) pool.weight[static_cast<int>(item_kind::repairkit)] = 20;
  // At 175 the weight is still 1; at 176 it jumps to 53 (52.8 rounded up), out of 221 without
  // repair kits.
  if (!specialspawned)
    pool.weight[static_cast<int>(item_kind::specialcargo)] =
        lastdrop_km > 175 ? static_cast<int>(std::ceil(lastdrop_km * 0.3)) : 1;
  return pool;
}

item_kind item_at(const item_weights& weights, int index) {
  if (index < 0) return item_kind::food;
  for (int kind = 0; kind < item_kind_count; ++kind) {
    if (index < weights.weight[kind]) return static_cast<item_kind>(kind);
    // Makes the index relative to the next kind: 120 less food's 112 leaves 8, which falls within
    // lostcargo's 56.
    index -= weights.weight[kind];
  }
  return item_kind::food;
}

item_kind select_item() {
  const player* sled = find_player();
  const itemspawner* spawner = find_itemspawner();
  const item_weights pool =
      get_itempool(sled ? static_cast<int>(sled->mylife) : 1000, spawner && spawner->specialspawned == 1,
                   global.lastdrop_km);
  const int total = pool.total();
  if (total <= 0) return item_kind::food;
  return item_at(pool, static_cast<int>(platform::rng().random_int(0, total - 1)));
}

greeble_kind select_greeble() {
  const long long roll = platform::rng().random_int(0, greeble_weight_bird + greeble_weight_snow - 1);
  return roll < greeble_weight_bird ? greeble_kind::bird : greeble_kind::snow;
}
