/*
 * Makes the walk-around camp's objects through a replaceable maker, then switches them on and off
 * by runtime id. `realcamp_create` stores the ids in the order of `realcamp_placements`, and
 * `realcamp_active` uses the same index to tell which part an id belongs to. An id of 0 means no
 * object and is skipped.
 */
#include "camp/walk/realcamp_active.h"

#include <utility>

#include "camp/feeding.h"
#include "core/game_state.h"
#include "missions/race_calendar.h"
#include "platform/loop/instance.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

realcamp_maker& maker() {
  // Built on first use, so a maker can be set even during another file's static initialisation.
  static realcamp_maker made;
  return made;
}

}  // namespace

void set_realcamp_maker(realcamp_maker made) { maker() = std::move(made); }

bool realcamp_available() { return static_cast<bool>(maker()); }

bool realcamp_shown() { return global.camp_new == 1 && realcamp_available(); }

void realcamp_create(draw_camp& camp) {
  camp.init_realcamp = 1;
  // Cleared first, so no id from an earlier visit survives when there is no maker or it gives
  // null.
  camp.realcamp_ids.fill(0);
  if (!realcamp_available()) return;
  for (std::size_t i = 0; i < realcamp_placements.size(); ++i) {
    const realcamp_placement& place = realcamp_placements[i];
    if (platform::Instance* made = maker()(place.part, place.x, place.y)) camp.realcamp_ids[i] = made->id();
  }
}

// 29 food can open it, 30 cannot.
bool realcamp_extra_feeder_open() { return !feeding_time_come() && global.food_player < 30; }

void realcamp_active(draw_camp& camp, int flag) {
  platform::Runtime* runtime = platform::services().runtime;
  if (!runtime) return;
  for (std::size_t i = 0; i < realcamp_placements.size(); ++i) {
    platform::Instance* part = camp.realcamp_ids[i] ? runtime->find(camp.realcamp_ids[i]) : nullptr;
    if (!part) continue;
    bool run = flag == 1;
    if (run && realcamp_placements[i].part == realcamp_part::dogfeeder_extra) run = realcamp_extra_feeder_open();
    if (run && realcamp_placements[i].part == realcamp_part::racestart)
      run = raceday == 1 && global.raced_player == 0;
    if (run)
      runtime->activate(*part);
    else
      runtime->deactivate(*part);
  }
}
