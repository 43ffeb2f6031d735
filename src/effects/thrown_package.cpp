#include "effects/thrown_package.h"

#include <cmath>

#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "effects/effect_art.h"
#include "effects/particle_spawn.h"
#include "effects/snow_greebles.h"
#include "effects/world_links.h"
#include "platform/loop/rng.h"

namespace {

constexpr double thrown_scale = 1.4;  // big while it flies, as if nearer the eye
constexpr double landed_scale = 0.9;
constexpr double off_trail_margin = 128;  // px below the bottom edge
constexpr double frame_cycle = 0.04;

}  // namespace

void particle_cargo::create() {
  platform::Rng& rng = platform::rng();
  sprite_index = effect_sprite("cargo_package");
  // Thrown up the screen, somewhere in a fan 60° either side of straight up.
  dir = static_cast<double>(rng.random_int(30, 150));
  spd = rng.random_real(5, 8);
  rot = dir;
  const double turn = rng.random_real(1, 4);
  rot_change = turn * rng.choose({-1.0, 1.0});
  scale = thrown_scale;
  alpha = 1;
  image_index = random_frame(sprite_index);
  image_speed = frame_cycle;
  sync_image();
}

void particle_cargo::land() {
  landed = true;
  spawn_particle_snow(x, y, 15, 400, 2);
  platform::Rng& rng = platform::rng();
  const auto clumps = rng.random_int(2, 5);
  for (long long i = 0; i < clumps; ++i) {
    const double r1 = static_cast<double>(rng.random_int(16, 48));
    const double r2 = static_cast<double>(rng.random_int(16, 48));
    const double a1 = static_cast<double>(rng.random_int(0, 360));
    const double a2 = static_cast<double>(rng.random_int(0, 360));
    instance_create<greeble_snow>(x + r1 * std::cos(platform::degrees_to_radians(a1)),
                                  y - r2 * std::sin(platform::degrees_to_radians(a2)));
  }
}

void particle_cargo::step() {
  if (!fly()) {
    // On the ground it lies on the trail, which carries it down.
    direction = 270;
    speed = trail_scroll_speed();
    if (!landed) land();
    scale = landed_scale;
    sync_image();
    // Only a package on the ground can be picked up again, by its own outline.
    if (platform::Instance* sled = trail_sled(); sled && platform::instances_collide(*this, *sled)) {
      trail_sled_regain_package(*sled);
      sound_play_level(effect_sound("pickup_cargo"), global.volume_sfx, 0);
      instance_destroy();
      return;
    }
  } else {
    sync_image();
  }
  if (y > room_height + off_trail_margin) instance_destroy();
}
