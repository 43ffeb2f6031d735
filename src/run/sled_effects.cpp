/*
 * Gives the sled's code short calls for its headlamp, particles, thrown packages and test objects,
 * and passes them on to the light, particle and spawning code. The headlamp has an order:
 * register_headlamp() sets the light up on the sled, then update_headlamp() moves and turns it
 * each drawn frame.
 */
#include "run/sled_effects.h"

#include <algorithm>

#include "assets/registry.h"
#include "core/instance_create.h"
#include "effects/light_ctrl.h"
#include "effects/particle_spawn.h"
#include "run/carriers.h"
#include "run/obstacles.h"
#include "run/pickups.h"
#include "run/player.h"

namespace {

constexpr platform::Color headlamp_yellow = platform::Color::hex(0xFFFF00);
// The headlamp as drawn each frame: stretched ahead of the sled.
constexpr double headlamp_xscale = 4, headlamp_yscale = 3;

}  // namespace

// Out-of-range values take the nearest model: -1 gives model_musher_0 and 7 gives model_musher_3.
std::string musher_model_role(int player_gender) {
  return "model_musher_" + std::to_string(std::clamp(player_gender, 0, 3));
}

void register_headlamp(player& sled) {
  // The scale of 2 by 2 holds only until the first update, which stretches the light to 4 by 3.
  fakelight_ini(sled, assets::sprite(headlamp_role), 2, 2, headlamp_yellow, 1);
}

void update_headlamp(player& sled, double heading) {
  sled.fakelight_update(sled.x, sled.y, headlamp_yellow, headlamp_xscale, headlamp_yscale, heading);
}

void prepare_headlamp_ahead() {
  if (!assets::loaded()) return;
  // Scales, colour and starting heading must match what update_headlamp() passes in a run's first
  // frames, or the picture made ahead would not be the one needed.
  fakelight_prepare_ahead(assets::sprite(headlamp_role), headlamp_xscale, headlamp_yscale, sled_start_heading,
                          headlamp_yellow, night_darkness);
}

void sled_particles(double x, double y, int count, double direction, double scale, std::string_view picture,
                    double spin) {
  // A count of zero or less spawns nothing and skips the picture lookup.
  if (count > 0) spawn_particle_multi(x, y, count, direction, scale, assets::sprite(picture), spin);
}

void throw_package(double x, double y) { spawn_particle_cargo(x, y, 1); }

void spawn_test_object(test_object kind, double x, double y) {
  switch (kind) {
    case test_object::racer:
      spawn_obstacle(obstacle_kind::racer, x, y);
      break;
    case test_object::cash:
      // Cash is created directly by its type, while the other pickups go through spawn_pickup()
      // with an item kind.
      instance_create<pickup_cash>(x, y);
      break;
    case test_object::lostcargo:
      spawn_pickup(item_kind::lostcargo, x, y);
      break;
    case test_object::food:
      spawn_pickup(item_kind::food, x, y);
      break;
    case test_object::repairkit:
      spawn_pickup(item_kind::repairkit, x, y);
      break;
    case test_object::specialcargo:
      spawn_pickup(item_kind::specialcargo, x, y);
      break;
  }
}
