#include "core/cursor.h"

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

// The collision outline alone: a picture with nothing to show, only a box
// around its origin.
const platform::Sprite& cursor_mask() {
  static const platform::Sprite mask = [] {
    platform::Sprite sprite;
    sprite.name = "cursor mask";
    sprite.width = sprite.height = static_cast<int>(2 * cursor::box_reach);
    sprite.xorigin = sprite.yorigin = cursor::box_reach;
    sprite.bbox = platform::Box{0, 0, 2 * cursor::box_reach, 2 * cursor::box_reach};
    return sprite;
  }();
  return mask;
}

}  // namespace

void cursor::create() {
  depth = -1920;
  mask_index = &cursor_mask();
  glerp = 0;
}

void cursor::step() {
  focus.step();
  const platform::Input* input = platform::services().input;
  if (input && input->pointer_held()) {
    x = input->pointer_x();
    y = input->pointer_y();
    glerp = linger_steps;
  }
  if (glerp < 1) {
    x = park_x;
    y = park_y;
  }
  // Stops at 0 rather than counting down for ever; below 1 is all that matters.
  if (glerp > 0) --glerp;
  hint.step();
}

void cursor::draw() {
  hint.draw();
  focus.draw();
  // Nothing else to see in play; developer mode shows the box that controls test.
  if (global.dev_mode != 1) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  const platform::Box box = bbox();
  const platform::Color previous = gfx->color();
  gfx->set_color(platform::Color::hex(0xFF0000));
  gfx->draw_rectangle(box.left, box.top, box.right, box.bottom, true);
  gfx->set_color(previous);
}

void cursor::dump_state(nlohmann::json& out) const {
  out["glerp"] = glerp;
  hint.dump(out);
  // The order the focus walks, for scripts that steer it.
  nlohmann::json order = nlohmann::json::array();
  if (const noted_screen* screen = current_screen())
    for (const control_notes::note& entry : reading_order(screen->screen_controls().notes())) order.push_back(entry.name);
  out["focus"] = {{"control", focus.focused()},
                  {"ring", focus_ring_wanted()},
                  {"holding", focus.holding()},
                  {"order", std::move(order)}};
}

cursor* cursor_instance() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<cursor>() : nullptr;
}

bool cursor_overlaps(const platform::Box& rect) {
  const cursor* pointer = cursor_instance();
  return pointer && platform::boxes_overlap(pointer->bbox(), rect);
}
