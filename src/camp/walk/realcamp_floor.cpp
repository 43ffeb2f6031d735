/*
 * Draws the camp's ground and its fence, and keeps the walker inside. The floor shifts with the
 * world in each step, and everything else is derived from its position: the tiles, the four fence
 * sides and the area that realcamp_fence_ahead() tests moves against. Because drawing and blocking
 * both use fenced_area(), the fence stops the walker where it is seen.
 */
#include "camp/walk/realcamp_floor.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/walk/realcamp_player.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

constexpr platform::Color deep_snow = platform::Color::hex(0xD3DEE9);
constexpr platform::Color post_wood = platform::Color::hex(0x5A3A22);
constexpr platform::Color rail_wood = platform::Color::hex(0x8A5A35);
constexpr platform::Color fence_shadow = platform::Color::hex(0x9AA8B8);
constexpr double post_half = 6;   // px
constexpr double post_rise = 14;  // px the post's top stands above its foot
constexpr double rail_width = 4;  // px

// Strict on all four sides: a box that just touches the edge already counts as outside.
bool inside(const platform::Box& box, const platform::Box& area) {
  return box.left > area.left && box.right < area.right && box.top > area.top && box.bottom < area.bottom;
}

// One side of the fence from (x1, y1) to (x2, y2): its shadow on the snow,
// two rails and the posts, only where the view shows it.
void draw_fence_side(platform::Gfx& gfx, double x1, double y1, double x2, double y2) {
  // The view is widened by the size of a post, so a side lying just off the screen is still drawn
  // when its posts reach into it.
  const platform::Box view{-post_half, -post_half - post_rise, room_width + post_half, room_height + post_half};
  if (!platform::boxes_overlap(platform::box_from_corners(x1, y1, x2, y2), view)) return;
  gfx.set_color(fence_shadow);
  gfx.draw_line(x1 + 4, y1 + 4, x2 + 4, y2 + 4, rail_width);
  gfx.set_color(rail_wood);
  gfx.draw_line(x1, y1 - post_rise / 2, x2, y2 - post_rise / 2, rail_width);
  gfx.draw_line(x1, y1 - post_rise, x2, y2 - post_rise, rail_width);
  const double length = platform::point_distance(x1, y1, x2, y2);
  // Rounding down gives the number of gaps, and the posts are then spread evenly so that both ends
  // get one. A side of 1000 px has 12 gaps and 13 posts, about 83 px apart rather than 80.
  const int posts = static_cast<int>(length / realcamp_floor::fence_post_step);
  gfx.set_color(post_wood);
  for (int i = 0; i <= posts; ++i) {
    // A side shorter than one post step has no gap to divide by and gets a single post at its
    // start.
    const double t = posts == 0 ? 0 : static_cast<double>(i) / posts;
    const double px = x1 + (x2 - x1) * t, py = y1 + (y2 - y1) * t;
    // The lower limit is extended by the post's rise, since a post with its foot below the view
    // can still show its top.
    if (px < view.left || px > view.right || py < view.top || py > view.bottom + post_rise) continue;
    gfx.draw_rectangle(px - post_half, py - post_rise - post_half, px + post_half, py + post_half, false);
  }
}

}  // namespace

platform::Box realcamp_floor::fenced_area() const {
  // Without a sprite the area is a single point. Nothing lies strictly inside that, so the fence
  // then blocks nothing.
  if (!sprite_index) return {x, y, x, y};
  // Tiles 64 px wide would make the ground 5 x 64 x 5 = 1600 px across, leaving 1472 px between
  // the fences.
  const double width = tiles * sprite_index->width * scale, height = tiles * sprite_index->height * scale;
  return {x + fence_inset, y + fence_inset, x + width - fence_inset, y + height - fence_inset};
}

bool realcamp_fence_ahead(const platform::Box& here, std::span<const platform::Box> moves) {
  platform::Runtime* runtime = platform::services().runtime;
  const realcamp_floor* floor = runtime ? runtime->find_first<realcamp_floor>() : nullptr;
  if (!floor || !floor->active()) return false;
  const platform::Box area = floor->fenced_area();
  // Has to come before the move test: from outside, a step back toward the camp can still end
  // outside and would be refused.
  if (!inside(here, area)) return false;
  for (const platform::Box& move : moves)
    if (!inside(move, area)) return true;
  return false;
}

void realcamp_floor::create() {
  sprite_index = assets::sprite("ground");
  // One behind depth 0, which is the depth ordinary buildings above the room's top edge take.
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
    // Painted only when the ground leaves part of the room bare, and before the tiles, so that
    // they cover it.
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
  // Drawn after the tiles, which would otherwise hide the rails and posts.
  const platform::Box fence = fenced_area();
  gfx->set_alpha(1);
  draw_fence_side(*gfx, fence.left, fence.top, fence.right, fence.top);
  draw_fence_side(*gfx, fence.left, fence.bottom, fence.right, fence.bottom);
  draw_fence_side(*gfx, fence.left, fence.top, fence.left, fence.bottom);
  draw_fence_side(*gfx, fence.right, fence.top, fence.right, fence.bottom);
  gfx->set_color(platform::c_white);
}

void realcamp_floor::dump_state(nlohmann::json& out) const {
  const platform::Box fence = fenced_area();
  out["realcamp"]["realcamp_floor"] = {{"x", x},
                                       {"y", y},
                                       {"active", active()},
                                       {"fence", {fence.left, fence.top, fence.right, fence.bottom}}};
}
