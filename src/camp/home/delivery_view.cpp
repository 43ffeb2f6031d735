#include "camp/home/delivery_view.h"

#include <algorithm>
#include <string>

#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "effects/particle_spawn.h"
#include "missions/mission_board.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "run/carriers.h"

namespace {

using assets::font_role;

constexpr int level_max = 6;
constexpr double shuffle_bar_thickness = 64;

const mission_record& board(int slot) { return global.mission_array[static_cast<std::size_t>(slot)]; }

double pointer_x() {
  const platform::Input* input = platform::services().input;
  return input ? input->pointer_x() : 0;
}
double pointer_y() {
  const platform::Input* input = platform::services().input;
  return input ? input->pointer_y() : 0;
}

// Text on the pale shuffle bar and the yellow that fills it: the camp's own
// navy reads at more than 10 : 1 on both.
constexpr platform::Color shuffle_text_colour = platform::Color::hex(0x1B2631);
constexpr platform::Color shuffle_back_colour = platform::Color::hex(0xE9E4BC);
// The check box: a square a fingertip can see, with a 3 px frame, in the
// margin left of the block.
constexpr double check_size = 22;
constexpr double check_frame = 3;

void draw_check_box(double middle, bool ticked) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  const double left = camp_margin - check_size - 4, top = middle - check_size / 2;
  graphics->set_color(platform::c_white);
  graphics->set_alpha(1);
  graphics->draw_rectangle(left, top, left + check_size, top + check_size, false);
  graphics->set_color(camp_background);
  if (!ticked) {
    graphics->draw_rectangle(left + check_frame, top + check_frame, left + check_size - check_frame,
                             top + check_size - check_frame, false);
  } else {
    // A tick in the camp's navy on the white square.
    graphics->draw_line(left + 5, middle + 1, left + 9, top + check_size - 5, 3);
    graphics->draw_line(left + 9, top + check_size - 5, left + check_size - 4, top + 5, 3);
  }
  graphics->set_color(platform::c_white);
}

// The right edge of the list's pictures: clear of the Back plate's column, so
// that nothing of a block ever lies under it, at any scroll.
double picture_right_edge() { return camp_back_box("Back").left - 12; }

// The check box left of the text at the block's middle, the lines, and the
// destination picture at the right, level with the block's end. Returns the
// block's box across the room.
platform::Box draw_block(int slot, double y, bool ticked) {
  double line_y = y;
  for (const std::string& line : delivery_block_lines(slot))
    line_y = camp_text(camp_margin, line_y, line, font_role::small).bottom;
  const platform::Box block{0, y, static_cast<double>(room_width), line_y};
  draw_check_box((block.top + block.bottom) / 2, ticked);
  draw_picture_right(board(slot).villagesprite, picture_right_edge(), block.bottom, 1.5, 1);
  return block;
}

void leave_for_home(draw_camp& camp) {
  camp.go_to("main");
  global.mission_selected = -1;
  camp_sound(sound_menu_tap, 0);
}

}  // namespace

std::vector<std::string> delivery_block_lines(int slot) {
  const mission_record& mission = board(slot);
  std::vector<std::string> lines = {
      mission.mission_title,
      "Pay: $" + number_text(mission.mission_reward),
      "Extra Cargo Reward: $" + number_text(mission.mission_cargoreward),
      "Distance: " + number_text(mission.mission_distance / 1000) + "km",
      "Food Required: " + number_text(mission.mission_food),
  };
  if (mission.mission_night == 1) lines.emplace_back("Night Delivery(+15% pay)");
  if (mission.mission_snow == 1) lines.emplace_back("Snowy Delivery(+5% pay)");
  return lines;
}

std::string delivery_refusal(int slot) {
  if (global.durability_player < 1) return "Repair sled!";
  if (global.food_player < board(slot).mission_food) return "Not Enough Food!";
  return "";
}

void draw_camp_deliv(draw_camp& camp) {
  camp.scroll.scrollable = 1;
  // Back first, so its tap never reaches a block scrolled beneath it.
  const platform::Input* input = platform::services().input;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back")) {
    leave_for_home(camp);
    clear_pending_input();
  } else if (input && input->key_pressed(platform::Key::backspace)) {
    leave_for_home(camp);
    clear_pending_input();
  }

  // 1. Title, licence and food.
  double y = camp.scroll.originy + 48;
  camp_text(camp_margin, y, "Delivery Select", font_role::menu);
  y += spacing_large;
  const platform::Box level = camp_text(
      camp_margin, y, "Delivery Level: " + number_text(global.level_player) + "/" + number_text(level_max),
      font_role::menu_item);
  y = camp_text(camp_margin, level.bottom,
                "Food: " + number_text(global.food_player) + "/" + number_text(global.food_player_max),
                font_role::menu_item)
          .bottom;

  // 2. A nudge towards the store when the next licence is affordable.
  if (global.level_player < level_max && global.money_player > camp.upgradecost) {
    y += spacing_small;
    camp_text(camp_margin, y, "Level Up available in the $tore!", font_role::small, camp_yellow);
    y += 60;
  }

  // 3. A new board for $200, only with more than that in hand.
  y += 72;
  const std::string shuffle_text = "Generate New Deliveries: $" + number_text(draw_camp::shufflecost);
  const platform::Box shuffle_label = camp_text_extent(camp_margin, y, shuffle_text, font_role::menu_item);
  const double shuffle_middle = (shuffle_label.top + shuffle_label.bottom) / 2;
  const platform::Box shuffle_row =
      finger_sized(platform::Box{0, shuffle_middle - shuffle_bar_thickness / 2, static_cast<double>(room_width),
                               shuffle_middle + shuffle_bar_thickness / 2});
  camp.note_control(shuffle_text, shuffle_row, control_cost::spends);
  const bool shuffle =
      camp.shuffleholder.update(shuffle_row, camp.scroll.scrolling == 0 && global.money_player > draw_camp::shufflecost);
  camp.shuffleholder.draw(camp.bar, 0, shuffle_middle, 0, room_width, 1, 1, camp_yellow, shuffle_back_colour,
                          shuffle_bar_thickness, 0);
  camp_text(camp_margin, y, shuffle_text, font_role::menu_item, shuffle_text_colour);
  if (shuffle) {
    global.money_player -= draw_camp::shufflecost;
    io_export_money();
    for (int slot = 0; slot < race_slot; ++slot) generate_mission(slot);
    camp_sound(sound_select, 0);
    spawn_particle_generic(pointer_x(), pointer_y(), 10, 400, 1);
    spawn_particle_money(pointer_x(), pointer_y(), 50, 32, 1);
  }
  y = shuffle_label.top + 2 * shuffle_label.height();

  // 4. The list, or 5. the chosen delivery and its start.
  const int chosen = global.mission_selected;
  bool can_start = false;
  bool grew = false;
  if (chosen < 0 || chosen >= race_slot) {
    for (int slot = 0; slot < race_slot; ++slot) {
      const platform::Box block = draw_block(slot, y, false);
      const platform::Box row{0, block.top - 16, static_cast<double>(room_width), block.bottom + 16};
      camp.note_control(board(slot).mission_title, row);
      if (tap_control(row, &camp.scroll)) {
        global.mission_selected = slot;
        spawn_particle_snow(pointer_x(), pointer_y(), 10, 400, 1);
        camp_sound(sound_menu_tap, 1);
        outline_tapped(row);
        clear_pending_input();
      }
      y = block.bottom + 32;
    }
  } else {
    const platform::Box block = draw_block(chosen, y, true);
    const platform::Box row{0, block.top - 16, static_cast<double>(room_width), block.bottom + 16};
    camp.note_control(board(chosen).mission_title, row);
    if (tap_control(row, &camp.scroll)) {
      global.mission_selected = -1;
      spawn_particle_snow(pointer_x(), pointer_y(), 10, 400, 1);
      camp_sound(sound_menu_tap, 1);
      outline_tapped(row);
      clear_pending_input();
    }
    y = block.bottom + spacing_mega;

    const std::string refusal = delivery_refusal(chosen);
    if (!refusal.empty()) {
      y = camp_text(camp_margin, y, refusal, font_role::sub_header, platform::Color::hex(0xFF6060)).bottom;
    } else {
      can_start = true;
      const platform::Box play = camp_text_extent(camp_margin, y, "Play >", font_role::menu);
      // The destination at 4x beside "Play >", its top clear of the block
      // above and its own small picture.
      const platform::Box extent = picture_extent(board(chosen).villagesprite, 4);
      const double picture_top = std::max(block.bottom + 24, (play.top + play.bottom - extent.height()) / 2);
      draw_picture_right(board(chosen).villagesprite, room_width - 16, picture_top + extent.height(), 4, 0.9);
      const platform::Box hold_box = finger_sized(platform::Box{0, play.top, play.right + 64, play.bottom});
      camp.note_control("Play >", hold_box);
      const int before = camp.holder.counter;
      const bool start = camp.holder.update(hold_box, camp.scroll.scrolling == 0);
      grew = camp.holder.counter > before;
      draw_start_fill(camp, hold_box);
      camp_text(camp_margin, y, "Play >", font_role::menu);
      if (start) {
        global.food_player -= board(chosen).mission_food;
        io_export_player();
        xfer_gameplay(chosen, 0);
        clear_pending_input();
        camp_sound(sound_departure, 1);
      }
      start_snow(camp, grew, hold_box);
      y = play.bottom;
    }
  }
  if (!can_start) camp.holder.counter = 0;

  // 7. The end of the content.
  camp.scroll.scrollbar_boty = y + 128;

  draw_camp_back("Back");
}
