#include "effects/snowfall.h"

#include <array>

#include "core/room.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/gfx.h"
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

void draw_snow::create() {
  sprite_index = effect_sprite("snowfall");
  shadow_sprite = effect_sprite_if_any("snowfall_shadow");
  // The shadow must match the band frame for frame and pixel for pixel.
  if (shadow_sprite && !(sprite_index && same_layout(*shadow_sprite, *sprite_index))) shadow_sprite = nullptr;
  image_index = random_frame(sprite_index);
  scale = 4;
  xdrift = 0;
}

void draw_snow::step() {
  // In front of everything on the trail, behind the night's darkness.
  depth = -(room_height + 1);
  y += trail_scroll_speed();
  x += xdrift;
  if (y > room_height + off_trail_margin) instance_destroy();
}

void draw_snow::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite_index) return;
  for (double offset : tile_offsets) {
    if (shadow_sprite)
      gfx->draw_sprite_ext(shadow_sprite, image_index, x + offset, y + shadow_drop, scale, scale, 0, platform::c_white, 1);
    else
      gfx->draw_sprite_ext(sprite_index, image_index, x + offset, y + shadow_drop, scale, scale, 0, shadow, 1);
    gfx->draw_sprite_ext(sprite_index, image_index, x + offset, y, scale, scale, 0, platform::c_white, 1);
  }
}
