/*
 * Draws the race screen from top to bottom in one pass per frame, handling the way home and the
 * hold on the start line as it goes. The refusal check decides whether that line is a message or a
 * live hold. A completed hold charges the fee and the food, marks the race as run, saves, and only
 * then hands over to the race itself.
 */
#include "camp/home/race_view.h"

#include <algorithm>
#include <string>

#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "catalogue/racers.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "core/text_money.h"
#include "missions/race_calendar.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "run/carriers.h"

namespace {

using assets::font_role;

const mission_record& race() { return global.mission_array[race_slot]; }

void divider(double y) { draw_break(0, y, 0, room_width, 8, platform::c_white); }

// Clears the store's card and team fields along with the move, so no open card outlives the return
// home.
void leave_for_home(draw_camp& camp) {
  camp.dogshop_state = 0;
  camp.infocard_id = -1;
  camp.addteam = 0;
  camp.onteam = 0;
  camp.go_to("main");
  camp_sound(sound_menu_tap, 0);
}

// An id outside the catalogue gives an empty name, so such an entry leaves a blank row in the list
// instead of reading past the array.
std::string racer_name(int id) {
  if (id < 0 || id >= static_cast<int>(racer_array.size())) return "";
  return racer_array[static_cast<std::size_t>(id)].racer_name;
}

}  // namespace

// The tests use "less than", so an exact amount passes: a fee of 500 with 500 in hand is accepted
// and leaves 0. The first failing test wins, so a player short of both food and money is told
// about the food.
std::string race_refusal() {
  if (global.durability_player < 1) return "Fix your sled before trying to race!";
  if (global.food_player < race().mission_food) return "Not enough Food to make the trip!";
  if (global.money_player < race().mission_entryfee) return "Not enough $$$ for entry fee!";
  return "";
}

void draw_camp_race(draw_camp& camp) {
  camp.scroll.scrollable = 1;
  const platform::Input* input = platform::services().input;
  camp.note_control("Back Home", camp_back_box("Back Home"));
  if (camp_back_tapped(camp, "Back Home") || (input && input->key_pressed(platform::Key::backspace))) {
    leave_for_home(camp);
    clear_pending_input();
  }

  // 1. Title, money, break.
  double y = camp.scroll.originy + 48;
  camp_text(camp_margin, y, "RACE", font_role::title);
  y += spacing_mega;
  const platform::Box money =
      camp_text(camp_margin, y, "$" + text_money(global.money_player, ",", 3), font_role::button);
  y = money.bottom + 24;
  divider(y);
  y += 8 + spacing_mega;

  // Needs a race today that the player has not run yet; either one failing leads to the same "No
  // Race today." text. The value is taken before the start line is handled, so the frame that
  // starts the race is still drawn in full.
  const bool open = raceday == 1 && global.raced_player == 0;
  bool can_start = false, grew = false;
  if (open) {
    // 2. The race's title at the left and its picture centred under it: a
    // title of two lines would run into a picture at its own height.
    const platform::Box title = camp_text(camp_margin, y, race().mission_title, font_role::menu);
    const platform::Box picture = draw_picture_centred(race().villagesprite, room_width / 2.0, title.bottom + 16, 3, 1);

    // 3. What it costs, pays and asks for.
    y = std::max(y + spacing_large, picture.bottom + 32);
    const std::string facts[] = {
        "Entry Fee: $" + text_money(race().mission_entryfee, ",", 3),
        "Victory Pot: $" + text_money(race().mission_reward, ",", 3),
        "Participants: " + number_text(race_participants) + " racers",
        "Distance: " + number_text(race().mission_distance / 1000) + "km",
        "Food Required: " + number_text(race().mission_food),
    };
    for (const std::string& fact : facts) {
      camp_text(camp_margin, y, fact, font_role::small);
      y += spacing_small;
    }
    divider(y);
    y += 8 + spacing_standard;

    // 4. The rivals, one a line.
    y = camp_text(camp_margin, y, "Other Racers", font_role::sub_header).bottom;
    const double name_spacing = std::max(32.0, camp_line_height(font_role::small));
    // A count out of range cannot push the array index below 0 or up to `race_participants_max`.
    const int field = std::clamp(race_participants, 0, race_participants_max);
    for (int i = 0; i < field; ++i) {
      camp_text(camp_margin, y, racer_name(global.race_participant_array[static_cast<std::size_t>(i)]),
                font_role::small);
      y += name_spacing;
    }
    y += 32;

    // 5. The start line.
    const std::string refusal = race_refusal();
    if (!refusal.empty()) {
      y = camp_text(camp_margin, y, refusal, font_role::menu, platform::Color::hex(0xFF6060)).bottom;
    } else {
      can_start = true;
      const platform::Box label = camp_text_extent(camp_margin, y, "RACE", font_role::menu);
      const platform::Box hold_box = finger_sized(platform::Box{0, label.top, label.right + 64, label.bottom});
      camp.note_control("RACE", hold_box);
      // Read ahead of the update, because `start_snow` is told whether the hold advanced in this
      // very frame.
      const int before = camp.holder.counter;
      const bool start = camp.holder.update(hold_box, camp.scroll.scrolling == 0);
      grew = camp.holder.counter > before;
      draw_start_fill(camp, hold_box);
      camp_text(camp_margin, y, "RACE", font_role::menu);
      if (start) {
        // The refusal was checked earlier in this frame, so neither subtraction can go below 0.
        // The flag closes the race from the next frame on, which keeps the fee from being charged
        // twice. All these changes come before the exports, so that the saves hold them.
        global.raced_player = 1;
        global.money_player -= race().mission_entryfee;
        global.food_player -= race().mission_food;
        global.mission_selected = race_slot;
        io_export_player();
        io_export_money();
        xfer_gameplay(race_slot, 0);
        clear_pending_input();
        camp_sound(sound_departure, 1);
      }
      start_snow(camp, grew, hold_box);
      y = label.bottom;
    }
  } else {
    y = camp_text(camp_margin, y, "No Race today.", font_role::menu).bottom;
  }
  // A frame without a live start line drops the hold's progress, so it must begin again from zero
  // once the race can be entered.
  if (!can_start) camp.holder.counter = 0;

  // 7. The start line can always be scrolled clear of "Back Home".
  camp.scroll.scrollbar_boty = y + 128;

  draw_camp_back("Back Home");
}
