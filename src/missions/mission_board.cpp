#include "missions/mission_board.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/difficulty.h"
#include "catalogue/villages.h"
#include "core/game_state.h"
#include "platform/loop/rng.h"

namespace {

constexpr int deliveries = 5;  // board slots 0 to 4
// Dollars per run unit of trail, before difficulty and bonuses.
constexpr double pay_per_unit = 0.012;
constexpr double night_bonus = 0.15;  // of the pay
constexpr double snow_bonus = 0.05;   // of the pay after the night bonus
constexpr double units_per_food = 2000;

}  // namespace

std::string select_village() {
  const int level = std::max(global.level_player, 1);
  std::vector<const village_record*> candidates;
  for (const village_record& village : village_array)
    if (village.village_level <= level) candidates.push_back(&village);
  const auto pick = platform::rng().random_int(0, static_cast<long long>(candidates.size()) - 1);
  return std::string(candidates[static_cast<std::size_t>(pick)]->village_key);
}

void generate_mission(int slot) {
  if (slot < 0 || slot >= deliveries) return;
  platform::Rng& generator = platform::rng();
  mission_record mission;

  // The draws come in this order, each on its own.
  mission.mission_location = select_village();
  mission.mission_difficulty = generator.choose({1.0, 1.1, 1.3});
  mission.mission_type = "delivery";
  mission.mission_distance = get_distance(mission.mission_location);
  mission.mission_night = generator.random_int(1, 7) == 1 ? 1 : 0;
  mission.mission_snow = generator.random_int(1, 7) == 1 ? 1 : 0;

  // Up to 100 units either way, so two trips to one village rarely pay the same.
  const double offset = static_cast<double>(generator.random_int(0, 100));
  const double sign = generator.choose({1.0, -1.0});
  double pay = (mission.mission_distance + sign * offset) * mission.mission_difficulty * pay_per_unit;
  if (mission.mission_night == 1) pay += pay * night_bonus;
  if (mission.mission_snow == 1) pay += pay * snow_bonus;
  mission.mission_reward = pay;

  mission.mission_cargoreward = generator.random_real(22, 45);
  mission.mission_food = static_cast<int>(std::ceil(mission.mission_distance / units_per_food));
  mission.villagesprite = get_villagegraphic(mission.mission_location);
  mission.mission_title = convert_difficulty(mission.mission_difficulty) + " " + mission.mission_type + " to " +
                          mission.mission_location;
  mission.mission_entryfee = 0;
  mission.mission_loot = 0;
  mission.mission_lootval = 0;

  global.mission_array[static_cast<std::size_t>(slot)] = std::move(mission);
}
