// The options: sound level, steering, reminders, camp form and figure, each
// saved the moment it changes; the developer switch hidden on the title; and
// the long hold that wipes the player's progress.
#include <string>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/save_files.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"
#include "platform/loop/runtime.h"

namespace {

constexpr double title_top = 56;
constexpr double row_height = 96;  // px of each full-width setting row
constexpr double first_row_top = 200;
constexpr double volume_bar_gap = 10;   // px from the volume row down to its bar
constexpr double volume_bar_thickness = 8;
constexpr double rows_gap = 14;         // px between rows
constexpr double reset_gap = 60;        // extra px above the reset row, away from the settings
// The reset's bar is so thick that its fill covers the whole screen, so the
// red sweeps from left to right while the label is held.
constexpr double reset_bar_thickness = 3000;
constexpr platform::Color reset_panel = platform::Color::hex(0x4A2430);  // a warning, before any red
constexpr int volume_max = 10;
constexpr int gender_max = 3;
constexpr int dev_taps_to_switch = 5;  // the switch flips when the count passes this

// A full-width setting row on its panel, with its label at the left,
// centred in the row.
platform::Box setting_row(double top, const std::string& label) {
  draw_panel(row_box(top, row_height));
  menu_text(menu_look::margin, top + row_height / 2, label, assets::font_role::menu_item, menu_look::text, -1,
            platform::HAlign::left, platform::VAlign::middle);
  return row_box(top, row_height);
}

}  // namespace

void draw_menu::draw_options_view() {
  scroll.scrollable = 0;

  const platform::Box title = menu_text(menu_look::margin, title_top, "Options", assets::font_role::menu,
                                        menu_look::text);
  if (tap("Options", finger_box(title), false)) {
    ++dev_tapper;
    if (dev_tapper > dev_taps_to_switch) {
      dev_tapper = 0;
      global.dev_mode = global.dev_mode == 1 ? 0 : 1;
      io_export_dev();
      // Ten sparks at the finger, each its own way, so the switch is seen.
      if (const cursor* pointer = cursor_instance()) spawn_particle_generic(pointer->x, pointer->y, 10, 400, 2);
    }
  }

  double top = first_row_top;
  const std::string volume = "SFX Volume " + std::to_string(global.volume_sfx) + "/10";
  if (tap("SFX Volume", setting_row(top, volume), false)) {
    global.volume_sfx = global.volume_sfx >= volume_max ? 0 : global.volume_sfx + 1;
    io_export_settings();
  }
  top += row_height + volume_bar_gap;
  draw_bar(bar, 0, top, 0, room_width, global.volume_sfx, volume_max, 1, 0, menu_look::cyan, menu_look::cyan,
           volume_bar_thickness, 2);
  top += volume_bar_thickness + rows_gap;

  if (tap("Control Style", setting_row(top, "Control Style: " + control_style_word(global.control_style)), false)) {
    global.control_style = global.control_style == 1 ? 0 : 1;
    io_export_settings();
  }
  top += row_height + rows_gap;
  if (tap("Notifications",
          setting_row(top, "Notifications : " + notifications_word(global.notification_disabled)), false)) {
    global.notification_disabled = global.notification_disabled == 1 ? 0 : 1;
    io_export_settings();
  }
  top += row_height + rows_gap;
  if (tap("Camp Screen", setting_row(top, "Camp Screen : " + camp_screen_word(global.camp_new)), false)) {
    global.camp_new = global.camp_new == 1 ? 0 : 1;
    io_export_settings();
  }
  top += row_height + rows_gap;
  if (tap("Gender", setting_row(top, "Gender : " + gender_word(global.player_gender)), false)) {
    global.player_gender += 1;
    if (global.player_gender > gender_max) global.player_gender = 1;
    io_export_settings();
  }
  top += row_height + rows_gap + reset_gap;

  // The hold counts while the cursor is on the row: the pointer down, and
  // the release frame and three more while the cursor lingers.
  const platform::Box reset_row = row_box(top, row_height);
  const double reset_line = top + row_height / 2;
  const double uwu_line = reset_line + row_height + rows_gap;
  const bool developer = global.dev_mode == 1;

  draw_panel(reset_row, reset_panel);
  note_control("Reset Player Data", reset_row);
  hold_control reset_hold{reset_holder, reset_holder_max, hold_fires::passing, hold_after::reset};
  const bool reset = reset_hold.update(reset_row);
  reset_holder = reset_hold.counter;
  // Both copies of the bar go down before either label, so the sweep covers
  // the screen and both labels stay on top of it.
  draw_bar(bar, 0, reset_line, 0, room_width, reset_holder, reset_holder_max, 1, 0, menu_look::red, menu_look::red,
           reset_bar_thickness, 0);
  if (developer)
    draw_bar(bar, 0, uwu_line, 0, room_width, reset_holder, reset_holder_max, 1, 0, menu_look::red, menu_look::red,
             reset_bar_thickness, 0);
  menu_text(menu_look::margin, reset_line, "Reset Player Data", assets::font_role::menu_item, menu_look::text, -1,
            platform::HAlign::left, platform::VAlign::middle);
  if (reset) {
    reset_holder = 0;
    io_reset();
    sound_play_level(assets::sound("pickup_food"), global.volume_sfx, 0);
    runtime().game_restart();
    clear_pending_input();
  }

  if (developer) {
    const platform::Box label = menu_text(menu_look::margin, uwu_line, "UwU Disable Dev Mode UwU",
                                          assets::font_role::menu_item, menu_look::text, -1, platform::HAlign::left,
                                          platform::VAlign::middle);
    if (tap("UwU Disable Dev Mode UwU", finger_box(label), false)) {
      global.dev_mode = 0;
      io_export_dev();
    }
  }

  draw_back_control(false, false);
}
