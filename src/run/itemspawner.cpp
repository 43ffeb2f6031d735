#include "run/itemspawner.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "effects/backdrop.h"
#include "effects/bird.h"
#include "effects/light_ctrl.h"
#include "effects/snow_greebles.h"
#include "effects/snowfall.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "run/item_pool.h"
#include "run/obstacle_pool.h"
#include "run/obstacles.h"
#include "run/pickups.h"
#include "run/player.h"

namespace {

// Run units of trail between two floor pieces: the floor picture drawn at
// scale 4 is about that tall, so the pieces lie end to end.
constexpr double floor_spacing = 700;

// The location of the run: the mission record stays in place for the whole
// run; the carrier's copy serves when no mission is selected.
std::string run_location(const injector_mission* carrier) {
  const int slot = global.mission_selected;
  if (slot >= 0 && slot < mission_slots) return global.mission_array[static_cast<std::size_t>(slot)].mission_location;
  return carrier ? carrier->mission_location : std::string();
}

int random_whole(long long low, long long high) { return static_cast<int>(platform::rng().random_int(low, high)); }

void spawn_greeble(greeble_kind kind, double x, double y) {
  if (kind == greeble_kind::bird)
    instance_create<particle_bird>(x, y);
  else
    instance_create<greeble_snow>(x, y);
}

}  // namespace

double draw_snow_xdrift() {
  platform::Rng& rng = platform::rng();
  return rng.random_int(0, 1) == 0 ? rng.random_real(-1, 4) : rng.random_real(1, 4);
}

itemspawner* find_itemspawner() {
  platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<itemspawner>() : nullptr;
}

void itemspawner::create() {
  xdrift = draw_snow_xdrift();
  lay_first_stretch();
}

void itemspawner::lay_first_stretch() {
  // The pieces the step lays at the top edge every `floor_spacing` would
  // have covered the screen by now had the team been running all along: lay
  // those below the first one, end to end, so the run opens on a trail
  // rather than a bare field. Decoration only: nothing here hits or pays.
  const injector_mission* carrier = find_injector_mission();
  const bool snowy = carrier && carrier->mission_snow == 1;
  for (double bottom = floor_spacing - 2; bottom < room_height + floor_spacing; bottom += floor_spacing) {
    instance_create<draw_backdrop>(room_width / 2.0, bottom);
    if (snowy)
      if (draw_snow* snowfall = instance_create<draw_snow>(room_width / 2.0, bottom)) snowfall->xdrift = xdrift;
  }
  // About as many snow clumps as the greeble timer would have strewn over
  // one screen of trail.
  constexpr int first_groups = 5;
  for (int group = 0; group < first_groups; ++group) {
    const int count = random_whole(3, 10);
    const double band = room_height / static_cast<double>(first_groups);
    for (int i = 0; i < count; ++i) {
      // Drawn one after the other, so every compiler makes the same trail.
      const int y = random_whole(static_cast<long long>(group * band), static_cast<long long>((group + 1) * band));
      const int x = random_whole(0, room_width);
      instance_create<greeble_snow>(x, y);
    }
  }
}

void itemspawner::step() {
  player* sled = find_player();
  const injector_mission* carrier = find_injector_mission();
  const double finalspeed = sled ? sled->finalspeed : 0;
  const double difficulty = carrier ? carrier->mission_difficulty : 1;
  const std::string location = run_location(carrier);

  // Floor and snowfall, by distance so they keep pace with the trail.
  floorcounter -= finalspeed;
  if (floorcounter <= 0) {
    instance_create<draw_backdrop>(room_width / 2.0, -2);
    floorcounter = floor_spacing;
    if (carrier && carrier->mission_snow == 1) {
      if (platform::rng().random_int(0, 20) == 0) xdrift = draw_snow_xdrift();
      if (draw_snow* snowfall = instance_create<draw_snow>(room_width / 2.0, -2)) snowfall->xdrift = xdrift;
    }
  }

  // The aimed obstacle of hard missions comes straight at the sled, even on
  // the last stretch past the destination.
  if (std::fabs(difficulty - 1.3) < 0.001) {
    enemy_timer -= 1;
    if (enemy_timer < 0) {
      enemy_timer = 240;
      const int y = random_whole(-96, -32);
      spawn_obstacle(select_obstacle(difficulty, location), sled ? sled->x : room_width / 2.0, y);
    }
  }

  if (!sled || sled->ender_spawned == 0) {
    baddietimer -= 1;
    if (baddietimer < 0) {
      baddietimer = random_whole(30, 65);
      const int count = random_whole(1, 5);
      for (int i = 0; i < count; ++i) {
        const int y = random_whole(-96, -32), x = random_whole(0, room_width);
        spawn_obstacle(select_obstacle(difficulty, location), x, y);
      }
    }
    itemtimer -= 1;
    if (itemtimer < 0) {
      itemtimer = random_whole(90, 200);
      const int x = random_whole(0, room_width);
      spawn_pickup(select_item(), x, -32);
    }
  }

  greebletimer -= 1;
  if (greebletimer < 0) {
    greebletimer = random_whole(10, 45);
    const int count = random_whole(3, 10);
    for (int i = 0; i < count; ++i) {
      const int y = random_whole(-96, -32), x = random_whole(0, room_width);
      spawn_greeble(select_greeble(), x, y);
    }
  }

  if (daynight == 1) step_daynight();
}

void itemspawner::step_daynight() {
  if (timeline > 24) timeline = 0;
  // 0.007 hours a frame: an hour in about 143 frames, a day in about 3429.
  timeline += 0.007;
  const int hour = static_cast<int>(std::floor(timeline));
  const light_ctrl* lighting = light_controller();
  const double darkness = lighting ? lighting->Blackness_Value : 0;
  // Night falls and lifts over 225 frames; hours 10 and 18 hold it still.
  if (hour < 10 || hour > 18) fakelight_set_darkness(darkness < 0.9 ? darkness + 0.004 : 0.9);
  if (hour > 10 && hour < 18) fakelight_set_darkness(darkness > 0 ? darkness - 0.004 : 0);
}

void itemspawner::dump_state(nlohmann::json& out) const {
  out["itemspawner"] = {
      {"floorcounter", floorcounter}, {"baddietimer", baddietimer},       {"enemy_timer", enemy_timer},
      {"itemtimer", itemtimer},       {"greebletimer", greebletimer},     {"specialspawned", specialspawned},
      {"xdrift", xdrift},             {"daynight", daynight},             {"timeline", timeline},
  };
}
