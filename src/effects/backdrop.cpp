/*
 * Prepares, moves and draws the floor tiles, each of which removes itself once it is far enough
 * below the room.
 */
#include "effects/backdrop.h"

#include "core/room.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

constexpr double off_trail_margin = 1000;  // px below the bottom edge

}  // namespace

void prepare_backdrop_ahead() {
  const platform::Sprite* sprite = effect_sprite("floor");
  // Frame 0, scale 4, no rotation and plain white match what `create` prepares and `draw` uses; if
  // the scale changes there, it has to change here too.
  if (platform::Gfx* gfx = platform::services().gfx; gfx && sprite)
    gfx->prepare_sprite_ahead(sprite, 0, 4, 4, 0, platform::c_white, 1);
}

void draw_backdrop::create() {
  sprite_index = effect_sprite("floor");
  scale = 4;
  image_xscale = image_yscale = scale;
  if (platform::Gfx* gfx = platform::services().gfx; gfx && sprite_index)
    gfx->prepare_sprite(sprite_index, 0, scale, scale, 0, platform::c_white, 1);
}

void draw_backdrop::step() {
  depth = 0;
  y += trail_scroll_speed();
  // Measured at the tile's own `y`, so it goes once that is more than 1000 px past the bottom
  // edge.
  if (y > room_height + off_trail_margin) instance_destroy();
}

void draw_backdrop::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  gfx->draw_sprite_ext(sprite_index, 0, x, y, scale, scale, 0, platform::c_white, 1);
}
