/*
 * Keeps, fills and draws the things the pen dog uses, and looks them up for it. The dog steers by
 * those lookups and takes over the facing of the bed or dig spot it settles on. `filled` links
 * bowl and dog: the pointer sets it to 1 here, and a hungry dog sets it back to 0 after eating.
 */
#include "camp/dog_yard/pen_furniture.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/dog_yard/pen_dog.h"
#include "core/cursor.h"
#include "core/game_state.h"
#include "effects/particle_spawn.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

template <class Kind>
Kind* first_of_kind() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<Kind>() : nullptr;
}

void draw_turned(std::string_view role, double frame, double x, double y, double scale, double facing) {
  if (platform::Gfx* gfx = platform::services().gfx)
    gfx->draw_sprite_ext(assets::sprite(role), frame, x, y, scale, scale, facing, platform::c_white, 1);
}

}  // namespace

void pen_furniture::step() {
  if (!pen_dog()) instance_destroy();
}

void foodbowl::step() {
  pen_furniture::step();
  // The base step may just have destroyed the bowl, yet this call runs on; without the check it
  // could still fill and burst.
  if (destroyed() || filled == 1) return;
  const cursor* pointer = cursor_instance();
  // Each axis is tested alone, edge excluded: for a bowl at x 300, 363 is in reach, 364 is not.
  if (!pointer || std::abs(pointer->x - x) >= fill_reach || std::abs(pointer->y - y) >= fill_reach) return;
  filled = 1;
  platform::Rng& random = platform::rng();
  const int count = static_cast<int>(random.random_int(3, 5));
  spawn_particle_multi(x, y, count, 400, 1, assets::sprite("food"), random.random_real(-3, 3));
}

void foodbowl::draw() { draw_turned("pen_bowl", filled == 1 ? 1 : 0, x, y, scale, facing); }

void foodbowl::dump_state(nlohmann::json& out) const {
  out["foodbowl"] = {{"x", x}, {"y", y}, {"filled", filled}};
}

void bed::draw() { draw_turned("pen_bed", 0, x, y, scale, facing); }

void digpoint::draw() {
  if (global.dev_mode != 1) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->set_color(platform::Color::hex(0xFF00FF));
  // The circle marks where an arriving digger stops walking and snaps to the middle.
  gfx->draw_circle(x, y, settle_reach, true);
  gfx->set_color(platform::c_white);
}

foodbowl* pen_bowl() { return first_of_kind<foodbowl>(); }
bed* pen_bed() { return first_of_kind<bed>(); }
digpoint* pen_digpoint() { return first_of_kind<digpoint>(); }
