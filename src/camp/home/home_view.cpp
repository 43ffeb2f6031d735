#include "camp/home/home_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/feeding.h"
#include "camp/team_status.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/draw_bar.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "core/text_money.h"
#include "effects/particle_spawn.h"
#include "missions/race_calendar.h"
#include "platform/draw/gfx.h"
#include "platform/files/config.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/system/browser.h"

namespace {

using assets::font_role;

constexpr platform::Color food_red = platform::Color::hex(0xFF0000);
constexpr platform::Color refill_green = platform::Color::hex(0x008000);
constexpr double refill_row_height = 164;
// The home screen is laid out tight enough that the food line and its
// feeding prompt stand on the first screen at the top, where a player coming
// back from a run looks for them: top margin, gap under the money, gap
// between two entries, and the air between an entry's letters (the "$" of
// "$tore", the "y" of "Delivery" reach low) and its description, px.
constexpr double home_top = 4;
constexpr double money_gap = 16;
constexpr double entry_gap = 12;
constexpr double description_air = 6;

struct home_entry {
  const char* label;
  const char* description;
  const char* target;
};

constexpr home_entry home_entries[] = {
    {"Dog Yard >", "Manage your dogs and sled-team", "dogyard"},
    {"Sled Yard >", "Manage your current and spare sleds", "sledshop"},
    {"$tore >", "Buy new dogs, upgrade license, and other items", "dogshop"},
    {"Start Delivery >", "Start a run to deliver cargo to remote Villages", "deliv"},
};

void divider(double y) { draw_break(0, y, 0, room_width, 8, platform::c_white); }

// Returns the y below the entries.
double draw_entries(draw_camp& camp, double y) {
  for (const home_entry& entry : home_entries) {
    const platform::Box label = camp_text(camp_margin, y, entry.label, font_role::menu);
    const platform::Box description =
        camp_text(camp_margin, label.bottom + description_air, entry.description, font_role::small);
    // Neighbouring rows meet halfway across the gap, so no tap falls between.
    const platform::Box row{0, y - entry_gap / 2, static_cast<double>(room_width),
                            description.bottom + entry_gap / 2};
    camp.note_control(entry.label, row);
    if (tap_control(row, &camp.scroll)) {
      outline_tapped(row);
      camp_sound(sound_menu_tap, 0);
      camp.go_to(entry.target);
      clear_pending_input();
    }
    y = description.bottom + entry_gap;
  }
  return y;
}

// The food line and the second line under it; returns the y below them.
double draw_food_lines(draw_camp& camp, double y) {
  bar_result ignored;
  draw_bar(ignored, 0, y - 16, 0, room_width, global.food_player, global.food_player_max, 1, 0, food_red, food_red,
           8, 0);
  const bool time_come = feeding_time_come();
  const bool possible = feeding_possible();
  const font_role role = time_come ? font_role::sub_header : font_role::hud;
  const platform::Box first =
      camp_text(camp_margin, y, "Dog Food: " + number_text(global.food_player) + "/" +
                                    number_text(global.food_player_max),
                role);
  platform::Box lines = first;
  if (possible) {
    lines.bottom = camp_text(camp_margin, first.bottom, "Tap here to Feed Dogs!", role, camp_yellow).bottom;
  } else if (!time_come) {
    lines.bottom =
        camp_text(camp_margin, first.bottom, "Next Feed Available " + unix_time_string(next_feeding_shown()), role)
            .bottom;
  }
  const platform::Box row = finger_sized(platform::Box{0, lines.top, static_cast<double>(room_width), lines.bottom});
  if (possible) camp.note_control("Tap here to Feed Dogs!", row);
  if (possible && tap_control(row, &camp.scroll)) {
    outline_tapped(row);
    dog_feed();
  }
  return lines.bottom;
}

// The "More below" fade of the last frame takes every touch on it: what it
// hides cannot be held through it.
bool on_more_below(const draw_camp& camp) {
  const double top = camp.home_more_below.top;
  if (top < 0) return false;
  return cursor_overlaps(platform::Box{0, top, static_cast<double>(room_width), static_cast<double>(room_height)});
}

// The refill offer's row from `y`, 164 px tall.
void draw_refill_offer(draw_camp& camp, double y) {
  const platform::Box row{0, y, static_cast<double>(room_width), y + refill_row_height};
  camp.note_control("Refill All Food", row, control_cost::spends);
  const bool fired = camp.refillholder.update(row, camp.scroll.scrolling == 0 && !on_more_below(camp));
  camp.refillholder.draw(camp.bar, 0, y + refill_row_height / 2, 0, room_width, 1, 0.2, refill_green, refill_green,
                         refill_row_height, 0);
  if (camp.refillholder.counter > 0) spawn_particle_snow(camp.bar.fillx, camp.bar.filly, 1, 400, 1);

  const platform::Box title = camp_text(camp_margin, y + 28, "Refill All Food", font_role::menu_item);
  camp_text(camp_margin, title.bottom + 4, "Touch and hold to fill the food store", font_role::small);
  if (platform::Gfx* graphics = platform::services().gfx) {
    const platform::Sprite* coin = assets::sprite("coin_icon");
    graphics->draw_sprite_ext(coin, 0, room_width - 80, y + refill_row_height / 2, 2, 2, 0, platform::c_white, 1);
  }
  if (fired) {
    global.food_player = global.food_player_max;
    io_export_player();
    camp_sound(sound_sale, 0);
  }
}

// "Race Menu >" on a race day, else the link to the schedule; returns the
// y of the break line under it, and the box of what it drew in `drawn`.
double draw_race_entry(draw_camp& camp, double y, platform::Box& drawn) {
  if (raceday == 1) {
    const platform::Box label = camp_text(camp_margin, y, "Race Menu >", font_role::menu);
    const platform::Box row = finger_sized(platform::Box{0, label.top, static_cast<double>(room_width), label.bottom});
    camp.note_control("Race Menu >", row);
    drawn = label;
    if (tap_control(row, &camp.scroll)) {
      outline_tapped(row);
      camp_sound(sound_menu_tap, 1);
      camp.go_to("race");
      clear_pending_input();
    }
    return y + spacing_large;
  }
  const platform::Box label =
      camp_text(camp_margin, y, "No Race today. Tap to see Race schdeule online!", font_role::small);
  const platform::Box row = finger_sized(platform::Box{0, label.top, static_cast<double>(room_width), label.bottom});
  camp.note_control("No Race today. Tap to see Race schdeule online!", row);
  drawn = label;
  if (tap_control(row, &camp.scroll)) {
    outline_tapped(row);
    camp_sound(sound_menu_tap, 1);
    platform::Services& services = platform::services();
    if (services.browser && services.config) services.browser->open(services.config->url("race_schedule"));
    clear_pending_input();
  }
  return y + spacing_standard;
}

}  // namespace

bool refill_offer_shown() { return !feeding_time_come() && global.food_player < 30; }

void draw_camp_home(draw_camp& camp) {
  camp.scroll.scrollable = 1;
  if (camp.home_more_below.tapped(camp.scroll)) {
    camp_sound(sound_menu_tap, 1);
    clear_pending_input();
  }
  double y = camp.scroll.originy + home_top;

  // 1. Title, money, break.
  camp_text(camp_margin, y, "HOME", font_role::title);
  y += spacing_mega;
  const platform::Box money = camp_text(camp_margin, y, "$" + text_money(global.money_player, ",", 3), font_role::button);
  y = money.bottom + money_gap;
  divider(y);
  y += 8 + 32;

  // 2. The four entries.
  y = draw_entries(camp, y);

  // 3. Team status.
  y += 32 - entry_gap;
  divider(y);
  y += 8 + 32;
  const platform::Box status = camp_text(camp_margin, y, "Team Status", font_role::menu);
  y = draw_team_status(status.bottom, durability_grey);

  // 4 and 5. Repairs, then the food 152 px below the repair row either way.
  const double repair_row = y;
  draw_repair_line(camp, repair_row);
  // The items below, in order, for the fade at the foot of the first screen.
  std::vector<platform::Box> lower_items;
  y = draw_food_lines(camp, repair_row + 152);
  lower_items.push_back({0, repair_row + 152, static_cast<double>(room_width), y});
  // Food brought in above the store (from the trail or the store) is trimmed here.
  if (global.food_player > global.food_player_max) global.food_player = global.food_player_max;
  y += 32;

  // 6. The refill offer while the dogs must wait and food runs low.
  if (refill_offer_shown()) {
    draw_refill_offer(camp, y);
    lower_items.push_back({0, y, static_cast<double>(room_width), y + refill_row_height});
    // The break line 164 px below the offer's start, and the race entry
    // starts right under it.
    y += refill_row_height;
    divider(y);
    y += 8;
  } else {
    camp.refillholder.counter = 0;
  }

  // 7. The race.
  platform::Box race_entry{};
  y = draw_race_entry(camp, y, race_entry);
  lower_items.push_back(race_entry);
  divider(y);
  y += 8;

  // 8. The end of the content.
  camp.scroll.scrollbar_boty = y + 128;
  camp.home_more_below.draw(lower_items, camp_background, camp.controls);

  // 9. Back leaves the camp for the very start of the game.
  const platform::Input* input = platform::services().input;
  if (input && input->key_pressed(platform::Key::backspace)) {
    if (platform::Runtime* runtime = platform::services().runtime) runtime->game_restart();
  }
}
