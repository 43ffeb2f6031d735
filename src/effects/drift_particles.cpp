/*
 * Moves, fades and draws the drifting particles. Each kind's `create` calls `start` for the common
 * values and then picks its own drifts; the shared `step` and `draw` do the rest.
 */
#include "effects/drift_particles.h"

#include "effects/effect_art.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

namespace {

constexpr double drift_fade = 0.01;  // opacity per frame once the life is over
constexpr double sleep_swell = 0.02;  // scale per frame

double random_sign() { return platform::rng().choose({-1.0, 1.0}); }

}  // namespace

void drift_particle::start(const char* role) {
  sprite_index = effect_sprite(role);
  lifespan = 30;
  alpha = 1;
  scale = 1;
}

void drift_particle::step() {
  lifespan -= 1;
  x += xdrift;
  y += ydrift;
  // Changed after the move, so the first frame still uses the starting `ydrift`.
  ydrift -= driftspeed;
  // From 30, the 30th step brings `lifespan` to 0 and takes off the first 0.01 of opacity.
  if (lifespan < 1) {
    alpha -= drift_fade;
    if (alpha < 0) instance_destroy();
  }
  image_xscale = image_yscale = scale;
  image_alpha = alpha;
}

void drift_particle::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  gfx->draw_sprite_ext(sprite_index, 0, x, y, scale, scale, 0, platform::c_white, alpha);
}

void particle_love::create() {
  start("particle_heart");
  platform::Rng& rng = platform::rng();
  const double drift = rng.random_real(0.4, 1);
  xdrift = drift * random_sign();
  ydrift = 0;
  driftspeed = 0.01;
}

void particle_money::create() {
  start("particle_money");
  platform::Rng& rng = platform::rng();
  const double drift = rng.random_real(0.8, 3);
  xdrift = drift * random_sign();
  ydrift = 0;
  driftspeed = rng.random_real(0.01, 0.7);
}

void particle_sleep::create() {
  start("particle_sleep");
  platform::Rng& rng = platform::rng();
  const double drift = rng.random_real(0.8, 3);
  xdrift = drift * random_sign();
  // It sinks a little before it starts to rise.
  ydrift = 1;
  // The sinking is used up after about 5 frames at 0.2, but takes about 100 at 0.01.
  driftspeed = rng.random_real(0.01, 0.2);
}

void particle_sleep::step() {
  // Grown before the shared step, which copies `scale` into the image scales. A mark that starts
  // at 1 has reached 1.6 when its fade begins.
  scale += sleep_swell;
  drift_particle::step();
}
