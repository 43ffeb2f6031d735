/*
 * Runs one frame of the keypad page: leaves it if asked, draws the title and the last message,
 * takes a keyboard digit, then draws and polls the twelve keys in one loop. Typed digits gather in
 * `camp.codestring`; submitting hands them to `redeem`, whose answer leads either to a reward
 * message or to a short red show of the refused digits. The code line is drawn after the loop, so
 * it already shows what this frame's input changed.
 */
#include "camp/store/draw_menu_secret.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/store/redeem.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/key_focus.h"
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

// Three columns from `origin_x`, rows downwards from `grid_top`. Index 10, the 0 key, has column
// 10 % 3 = 1 and row 10 / 3 = 3, so its left edge is 32 + 252 = 284 and its top `grid_top` + 756.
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

// The branches that write text put the alignment back to left and top and the colour to white, so
// what is drawn next does not inherit centred black text.
void draw_key(const platform::Box& box, std::string_view label) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  graphics->draw_sprite_ext(assets::sprite("keypad_key"), 0, box.left, box.top, 1, 1, 0, platform::c_white, 1);
  const double centre_x = (box.left + box.right) / 2, centre_y = (box.top + box.bottom) / 2;
  if (label == "submit") {
    graphics->draw_sprite_ext(assets::sprite("keypad_check"), 0, centre_x, centre_y, 1.5, 1.5, 0, platform::c_white, 1);
    return;
  }
  if (label == "clear") {
    // It empties the whole line, not one digit: a cross in a ring, and the word.
    graphics->draw_sprite_ext(assets::sprite("keypad_clear"), 0, centre_x, centre_y - 22, 1.2, 1.2, 0,
                              platform::c_white, 1);
    graphics->set_font(assets::font(font_role::small));
    graphics->set_halign(platform::HAlign::center);
    graphics->set_valign(platform::VAlign::middle);
    graphics->set_color(platform::c_black);
    graphics->set_alpha(1);
    graphics->draw_text(centre_x, centre_y + 46, "Clear all");
    graphics->set_halign(platform::HAlign::left);
    graphics->set_valign(platform::VAlign::top);
    graphics->set_color(platform::c_white);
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
  // Drops one digit from the front per pass, measuring with the dots included. The check for an
  // empty tail ends the loop even if the dots alone are too wide.
  while (!tail.empty() && camp_text_extent(0, 0, "..." + tail, font_role::hud, -1).width() > camp_wrap)
    tail.erase(0, 1);
  return "..." + tail;
}

// How long a refused code stays on show, and how far it shakes, px.
constexpr int refusal_show_frames = 45;
constexpr double refusal_shake = 12;

// The typed digits, or for a moment after a refusal the refused ones in red,
// shaken side to side and settling.
void draw_code_line(draw_camp& camp, double top) {
  if (camp.refusal_frames <= 0) {
    camp_text(origin_x, top, code_line(camp.codestring), font_role::hud, platform::c_white, -1);
    return;
  }
  // The swing fades with the counter: with 45 frames left it can reach 12 px, with 15 left 12 * 15
  // / 45 = 4 px. Starting the text `refusal_shake` to the right keeps its left edge from passing
  // `origin_x` when the sine is negative.
  const double left = static_cast<double>(camp.refusal_frames) / refusal_show_frames;
  const double shake = refusal_shake * left * std::sin(camp.refusal_frames * 1.3);
  camp_text(origin_x + refusal_shake + shake, top, code_line(camp.refused_code), font_role::hud, keypad_refusal_red,
            -1);
  // Counted per draw, so the show lasts 45 frames only if this runs once a frame.
  --camp.refusal_frames;
}

// `redeem` must read `codestring` before it is emptied, and `typed` keeps the copy that a refusal
// shows afterwards. The line is emptied on success and refusal alike.
void submit(draw_camp& camp, const platform::Box& submit_key) {
  const std::string typed = camp.codestring;
  const bool granted = redeem(camp.codestring, camp.responsestring, submit_key);
  camp_sound(sound_keypad, 0);
  camp.codestring.clear();
  camp.refused_code = granted ? std::string() : typed;
  camp.refusal_frames = granted ? 0 : refusal_show_frames;
}

// A digit typed on a keyboard, else -1.
int typed_digit() {
  const platform::Input* input = platform::services().input;
  if (!input) return -1;
  for (int digit = 0; digit <= 9; ++digit)
    if (input->key_pressed(platform::digit_key(digit))) return digit;
  return -1;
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
  // Backspace leaves the page rather than deleting a digit. The return comes before the keys are
  // polled, so the tap that leaves cannot also type.
  if (camp_back_tapped(camp, "Back to Shop") || (input && input->key_pressed(platform::Key::backspace))) {
    leave_keypad(camp);
    return;
  }

  const platform::Box title = camp_text(origin_x, origin_y + title_top, "Secret Code", font_role::title);
  // The message and the code line each get one line height, filled or empty, so the grid stays put
  // when a message comes or goes.
  const double line = camp_line_height(font_role::hud);
  const double message_top = title.bottom + line_gap;
  // Drawn before the keys are polled, so a message set by this frame's submit shows from the next
  // frame.
  camp_text(origin_x, message_top, camp.responsestring, font_role::hud, camp_yellow, -1);
  const double code_top = message_top + line;
  const double grid_top = code_top + line + grid_gap;
  // Keys of a keyboard: digits type, Enter submits what was typed.
  const int digit = typed_digit();
  const bool enter = input && input->key_pressed(platform::Key::enter) && camp.takes_enter();
  // The digit's place in `key_labels`, so that the matching key flashes: 0 sits at index 10, 1 to
  // 9 at 0 to 8. The -1 for no digit equals no index.
  const int typed_key = digit < 0 ? -1 : digit == 0 ? 10 : digit - 1;
  if (digit >= 0) {
    camp.codestring += static_cast<char>('0' + digit);
    // Ends a refusal's show at once; otherwise `draw_code_line` would go on showing the refused
    // digits instead of the new one.
    camp.refusal_frames = 0;
    camp_sound(sound_keypad, 0);
    // The player types: the focus ring steps aside, and Enter submits.
    set_focus_ring_wanted(false);
  }

  for (int index = 0; index < static_cast<int>(key_labels.size()); ++index) {
    const std::string_view label = key_labels[static_cast<std::size_t>(index)];
    const platform::Box box = key_box(index, grid_top);
    camp.note_control(std::string(label), box);
    draw_key(box, label);
    bool fired = false;
    // Submit is last in `key_labels`, so digits taken earlier in this frame, by keyboard or by a
    // second finger, are in `codestring` before it is read.
    if (label == "submit") {
      if (tap_control(box) || enter) {
        fired = true;
        submit(camp, box);
      }
    } else if (released_on(box)) {
      fired = true;
      if (label == "clear") {
        camp.codestring.clear();
        camp.responsestring.clear();
      } else {
        camp.codestring += label;
      }
      camp.refusal_frames = 0;
      camp_sound(sound_keypad, 0);
    }
    // A keyboard digit was already added above the loop; here it only lights its key.
    if (fired || index == typed_key) flash_key(box);
  }
  draw_code_line(camp, code_top);

  draw_camp_back("Back to Shop");
}
