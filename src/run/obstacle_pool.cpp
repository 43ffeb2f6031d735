/*
 * Turns a mission into a row of weights and a random number into one obstacle kind.
 * select_obstacle builds the row, draws a whole number below its total and lets obstacle_at walk
 * the row to it. Nothing is kept between calls, so each draw builds its row afresh.
 */
#include "run/obstacle_pool.h"

#include <cmath>

#include "platform/loop/rng.h"
#include "run/carriers.h"

namespace {

bool difficulty_is(double difficulty, double value) { return std::fabs(difficulty - value) < 0.001; }

}  // namespace

int obstacle_weights::total() const {
  int sum = 0;
  for (int w : weight) sum += w;
  return sum;
}

obstacle_weights get_obstaclepool(std::string_view location, double difficulty, bool race) {
  //                               moose rock marker willow ice racer
  obstacle_weights pool{{0, 60, 2, 70, 0, 0}};
  // Each of these replaces the whole row, so the racer's weight has to be set after them.
  // Difficulties other than these two keep the base row, which has no moose and no ice holes.
  if (difficulty_is(difficulty, 1.1)) pool.weight = {4, 60, 2, 70, 0, 0};
  if (difficulty_is(difficulty, 1.3)) pool.weight = {2, 60, 2, 70, 20, 0};
  if (race) pool.weight[static_cast<int>(obstacle_kind::racer)] = 1;
  // Eek's trail has a row of its own, whatever the difficulty.
  if (location == "Eek") pool.weight = {10, 60, 6, 70, 0, 0};
  return pool;
}

obstacle_weights get_obstaclepool(std::string_view location) {
  const injector_mission* carrier = find_injector_mission();
  if (!carrier) return get_obstaclepool(location, 1, false);
  return get_obstaclepool(location, carrier->mission_difficulty, carrier->race == 1);
}

obstacle_kind obstacle_at(const obstacle_weights& weights, int index) {
  if (index < 0) return obstacle_kind::rock;
  // In the base row, index 61 passes moose (0) and rock (60), is down to 1 and falls within the
  // trail marker's 2.
  for (int kind = 0; kind < obstacle_kind_count; ++kind) {
    if (index < weights.weight[kind]) return static_cast<obstacle_kind>(kind);
    index -= weights.weight[kind];
  }
  return obstacle_kind::rock;
}

obstacle_kind select_obstacle(double difficulty, std::string_view location) {
  const injector_mission* carrier = find_injector_mission();
  const obstacle_weights pool = get_obstaclepool(location, difficulty, carrier && carrier->race == 1);
  const int total = pool.total();
  if (total <= 0) return obstacle_kind::rock;
  return obstacle_at(pool, static_cast<int>(platform::rng().random_int(0, total - 1)));
}
