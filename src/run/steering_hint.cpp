#include "run/steering_hint.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/files/storage.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "run/player.h"

namespace {

// The lesson stands below the sled, over trail already passed, so it hides
// nothing the player must steer round; this far below the sled's centre, px
// (clear of the musher and the runners' spray), and kept inside the screen.
constexpr double below_sled = 96;
constexpr double bottom_air = 16;
constexpr double plate_padding = 28;
constexpr platform::Color plate_colour = platform::Color::hex(0x101820);
constexpr double wrap = room_width - 4 * plate_padding;

bool on_android() {
  const platform::Input* input = platform::services().input;
  return input && input->is_android();
}

}  // namespace

std::string steering_hint_text() {
  const bool halves = global.control_style == 1;
  // The device chooses between touch and mouse wording, the control style between screen halves
  // and the sled itself. The line breaks are part of the text, and the plate's measured height
  // includes them.
  if (on_android())
    return halves ? "Hold a finger on the left or\nright half of the screen to steer"
                  : "Hold a finger left or right\nof the sled to steer";
  return halves ? "Hold Left or Right arrow to steer,\nor hold the mouse on a screen half"
                : "Hold Left or Right arrow to steer,\nor hold the mouse beside the sled";
}

void steering_hint::create() { depth = -(room_height + 100); }

void steering_hint::step() {
  if (--frames_left <= 0) instance_destroy();
}

void steering_hint::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || frames_left <= 0) return;
  const double fade = std::min(1.0, frames_left / static_cast<double>(fade_frames));
  const std::string text = steering_hint_text();
  gfx->set_font(assets::loaded() ? assets::font(assets::font_role::hud) : nullptr);
  gfx->set_halign(platform::HAlign::center);
  gfx->set_valign(platform::VAlign::top);
  const double height = gfx->text_height(text, -1, wrap);
  const double left = plate_padding, right = room_width - plate_padding;
  const player* sled = find_player();
  const double plate_height = height + 2 * plate_padding;
  const double wanted_top = sled ? sled->y + below_sled : room_height - bottom_air - plate_height;
  const double plate_top = std::min(wanted_top, room_height - bottom_air - plate_height);
  const double bottom = plate_top + plate_height;

  gfx->set_color(plate_colour);
  gfx->set_alpha(0.85 * fade);
  gfx->draw_rectangle(left, plate_top, right, bottom, false);
  gfx->set_alpha(fade);
  gfx->set_color(platform::c_white);
  gfx->draw_text_ext(room_width / 2.0, plate_top + plate_padding, text, -1, wrap);

  // Arrows either side of the sled, or of the screen's middle for halves.
  const double centre = global.control_style == 1 || !sled ? room_width / 2.0 : sled->x;
  const double arrow_y = sled ? sled->y - 150 : room_height / 2.0;
  for (const double side : {-1.0, 1.0}) {
    const double base = centre + side * 110, tip = centre + side * 170;
    gfx->set_color(plate_colour);
    gfx->set_alpha(0.85 * fade);
    gfx->draw_triangle(base, arrow_y - 34, base, arrow_y + 34, tip, arrow_y, false);
    gfx->set_color(platform::c_white);
    gfx->set_alpha(fade);
    gfx->draw_triangle(base, arrow_y - 34, base, arrow_y + 34, tip, arrow_y, true);
  }
  gfx->set_alpha(1);
  gfx->set_halign(platform::HAlign::left);
}

void steering_hint::dump_state(nlohmann::json& out) const {
  out["frames_left"] = frames_left;
  out["text"] = steering_hint_text();
}

void show_steering_hint_once() {
  platform::Storage* storage = platform::services().storage;
  // Without storage there is no way to remember the hint, so it is not shown at all.
  if (!storage || storage->exists(steering_hint_file)) return;
  // Written at once: a run left halfway still counts as the one that taught.
  storage->write(steering_hint_file, "1\n");
  instance_create<steering_hint>(0, 0);
}

void prepare_steering_hint_ahead() {
  platform::Gfx* gfx = platform::services().gfx;
  platform::Storage* storage = platform::services().storage;
  if (!gfx || !assets::loaded() || !storage || storage->exists(steering_hint_file)) return;
  // Wrapping measures every growing run of words; measured now, the run's
  // first frame finds them measured.
  const platform::Font* previous = gfx->font();
  gfx->set_font(assets::font(assets::font_role::hud));
  gfx->text_height(steering_hint_text(), -1, wrap);
  gfx->set_font(previous);
}
