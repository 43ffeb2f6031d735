#include "camp/store/draw_menu_secret.h"

#include <array>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/store/redeem.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/room.h"
#include "core/save_files.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/services.h"

namespace {

using assets::font_role;

// The keypad's layout origin; it does not scroll.
constexpr double origin_x = 32, origin_y = 0;
constexpr double title_top = 16;
constexpr double line_gap = 8;
constexpr double grid_gap = 24;
constexpr platform::Color flash_grey = platform::Color::hex(0x404040);
constexpr std::string_view sound_keypad = "keypad_click";

// Row by row: 1 2 3, 4 5 6, 7 8 9, clear 0 submit.
constexpr std::array<std::string_view, 12> key_labels = {"1", "2", "3", "4", "5", "6",
                                                         "7", "8", "9", "clear", "0", "submit"};

platform::Box key_box(int index, double grid_top) {
  const double left = origin_x + (index % 3) * keypad_key_pitch;
  const double top = grid_top + (index / 3) * keypad_key_pitch;
  return platform::Box{left, top, left + keypad_key_size, top + keypad_key_size};
}

bool inside(const platform::Box& box, double x, double y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// Digits and clear answer to either finger: the first through the cursor,
// the second where it lifts, so two thumbs can type.
bool released_on(const platform::Box& box) {
  const platform::Input* input = platform::services().input;
  if (!input) return false;
  if (input->pointer_released() && cursor_overlaps(box)) return true;
  const platform::TouchPoint& second = input->touch(1);
  return second.released && inside(box, second.x, second.y);
}

void draw_key(const platform::Box& box, std::string_view label) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  graphics->draw_sprite_ext(assets::sprite("keypad_key"), 0, box.left, box.top, 1, 1, 0, platform::c_white, 1);
  const double centre_x = (box.left + box.right) / 2, centre_y = (box.top + box.bottom) / 2;
  if (label == "clear" || label == "submit") {
    const platform::Sprite* icon = assets::sprite(label == "clear" ? "keypad_clear" : "keypad_check");
    graphics->draw_sprite_ext(icon, 0, centre_x, centre_y, 1.5, 1.5, 0, platform::c_white, 1);
    return;
  }
  graphics->set_font(assets::font(font_role::menu));
  graphics->set_halign(platform::HAlign::center);
  graphics->set_valign(platform::VAlign::middle);
  graphics->set_color(platform::c_black);
  graphics->set_alpha(1);
  graphics->draw_text(centre_x, centre_y, label);
  graphics->set_halign(platform::HAlign::left);
  graphics->set_valign(platform::VAlign::top);
  graphics->set_color(platform::c_white);
}

void flash_key(const platform::Box& box) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  graphics->set_color(flash_grey);
  graphics->set_alpha(1);
  graphics->draw_rectangle(box.left, box.top, box.right, box.bottom, false);
  graphics->set_color(platform::c_white);
}

// The typed digits on one line: a code longer than the line shows its last
// digits behind "...", so the keys never move down.
std::string code_line(const std::string& code) {
  if (camp_text_extent(0, 0, code, font_role::hud, -1).width() <= camp_wrap) return code;
  std::string tail = code;
  while (!tail.empty() && camp_text_extent(0, 0, "..." + tail, font_role::hud, -1).width() > camp_wrap)
    tail.erase(0, 1);
  return "..." + tail;
}

void leave_keypad(draw_camp& camp) {
  camp.dogshop_state = 0;
  camp.responsestring.clear();
  camp.scroll.originy = 0;
  camp_sound(sound_menu_tap, 0);
  io_export_dogs();
  clear_pending_input();
}

}  // namespace

void draw_menu_secret(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.scroll.scrollbar_boty = room_height;

  const platform::Input* input = platform::services().input;
  camp.note_control("Back to Shop", camp_back_box("Back to Shop"));
  if (camp_back_tapped(camp, "Back to Shop") || (input && input->key_pressed(platform::Key::backspace))) {
    leave_keypad(camp);
    return;
  }

  const platform::Box title = camp_text(origin_x, origin_y + title_top, "Secret Code", font_role::title);
  const double line = camp_line_height(font_role::hud);
  const double message_top = title.bottom + line_gap;
  camp_text(origin_x, message_top, camp.responsestring, font_role::hud, camp_yellow, -1);
  const double code_top = message_top + line;
  camp_text(origin_x, code_top, code_line(camp.codestring), font_role::hud, platform::c_white, -1);
  const double grid_top = code_top + line + grid_gap;

  for (int index = 0; index < static_cast<int>(key_labels.size()); ++index) {
    const std::string_view label = key_labels[static_cast<std::size_t>(index)];
    const platform::Box box = key_box(index, grid_top);
    camp.note_control(std::string(label), box);
    draw_key(box, label);
    bool fired = false;
    if (label == "submit") {
      if (tap_control(box)) {
        fired = true;
        redeem(camp.codestring, camp.responsestring, box);
        camp_sound(sound_keypad, 0);
        camp.codestring.clear();
      }
    } else if (released_on(box)) {
      fired = true;
      if (label == "clear") {
        camp.codestring.clear();
        camp.responsestring.clear();
      } else {
        camp.codestring += label;
      }
      camp_sound(sound_keypad, 0);
    }
    if (fired) flash_key(box);
  }

  draw_camp_back("Back to Shop");
}
