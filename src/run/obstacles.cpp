/*
 * Creates the trail's obstacles, scrolls them and applies their hits. The kinds stepped here go
 * through scroll_and_hit, which moves the obstacle, removes it once it is too low and otherwise
 * hands its box to collision_obstacle. A hit is written straight into the sled's fields, and the
 * sled's own step then acts on them: it drops the combo, throws a package or ends the run.
 */
#include "run/obstacles.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/moose.h"
#include "run/player.h"
#include "run/racer.h"
#include "run/trail_hitbox.h"

namespace {

platform::Gfx* gfx() { return platform::services().gfx; }

// A missing or single-frame picture gives frame 0 without using up a random number.
int random_frame_of(const platform::Sprite* picture) {
  if (!picture || picture->frame_count <= 1) return 0;
  return static_cast<int>(platform::rng().random_int(0, picture->frame_count - 1));
}

constexpr const char* crash_sounds[3] = {"crash_1", "crash_2", "crash_3"};

}  // namespace

bool collision_obstacle(baddie& obstacle, const platform::Box& box, int damage) {
  player* sled = find_player();
  if (!sled) return false;
  // The sled's step lowers the counter by 1, and 0 still protects: the sled can be hit again only
  // once it reaches -1. A touch refused here leaves the obstacle unmarked.
  if (!platform::boxes_overlap(box, sled->bbox()) || sled->damage_cooldown >= 0) return false;
  platform::Rng& rng = platform::rng();
  // Only a flag: player::step sets the combo and its timer back to 0 when it sees it, then clears
  // it.
  sled->damaged = 1;
  obstacle.collided = 1;
  sled->damage_cooldown = obstacle_protection_frames;
  sled->mylife -= damage;
  // A request, not the loss itself. player::step_load throws a package only if a lost delivery is
  // aboard and the sled is not a secure one, and clears the request either way.
  if (rng.random_int(0, 2) == 0) sled->removepackage = 1;
  sound_play_level(assets::sound(crash_sounds[rng.random_int(0, 2)]), global.volume_sfx, 0);
  spawn_particle_generic(sled->x, sled->y, static_cast<int>(rng.random_int(5, 10)), 400, 2);
  // The knock ignores the margins: a sled near the edge can be thrown past
  // it and must then steer back in.
  const double knock = static_cast<double>(rng.random_int(25, 45));
  sled->x += rng.random_int(0, 1) == 0 ? -knock : knock;
  sled->mistakes += 1;
  return true;
}

bool baddie::below_limit() const { return y > room_height + removal_limit; }

bool baddie::scroll_and_hit() {
  const player* sled = find_player();
  // The move comes first, so the limit and the hit are both judged at this frame's position.
  // Without a sled the obstacle stays where it is; a negative speed carries it back up.
  y += sled ? sled->finalspeed : 0;
  if (below_limit()) {
    instance_destroy();
    return false;
  }
  // The result is not needed, because a hit sets `collided` itself. An obstacle touched during
  // protection keeps 0 and is tested again each frame, so it can still hit if it overlaps the sled
  // when the protection ends.
  if (collided == 0) collision_obstacle(*this, trail_hitbox(*this), damage);
  return true;
}

void baddie::draw_debug_hitbox() const {
  if (global.dev_mode == 1) draw_trail_hitbox(trail_hitbox(*this));
}

// The list comes into being with its first entry. The returned reference points into that list, so
// add the extra fields before another entry is pushed, which may move the entries in memory.
nlohmann::json& baddie::dump_entry(nlohmann::json& out) const {
  nlohmann::json& list = out["obstacles"];
  list.push_back({{"kind", kind_name()}, {"x", x}, {"y", y}, {"collided", collided}, {"damage", damage}});
  return list.back();
}

void baddie::dump_state(nlohmann::json& out) const { dump_entry(out); }

// Rock.

void baddie_rock::create() {
  sprite_index = assets::sprite("rock");
  image_index = random_frame_of(sprite_index);
}

void baddie_rock::step() { scroll_and_hit(); }

void baddie_rock::draw() {
  if (platform::Gfx* g = gfx()) g->draw_sprite(sprite_index, image_index, x, y);
  draw_debug_hitbox();
}

// Ice hole.

void baddie_icehole::create() {
  damage = 15;
  sprite_index = assets::sprite("ice_hole");
  image_index = random_frame_of(sprite_index);
}

void baddie_icehole::step() { scroll_and_hit(); }

void baddie_icehole::draw() {
  if (platform::Gfx* g = gfx()) g->draw_sprite(sprite_index, image_index, x, y);
  draw_debug_hitbox();
}

// Trail marker. The hit box stays the standing marker's after it is knocked
// down, so the knocked-down picture may be any size.

void baddie_trailmarker::create() {
  sprite_index = assets::sprite("trail_marker");
  mask_index = sprite_index;
  knocked_down = assets::sprite("trail_marker_down");
  image_index = random_frame_of(sprite_index);
  marker_xscale = platform::rng().random_real(1.3, 1.6);
  marker_yscale = platform::rng().random_real(1.3, 1.6);
}

void baddie_trailmarker::step() { scroll_and_hit(); }

void baddie_trailmarker::draw() {
  const platform::Sprite* picture = collided == 1 ? knocked_down : sprite_index;
  if (platform::Gfx* g = gfx())
    g->draw_sprite_ext(picture, image_index, x, y, marker_xscale, marker_yscale, 0, platform::c_white, 1);
  draw_debug_hitbox();
}

// Willow: sorted by its height on the screen, so a lower bush covers the
// one behind it.

void baddie_willow::create() {
  removal_limit = 512;
  sprite_index = assets::sprite("willow");
  image_index = random_frame_of(sprite_index);
  // Used as the horizontal drawing scale, so -1 mirrors the picture.
  facing = platform::rng().random_int(0, 1) == 0 ? 1 : -1;
  stretch = platform::rng().random_real(1.5, 2.5);
  // A smaller depth is drawn in front: a bush at y 500 gets -500 and covers one at y 200 with
  // -200. The step sets it again after every move, or the order would stay that of the spawn
  // positions.
  depth = static_cast<int>(-y);
}

void baddie_willow::step() {
  if (scroll_and_hit()) depth = static_cast<int>(-y);
}

void baddie_willow::draw() {
  if (platform::Gfx* g = gfx())
    g->draw_sprite_ext(sprite_index, image_index, x, y, facing, stretch, 0, platform::c_white, 1);
  draw_debug_hitbox();
}

// There is no default case, so a compiler can warn when a new kind is left out. Null comes back
// only for a value outside the enum.
baddie* spawn_obstacle(obstacle_kind kind, double x, double y) {
  switch (kind) {
    case obstacle_kind::moose:
      return instance_create<baddie_moose>(x, y);
    case obstacle_kind::rock:
      return instance_create<baddie_rock>(x, y);
    case obstacle_kind::trailmarker:
      return instance_create<baddie_trailmarker>(x, y);
    case obstacle_kind::willow:
      return instance_create<baddie_willow>(x, y);
    case obstacle_kind::icehole:
      return instance_create<baddie_icehole>(x, y);
    case obstacle_kind::racer:
      return instance_create<baddie_racer>(x, y);
  }
  return nullptr;
}
