// The report's own pages: the scrolling report with its cargo list, payment
// or race placings and the way home, and the card of one cargo item.
#include <algorithm>
#include <string>

#include "assets/fonts.h"
#include "catalogue/villages.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "effects/particle_spawn.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "results/draw_report.h"

namespace {

using assets::font_role;
using platform::HAlign;
namespace look = results_look;

constexpr double any_direction = 400;
// Vertical rhythm of the report, px.
constexpr double gap_small = 12;
constexpr double gap = 28;
// Each row is 88 px tall and the next starts 98 px further down, which leaves a 10 px strip
// between two rows that belongs to neither.
constexpr double cargo_row_height = look::finger;
constexpr double cargo_row_pitch = look::finger + 10;  // rows apart, so one touch never hits two
constexpr double return_row_height = 128;              // the green bar behind "Return Home >"
constexpr double bottom_margin = 96;

// Starts the break 14 px below y and returns y + 36 (28 of gap plus 8), so the next piece starts
// clear of it. Like the other helpers here, it takes the running y and hands back the next free
// one.
double divider(double y) {
  draw_break(0, y + gap / 2, 0, room_width, 8, platform::c_white);
  return y + gap + 8;
}

// Empty text gives y back unchanged, so an absent line takes up no space and not even its gap.
double centred_line(double y, std::string_view text, font_role role, platform::Color colour) {
  if (text.empty()) return y;
  return results_text(look::centre_x, y, text, role, colour, HAlign::center).bottom + gap_small;
}

double left_line(double y, std::string_view text, font_role role, platform::Color colour) {
  return results_text(look::margin, y, text, role, colour).bottom + gap_small;
}

// "Cargo": one row per package brought in, each opening its card. No
// packages, no heading, and no divider after it.
double draw_cargo_list(draw_report& report, double y) {
  const report_carrier_fields& fields = report.report();
  if (report.cargo_drawn == 0) {
    // Drawn once, so the list stays the same while the screen is open.
    report.cargo_drawn = 1;
    // The rows outlive the frame, since cargo_drawn keeps this block from running again. A
    // cargo_count of zero leaves the list empty.
    report.cargo_rows.clear();
    for (int i = 0; i < fields.cargo_count; ++i) report.cargo_rows.push_back(select_cargoitem());
  }
  // The unchanged y is also the signal draw_delivery_section uses to leave out its divider.
  if (report.cargo_rows.empty()) return y;
  y = centred_line(y, "Cargo", font_role::sub_header, look::accent) + gap_small;
  for (std::size_t i = 0; i < report.cargo_rows.size(); ++i) {
    // The stored index is forced into the range of cargoitems before it is used, and the same
    // clamped value is what the card later opens with.
    const int row = std::clamp(report.cargo_rows[i], 0, cargo_item_count - 1);
    const std::string& name = report.cargoitems[static_cast<std::size_t>(row)].cargo_name;
    const platform::Box box = row_box(y, cargo_row_height);
    results_fill(platform::Box{look::margin, box.top, room_width - look::margin, box.bottom}, look::panel);
    // Measured at y 0 because only the height matters: a name 30 px tall in the 88 px row starts
    // 29 px below the row's top.
    const platform::Box text = results_text_extent(look::centre_x, 0, name, font_role::hud, HAlign::center);
    results_text(look::centre_x, y + (cargo_row_height - text.height()) / 2, name, font_role::hud, look::text,
                 HAlign::center);
    report.controls.add(name, box);
    if (tap_control(box, &report.scroll)) {
      results_sound(sound_menu_tap, 1);
      // Only the index is stored, and the loop still draws the remaining rows this frame. The
      // input is dropped afterwards because the card closes on any press.
      report.cargo_card = row;
      clear_pending_input();
    }
    y += cargo_row_pitch;
  }
  return y;
}

double draw_delivery_section(draw_report& report, double y) {
  const double cargo_top = y;
  y = draw_cargo_list(report, y);
  // y moves only when cargo rows were drawn, so this comparison keeps a lone divider from
  // appearing above "Payment".
  if (y > cargo_top) y = divider(y);
  y = centred_line(y, "Payment", font_role::sub_header, look::accent) + gap_small;
  for (const std::string& line : report_payment_lines(report.report()))
    y = left_line(y, line, font_role::hud, look::text);
  return y;
}

double draw_race_section(draw_report& report, double y) {
  y = centred_line(y, report_place_text(report.playerplace), font_role::menu, look::gold) + gap_small;
  // Places count from 1, so entry 0 of placing_array is not shown and the array must reach index
  // 3.
  for (int place = 1; place <= 3; ++place)
    y = left_line(y, report_place_text(place) + ":" + global.placing_array[static_cast<std::size_t>(place)],
                  font_role::hud, look::text);
  y = divider(y);
  y = centred_line(y, "Winnings ", font_role::sub_header, look::accent) + gap_small;
  // The winnings come from the race slot of the mission board, not from the report's carrier, so
  // that slot must still hold the race that was run.
  const mission_record& race = global.mission_array[race_slot];
  for (const std::string& line : report_winnings_lines(race.mission_reward, race.mission_entryfee))
    y = left_line(y, line, font_role::hud, look::text);
  return y;
}

}  // namespace

// Lays the page out as one column: each piece starts at the y returned by the one before, and the
// final y becomes the scroll extent. Control order matters too, with the fade tested first, then
// the cargo rows, then the hold row.
void draw_report_main(draw_report& report) {
  // Set every frame, because the cargo card and the loot reveal switch scrolling off while they
  // show.
  report.scroll.scrollable = 1;
  results_clear(look::background);
  // Tested before any row, so a tap on the fade is used up here and does not also open the cargo
  // row drawn beneath it.
  if (report.more_below_fade.tapped(report.scroll)) {
    results_sound(sound_menu_tap, 1);
    clear_pending_input();
  }
  const report_carrier_fields& fields = report.report();

  // The scroll offset enters only here and carries through every later y: with originy at -200 the
  // title starts at -160.
  double y = report.scroll.originy + 40;
  y = centred_line(y, "REPORT", font_role::camp_title, look::text) + gap_small;
  // The carrier's own picture wins, and the location's graphic is looked up only when that name is
  // empty.
  const std::string picture = fields.villagesprite.empty() ? get_villagegraphic(fields.location) : fields.villagesprite;
  y = results_picture(picture, look::centre_x, y, 3, 3).bottom + gap;
  y = centred_line(y, fields.name, font_role::menu_item, look::text);
  y = centred_line(y, report_distance_text(fields.mission_distance), font_role::hud, look::soft_text);
  y = centred_line(y, get_flavor(fields.location), font_role::hud, look::soft_text);
  y = centred_line(y, "Collected Food: " + number_text(fields.food), font_role::hud, look::text);
  y = divider(y);

  y = fields.race == 1 ? draw_race_section(report, y) : draw_delivery_section(report, y);
  y = divider(y) + gap_small;

  // The hold counts only while the page is not scrolling and the pointer is off the fade, so
  // dragging across the bar or tapping the fade does not start the way home.
  const hold_row home = draw_hold_row(report.holder, report.bar, y, return_row_height, "Return Home >",
                                      font_role::menu,
                                      report.scroll.scrolling == 0 && !report.more_below_fade.covers_pointer());
  report.controls.add("Return Home >", home.row);
  if (report.holder.counter > 0) spawn_particle_snow(report.bar.fillx, report.bar.filly, 2, any_direction, 1);
  // Leaving ends the frame's work at once, so the scroll extent and the fade are not updated for a
  // page being left.
  if (home.fired) {
    report.leave_for_camp();
    return;
  }
  // Leaves 96 px of space below the green bar at the end of the scroll.
  y = home.row.bottom + bottom_margin;
  report.scroll.scrollbar_boty = y;
  // On a phone's font the way home can start below the first screen.
  report.more_below_fade.draw({home.row}, look::background, report.controls);
}

void draw_report_cargocard(draw_report& report) {
  report.scroll.scrollable = 0;
  // Drops any partly filled "Return Home >" hold, so it does not carry on from there once the card
  // closes.
  report.holder.counter = 0;
  results_clear(platform::c_black);
  // An index outside the list, -1 included, falls back to the nearest valid item instead of
  // reading out of bounds.
  const int row = std::clamp(report.cargo_card, 0, cargo_item_count - 1);
  const cargo_item& item = report.cargoitems[static_cast<std::size_t>(row)];

  // Each piece centred on its own height of the screen.
  const auto centred_at = [](double fraction, std::string_view text, font_role role, platform::Color colour) {
    const platform::Box extent = results_text_extent(look::centre_x, 0, text, role, HAlign::center);
    results_text(look::centre_x, room_height * fraction - extent.height() / 2, text, role, colour, HAlign::center);
  };
  centred_at(0.1, item.cargo_name, font_role::menu, look::text);
  // Measured first for its height, so that the picture's middle, not its top, lands at 0.4 of the
  // room's height.
  const platform::Box picture = results_picture_extent(item.cargo_sprite, look::centre_x, 0, 4, 4);
  results_picture(item.cargo_sprite, look::centre_x, room_height * 0.4 - picture.height() / 2, 4, 4);
  centred_at(0.6, item.cargo_desc, font_role::hud, look::soft_text);
  centred_at(0.8, "Tap anywhere to close", font_role::small, look::soft_text);

  report.controls.add("Tap anywhere to close", platform::Box{0, 0, room_width, room_height});
  const platform::Input* input = platform::services().input;
  // A press anywhere closes the card, as does backspace, so no position is tested. Without an
  // input service the card stays open.
  if (input && (input->pointer_pressed() || input->key_pressed(platform::Key::backspace))) {
    results_sound(sound_menu_tap, 0);
    // -1 is never a row's index, so it stands for no open card. Clearing the input keeps the
    // closing press from reaching the report underneath.
    report.cargo_card = -1;
    clear_pending_input();
  }
}
