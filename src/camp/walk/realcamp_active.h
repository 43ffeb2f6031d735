#pragma once
// The switch between the camp's screens and the explorable camp: the camp
// controller makes the walk-around objects once per visit, runs them only
// while its home screen is shown, and freezes them (neither updating nor
// drawing) on every other screen, so the walker finds the world where it
// left it.
//
// The controller knows the objects only by part and runtime id. The
// explorable camp hands it a maker for its parts; without one the camp has
// no walk-around form, and the menu home screen stands in for it.
#include <array>
#include <functional>

#include "camp/draw_camp.h"

namespace platform {
class Instance;
}

enum class realcamp_part {
  player,           // the walker, at the centre of the room
  stables,          // dog yard
  dogfeeder,        // feed station
  dogfeeder_extra,  // extra feed station, only while food runs low
  deliverystation,
  store,
  workshop,         // sled yard
  racestart,        // the race's start line, only while the day's race is open
  floor,
};

struct realcamp_placement {
  realcamp_part part;
  double x, y;  // room position at the start of a visit, px
};

inline constexpr std::array<realcamp_placement, realcamp_part_count> realcamp_placements = {{
    {realcamp_part::player, 384, 683},
    {realcamp_part::stables, 64, 64},
    {realcamp_part::dogfeeder, 256, 96},
    {realcamp_part::dogfeeder_extra, 400, 64},
    {realcamp_part::deliverystation, 800, 192},
    {realcamp_part::store, 1000, 800},
    {realcamp_part::workshop, 128, 1000},
    {realcamp_part::racestart, 600, 1400},
    {realcamp_part::floor, -600, -600},
}};

// Makes the object of one part at (x, y) with `instance_create`; may give
// null for a part it does not make.
using realcamp_maker = std::function<platform::Instance*(realcamp_part part, double x, double y)>;
// An empty maker takes the explorable camp away.
void set_realcamp_maker(realcamp_maker maker);
bool realcamp_available();

// The explorable camp is the home screen: `camp_new` is 1 and the game has it.
bool realcamp_shown();

// Makes every part at its placement (once per visit; `init_realcamp` says so).
void realcamp_create(draw_camp& camp);

// 0 freezes every part. 1 runs the walker, the buildings, the feed station
// and the floor; the extra feed station only while the feeding time has not
// come and food is below 30; the start line only while a race was made at
// this visit and not yet entered.
void realcamp_active(draw_camp& camp, int flag);

// The extra feed station's condition.
bool realcamp_extra_feeder_open();
