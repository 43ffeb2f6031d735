/*
 * Moves and draws one band of snow, and readies its pictures before they are needed. The early
 * pass, creation and drawing all go through the same tile walk, so the sprite, frame, scale and
 * tint handed over for preparation are those later drawn. A change to the walk therefore reaches
 * all three, while the sprite choice is made separately in the early pass and in creation and must
 * stay alike.
 */
#include "effects/snowfall.h"

#include <array>

#include "core/room.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

constexpr double off_trail_margin = 1000;  // px below the bottom edge: the band is tall
constexpr std::array<double, 5> tile_offsets = {0, -400, -800, 400, 800};
constexpr double shadow_drop = 4;  // px
constexpr platform::Color shadow = platform::Color::hex(0x404040);

bool same_layout(const platform::Sprite& a, const platform::Sprite& b) {
  return a.width == b.width && a.height == b.height && a.frame_count == b.frame_count && a.xorigin == b.xorigin &&
         a.yorigin == b.yorigin;
}

}  // namespace

// Uses a local band that never enters the room and whose create() is not run, so its scale is the
// member default. That default must equal the scale create() sets.
void prepare_snowfall_ahead() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  draw_snow band;
  band.sprite_index = effect_sprite("snowfall");
  band.shadow_sprite = effect_sprite_if_any("snowfall_shadow");
  if (!band.sprite_index) return;
  if (band.shadow_sprite && !same_layout(*band.shadow_sprite, *band.sprite_index)) band.shadow_sprite = nullptr;
  for (int frame = 0; frame < band.sprite_index->frame_count; ++frame) {
    band.image_index = frame;
    band.each_picture([gfx](const platform::Sprite* sprite, double at, double, double, double xscale, platform::Color tint) {
      gfx->prepare_sprite_ahead(sprite, at, xscale, xscale, 0, tint, 1);
    });
  }
}

void draw_snow::create() {
  sprite_index = effect_sprite("snowfall");
  shadow_sprite = effect_sprite_if_any("snowfall_shadow");
  // The shadow must match the band frame for frame and pixel for pixel.
  if (shadow_sprite && !(sprite_index && same_layout(*shadow_sprite, *sprite_index))) shadow_sprite = nullptr;
  image_index = random_frame(sprite_index);
  scale = 4;
  // This overwrites any earlier drift, so the wind has to be set after create() has run.
  xdrift = 0;
  // The band and its dark copy are large: ready them now, not in the frame
  // that first shows them.
  if (platform::Gfx* gfx = platform::services().gfx; gfx && sprite_index)
    each_picture([gfx](const platform::Sprite* sprite, double frame, double, double, double xscale, platform::Color tint) {
      gfx->prepare_sprite(sprite, frame, xscale, xscale, 0, tint, 1);
    });
}

template <class Draw>
void draw_snow::each_picture(Draw draw) const {
  // With x at 500 the tiles are drawn at 500, 100, -300, 900 and 1300.
  for (double offset : tile_offsets) {
    if (shadow_sprite)
      draw(shadow_sprite, image_index, x + offset, y + shadow_drop, scale, platform::c_white);
    else
      draw(sprite_index, image_index, x + offset, y + shadow_drop, scale, shadow);
    draw(sprite_index, image_index, x + offset, y, scale, platform::c_white);
  }
}

void draw_snow::step() {
  // In front of everything on the trail, behind the night's darkness.
  depth = -(room_height + 1);
  // Without a sled the scroll speed is 0, so the band stays at its height and does not reach the
  // removal limit.
  y += trail_scroll_speed();
  x += xdrift;
  if (y > room_height + off_trail_margin) instance_destroy();
}

void draw_snow::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  each_picture([gfx](const platform::Sprite* sprite, double frame, double x, double y, double scale, platform::Color tint) {
    gfx->draw_sprite_ext(sprite, frame, x, y, scale, scale, 0, tint, 1);
  });
}
