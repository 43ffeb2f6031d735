#include "team/team_stats.h"

#include <algorithm>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"

namespace {

// Weights by place in the harness, in the order lead, left swing, right
// swing, left wheel, right wheel.
struct slot_weights {
  double lead, swing1, swing2, wheel1, wheel2;
};

// The weighted sum over the five team slots of the modifier `field` picks.
template <class Field>
double weighted_team_sum(const slot_weights& weights, Field field) {
  return field(get_dog(global.dog_lead_id)) * weights.lead + field(get_dog(global.dog_swing1_id)) * weights.swing1 +
         field(get_dog(global.dog_swing2_id)) * weights.swing2 +
         field(get_dog(global.dog_wheel1_id)) * weights.wheel1 +
         field(get_dog(global.dog_wheel2_id)) * weights.wheel2;
}

const sled_record& equipped_sled() { return get_sled(global.sled_player); }

}  // namespace

double calc_dogspeed() {
  constexpr slot_weights weights{0.9, 1.0, 1.0, 1.1, 1.5};
  return weighted_team_sum(weights, [](const dog_record& dog) { return dog.dog_speedmod; }) + equipped_sled().sled_spd;
}

double calc_dogagility() {
  constexpr slot_weights weights{1.3, 1.5, 1.5, 0.9, 0.9};
  constexpr double agility_floor = 5;
  const double agility =
      weighted_team_sum(weights, [](const dog_record& dog) { return dog.dog_agilitymod; }) + equipped_sled().sled_agil;
  return std::max(agility, agility_floor);
}

int calc_dogdurability() {
  constexpr slot_weights weights{1, 1, 1, 1, 1};
  constexpr int base_durability = 4;
  constexpr int durability_min = 1;
  constexpr int durability_max = 15;
  // Whole weights over whole modifiers: the sum is exact, so the cast loses nothing.
  const int durability =
      static_cast<int>(weighted_team_sum(weights, [](const dog_record& dog) { return dog.dog_durabilitymod; })) +
      equipped_sled().sled_dur + base_durability;
  return std::clamp(durability, durability_min, durability_max);
}

double calc_dogintel() {
  constexpr slot_weights weights{1.0, 0.5, 0.5, 0, 0};
  return weighted_team_sum(weights, [](const dog_record& dog) { return dog.dog_int; });
}
