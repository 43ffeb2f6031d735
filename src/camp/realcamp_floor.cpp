/*
 * Lays a square of `tiles` by `tiles` ground sprites from the object's position and moves that
 * position each step by the camp's world shift, so the whole ground slides as one. The sprite is
 * picked once at creation, and nothing is drawn without it.
 */
#include "camp/realcamp_floor.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/realcamp_player.h"
#include "core/room.h"
#include "platform/gfx.h"
#include "platform/services.h"

void realcamp_floor::create() {
  sprite_index = assets::sprite("ground");
  depth = 1;
}

void realcamp_floor::step() {
  const platform::Point shift = realcamp_world_shift();
  x += shift.x;
  y += shift.y;
}

void realcamp_floor::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  const double tile_w = sprite_index->width * scale, tile_h = sprite_index->height * scale;
  for (int row = 0; row < tiles; ++row)
    for (int column = 0; column < tiles; ++column) {
      // With a sprite 100 px wide at scale 2, column 3 starts 600 px right of `x`.
      const double left = x + column * tile_w, top = y + row * tile_h;
      // Tiles wholly off the view cost nothing to leave out.
      if (left > room_width || top > room_height || left + tile_w < 0 || top + tile_h < 0) continue;
      gfx->draw_sprite_ext(sprite_index, 0, left, top, scale, scale, 0, platform::c_white, 1);
    }
}

void realcamp_floor::dump_state(nlohmann::json& out) const {
  out["realcamp"]["realcamp_floor"] = {{"x", x}, {"y", y}, {"active", active()}};
}
