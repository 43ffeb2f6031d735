#include "camp/walk/realcamp_floor.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/walk/realcamp_player.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

constexpr platform::Color deep_snow = platform::Color::hex(0xD3DEE9);

}  // namespace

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
  // Past the camp's trodden ground lies deep, untouched snow.
  if (x > 0 || y > 0 || x + tiles * tile_w < room_width || y + tiles * tile_h < room_height) {
    gfx->set_color(deep_snow);
    gfx->set_alpha(1);
    gfx->draw_rectangle(0, 0, room_width, room_height, false);
    gfx->set_color(platform::c_white);
  }
  for (int row = 0; row < tiles; ++row)
    for (int column = 0; column < tiles; ++column) {
      const double left = x + column * tile_w, top = y + row * tile_h;
      // Tiles wholly off the view cost nothing to leave out.
      if (left > room_width || top > room_height || left + tile_w < 0 || top + tile_h < 0) continue;
      gfx->draw_sprite_ext(sprite_index, 0, left, top, scale, scale, 0, platform::c_white, 1);
    }
}

void realcamp_floor::dump_state(nlohmann::json& out) const {
  out["realcamp"]["realcamp_floor"] = {{"x", x}, {"y", y}, {"active", active()}};
}
