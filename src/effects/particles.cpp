#include "effects/particles.h"

#include "core/game_state.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

namespace {

constexpr double burst_slowdown = 0.05;  // px per frame, each frame
constexpr double burst_rest_speed = 0.5;  // at or below this the burst is over
constexpr double burst_fade = 0.1;        // opacity per frame
constexpr double frame_cycle = 0.04;      // frames per frame for cycling pictures
constexpr platform::Color fleck_shade = platform::Color::hex(0x808080);
constexpr platform::Color debug_red = platform::Color::hex(0xFF0000);

double random_sign() { return platform::rng().choose({-1.0, 1.0}); }

}  // namespace

void burst_particle::create() {
  platform::Rng& rng = platform::rng();
  dir = static_cast<double>(rng.random_int(0, 360));
  // The angle starts from the particle's own random direction, even when the
  // spawner sends every particle the same way.
  rot = dir;
  spd = rng.random_real(2, 4);
  const double turn = rng.random_real(0.7, 3);
  rot_change = turn * random_sign();
  scale = 1;
  alpha = 1;
}

bool burst_particle::fly() {
  if (spd <= burst_rest_speed) return false;
  speed = spd;
  direction = dir;
  spd -= burst_slowdown;
  rot += rot_change;
  return true;
}

void burst_particle::fade() {
  alpha -= burst_fade;
  if (alpha <= 0) instance_destroy();
}

void burst_particle::step() {
  if (!fly()) fade();
  sync_image();
}

void burst_particle::sync_image() {
  image_xscale = image_yscale = scale;
  image_angle = rot;
  image_alpha = alpha;
}

void burst_particle::draw_picture(platform::Color tint, double y_offset) const {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  gfx->draw_sprite_ext(sprite_index, image_index, x, y + y_offset, scale, scale, rot, tint, alpha);
}

void burst_particle::draw() {
  draw_picture(image_blend, 0);
  if (global.dev_mode) draw_flight_lines(*this, spd, dir);
}

void draw_flight_lines(const platform::Instance& particle, double spd, double dir) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  const platform::Color colour = gfx->color();
  const double opacity = gfx->alpha();
  gfx->set_color(debug_red);
  gfx->set_alpha(1);
  gfx->draw_line(particle.x, particle.y, particle.x + platform::lengthdir_x(5 * spd, dir),
                 particle.y + platform::lengthdir_y(5 * spd, dir));
  const platform::Box box = particle.bbox();
  gfx->draw_line(box.left, box.top, box.right, box.top);
  gfx->set_color(colour);
  gfx->set_alpha(opacity);
}

void particle_generic::create() {
  burst_particle::create();
  sprite_index = effect_sprite("particle_generic");
  image_index = random_frame(sprite_index);
  image_speed = frame_cycle;
  sync_image();
}

void particle_multiple::create() {
  burst_particle::create();
  image_speed = frame_cycle;
  sync_image();
}

void particle_multiple::set_picture(const platform::Sprite* picture) {
  sprite_index = picture;
  image_index = random_frame(picture);
}

void particle_multiple::step() {
  // In the explorable camp the world moves under a walker who stays put, so
  // a fading particle drifts with the world. The burst overrides this.
  if (const auto walker = camp_walker()) {
    if (walker->speed > 0) {
      speed = walker->speed;
      direction = walker->heading - 180;
    } else {
      speed = 0;
    }
  }
  burst_particle::step();
}

void trail_fleck::step() {
  burst_particle::step();
  if (trail_sled()) y += trail_scroll_speed() / 2;
}

void trail_fleck::draw() {
  draw_picture(platform::c_white, 0);
  draw_picture(fleck_shade, 1);
  if (global.dev_mode) draw_flight_lines(*this, spd, dir);
}

void particle_snow::create() {
  burst_particle::create();
  sprite_index = effect_sprite("particle_snow");
  image_index = random_frame(sprite_index);
  // In the dog yard, snow kicked up by the pen dog sits under it.
  if (const platform::Instance* dog = first_pen_dog()) depth = dog->depth + 1;
  sync_image();
}

void particle_boost::create() {
  burst_particle::create();
  sprite_index = effect_sprite("particle_boost");
  image_index = random_frame(sprite_index);
  sync_image();
}
