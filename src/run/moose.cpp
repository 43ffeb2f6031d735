/*
 * Runs a moose that scrolls down with the trail, standing or walking sideways, and bolts the way
 * it faces when the sled touches it.
 */
#include "run/moose.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/player.h"
#include "run/trail_hitbox.h"

void baddie_moose::create() {
  platform::Rng& rng = platform::rng();
  standing = assets::sprite("moose_stand");
  walking = assets::sprite("moose_walk");
  mask_index = standing;
  dir = rng.random_int(0, 1) == 0 ? 1 : -1;
  // One moose in three walks, at 1 to 3 px a frame; a speed of exactly 0 selects the standing
  // picture below.
  movespd = rng.random_int(0, 2) == 0 ? rng.random_real(1, 3) * dir : 0;
  sprite_index = movespd == 0 ? standing : walking;
  depth = static_cast<int>(-y);
}

void baddie_moose::step() {
  const player* sled = find_player();
  y += sled ? sled->finalspeed : 0;
  x += movespd;
  if (y > room_height + removal_limit || x < -moose_side_limit || x > room_width + moose_side_limit) {
    instance_destroy();
    return;
  }
  const platform::Box box = trail_hitbox(*this);
  if (collided == 0) collision_obstacle(*this, box, damage);
  // Tested apart from `collided`, so the bolt does not depend on whether the hit has been counted.
  // Nothing slows the moose again; it runs until it passes a side or bottom limit.
  if (sled && platform::boxes_overlap(box, sled->bbox())) {
    movespd = moose_bolt_speed * dir;
    sprite_index = walking;
  }
  depth = static_cast<int>(-y);
}

void baddie_moose::draw() {
  anim_frame += 0.15;
  if (platform::Gfx* g = platform::services().gfx)
    g->draw_sprite_ext(sprite_index, anim_frame, x, y, dir, 1, 0, platform::c_white, 1);
  draw_debug_hitbox();
}

void baddie_moose::dump_state(nlohmann::json& out) const {
  nlohmann::json& entry = dump_entry(out);
  entry["dir"] = dir;
  entry["movespd"] = movespd;
}
