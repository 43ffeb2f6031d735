#include "effects/bird.h"

#include <cmath>

#include "core/room.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

namespace {

constexpr double startle_distance = 256;  // px from the sled
constexpr double off_screen_margin = 128;  // px beyond the top or bottom edge
constexpr double lifespan_after = 100;     // frames it may still fly once its life is over
constexpr double wing_beat = 0.1;          // wing timer per drawn frame: a beat every 11 frames
constexpr int frame_sitting = 0;

}  // namespace

void particle_bird::create() {
  platform::Rng& rng = platform::rng();
  sprite_index = effect_sprite("bird");
  lifespan = 300;
  scale = 1;
  const double drift = rng.random_real(0.8, 3);
  xdrift = drift * rng.choose({-1.0, 1.0});
  ydrift = 0;
  const double speed = rng.random_real(0.04, 0.9);
  driftspeed = speed * rng.choose({-1.0, 1.0});
  flying = false;
  wing_timer = 1;
  image_index = frame_sitting;
}

void particle_bird::step() {
  // Sitting, it sorts with everything else on the trail.
  depth = static_cast<int>(-y);
  if (const platform::Instance* sled = trail_sled();
      sled && platform::point_distance_under(x, y, sled->x, sled->y, startle_distance))
    flying = true;
  if (flying) {
    // In the air, over everything on the trail.
    depth = -room_height;
    lifespan -= 1;
    x += xdrift;
    y += ydrift;
    xdrift += driftspeed;
    ydrift -= std::abs(driftspeed) / 2;
  } else {
    y += trail_scroll_speed();
  }
  // The picture faces right; mirrored, it faces the side it turns to.
  image_xscale = driftspeed > 0 ? scale : -scale;
  image_yscale = scale;
  if (y < -off_screen_margin || y > room_height + off_screen_margin || lifespan <= -lifespan_after)
    instance_destroy();
}

void particle_bird::draw() {
  if (flying) {
    wing_timer -= wing_beat;
    if (wing_timer < 0) {
      wing_timer = 1;
      image_index = image_index == 1 ? 2 : 1;
    }
  } else {
    image_index = frame_sitting;
  }
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  gfx->draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, platform::c_white, 1);
}
