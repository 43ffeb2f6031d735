#include "missions/race_results.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/racers.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "missions/race_calendar.h"
#include "platform/loop/rng.h"

namespace {

std::string racer_name(int racer_id) {
  if (racer_array.empty()) init_racername();
  if (racer_id < 0 || racer_id >= static_cast<int>(racer_array.size())) return {};
  return racer_array[static_cast<std::size_t>(racer_id)].racer_name;
}

// A rival of today's field, by a position drawn uniformly over it. A field
// that was never drawn still has its first position to read.
std::string draw_rival() {
  const int field = std::clamp(race_participants, 1, race_participants_max);
  const auto position = platform::rng().random_int(0, field - 1);
  return racer_name(global.race_participant_array[static_cast<std::size_t>(position)]);
}

}  // namespace

int resolve_race(int mistakes) {
  const long long durability = global.durability_player_max;
  const long long skill = durability - mistakes;
  const std::string first_rival = draw_rival();
  const std::string second_rival = draw_rival();

  // Compared in tenths so the thresholds are exact: with D = 5 and 2 hits the
  // skill is exactly 0.6 x D and wins.
  const long long skill_tenths = 10 * skill;
  int place;
  std::array<std::string, 4>& podium = global.placing_array;
  if (skill_tenths >= 6 * durability) {
    place = 1;
    podium[1] = "You";
    podium[2] = second_rival;
    podium[3] = first_rival;
  } else if (skill_tenths >= 3 * durability) {
    place = 2;
    podium[1] = first_rival;
    podium[2] = "You";
    podium[3] = second_rival;
  } else {
    place = 3;
    podium[1] = first_rival;
    podium[2] = second_rival;
    podium[3] = "You";
  }
  podium[0].clear();

  global.race_placed += 1;
  io_export_player();
  return place;
}
