#pragma once
// Which obstacle the trail puts next. Six weights, one per obstacle kind,
// set from the mission's difficulty, whether it is a race, and its location;
// one kind is then drawn with a chance proportional to its weight.
#include <array>
#include <string_view>

// In the order the weights are laid end to end for the draw.
enum class obstacle_kind { moose, rock, trailmarker, willow, icehole, racer };
inline constexpr int obstacle_kind_count = 6;

struct obstacle_weights {
  // Indexed by obstacle_kind.
  std::array<int, obstacle_kind_count> weight{};
  int operator[](obstacle_kind kind) const { return weight[static_cast<int>(kind)]; }
  int total() const;
};

// The weights for a mission: the base row, then the difficulty row, then
// the race's one racer in every hundred and some, then the location ("Eek"
// has its own row, whatever the difficulty). Difficulties are compared to
// a thousandth, since they come from files and tables as decimals.
obstacle_weights get_obstaclepool(std::string_view location, double difficulty, bool race);
// The same for the current run: difficulty and race from the mission carrier
// (a plain delivery of difficulty 1 when there is none).
obstacle_weights get_obstaclepool(std::string_view location);

// A whole number from 0 to the total weight minus 1 indexes the weights laid
// end to end; this is the kind that number falls on. Rock for anything outside
// the row, which a total of 0 would otherwise make.
obstacle_kind obstacle_at(const obstacle_weights& weights, int index);

// One new obstacle for the mission; the race flag comes from the carrier.
obstacle_kind select_obstacle(double difficulty, std::string_view location);
