/*
 * Draws the walker's HUD over the camp: the arrow back, the first help, the status plate, the
 * prompt and the thumbstick. The prompt arrives through the global HUD strings, which the
 * buildings fill while they step. The overlay draws them, notes the title as a full-screen
 * control, keeps copies for the state dump and then empties them. A prompt therefore lasts only as
 * long as some building keeps posting it.
 */
#include "camp/walk/realcamp_overlay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/fonts.h"
#include "assets/registry.h"
#include "camp/draw_camp.h"
#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_plate.h"
#include "camp/walk/realcamp_player.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/text_money.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

const char* const realcamp_help_text_touch =
    "Touch anywhere and drag toward where to go.\n"
    "Touch and release to use what a prompt shows.\n"
    "Each building has its own functions.\n"
    "Welcome to KIVRA!";
const char* const realcamp_help_text_keys =
    "Walk with the arrow keys, or drag the mouse.\n"
    "Press Enter or Space to use what a prompt shows.\n"
    "Each building has its own functions.\n"
    "Welcome to KIVRA!";

// Without an input service the keyboard text is used.
const char* realcamp_help_text() {
  const platform::Input* input = platform::services().input;
  return input && input->is_android() ? realcamp_help_text_touch : realcamp_help_text_keys;
}

namespace {

using assets::font_role;

constexpr platform::Color stick_red = platform::Color::hex(0xFF0000);
constexpr platform::Color arrow_yellow = platform::Color::hex(0xF2C230);
constexpr double stick_mark = 10;     // px, the anchor's and the finger's squares

void draw_help(platform::Gfx& gfx) {
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_halign(platform::HAlign::center);
  gfx.set_valign(platform::VAlign::top);
  draw_realcamp_plated_text(gfx, platform::view_width / 2.0, realcamp_overlay::help_top, realcamp_help_text(),
                            realcamp_overlay::help_spacing, realcamp_overlay::help_wrap);
}

// realcamp_status_box() measures these same strings, so the plate widens and narrows with the
// figures.
std::array<std::string, 3> status_lines() {
  return {
      "$" + text_money(global.money_player, ",", 3),
      "Food: " + number_text(global.food_player) + "/" + number_text(global.food_player_max),
      "Team Durability: " + number_text(global.durability_player) + "/" + number_text(global.durability_player_max),
  };
}

void draw_status(platform::Gfx& gfx) {
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_halign(platform::HAlign::left);
  gfx.set_valign(platform::VAlign::top);
  const platform::Box plate = realcamp_status_box();
  const double line = realcamp_status_line_height();
  // The plate is given the text area, which is the status box less its padding, just as
  // draw_prompt() hands over bare text boxes.
  draw_realcamp_plate(gfx, {plate.left + realcamp_plate_padding, plate.top + realcamp_plate_padding,
                            plate.right - realcamp_plate_padding, plate.bottom - realcamp_plate_padding});
  const std::array<std::string, 3> lines = status_lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    draw_realcamp_text(gfx, plate.left + realcamp_plate_padding, plate.top + realcamp_plate_padding + i * line,
                       lines[i]);
}

void draw_thumbstick(platform::Gfx& gfx, const realcamp_player& walker) {
  const double ax = walker.thumbstick_startx, ay = walker.thumbstick_starty;
  const double fx = walker.thumbstick_currentx, fy = walker.thumbstick_currenty;
  const double half = stick_mark / 2;
  gfx.set_color(platform::c_black);
  gfx.draw_rectangle(ax - half, ay - half, ax + half, ay + half, false);
  gfx.draw_circle(ax, ay, walker.deadzone, true);
  const double toward = platform::point_direction(ax, ay, fx, fy);
  // The line stops at the dead zone's rim however far the finger has gone, so it shows direction
  // only; the red square marks the finger itself.
  gfx.draw_line(ax, ay, ax + platform::lengthdir_x(walker.deadzone, toward),
                ay + platform::lengthdir_y(walker.deadzone, toward), 3);
  gfx.set_color(stick_red);
  gfx.draw_rectangle(fx - half, fy - half, fx + half, fy + half, false);
}

// The title hangs from the line 256 px below the walker, the text stands
// on it; both on one plate.
void draw_prompt(platform::Gfx& gfx, const realcamp_player& walker) {
  if (global.hud_draw_prompt.empty() && global.hud_draw_prompt_sub.empty()) return;
  const double line = walker.y + realcamp_overlay::prompt_drop;
  gfx.set_halign(platform::HAlign::center);
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_valign(platform::VAlign::top);
  // Each box is measured with the font and alignment its text is drawn with later. Changing one
  // without the other would make the plate miss the text.
  platform::Box title = realcamp_text_box(gfx, walker.x, line, global.hud_draw_prompt);
  gfx.set_font(assets::font(font_role::small));
  gfx.set_valign(platform::VAlign::bottom);
  const platform::Box text = realcamp_text_box(gfx, walker.x, line, global.hud_draw_prompt_sub);
  // With no title, its box takes the text's place, so the joined plate below does not stretch
  // around an empty string.
  if (global.hud_draw_prompt.empty()) title = text;
  if (global.hud_draw_prompt_sub.empty()) {
    draw_realcamp_plate(gfx, title);
  } else {
    // The text ends at the shared line and the title begins there, so the plate runs from the
    // text's top to the title's bottom and is as wide as the wider of the two.
    draw_realcamp_plate(gfx, {std::min(title.left, text.left), text.top, std::max(title.right, text.right),
                              std::max(title.bottom, text.bottom)});
  }
  // Drawn before the title because the small font and bottom alignment are still set from
  // measuring; the title then needs its own set again.
  draw_realcamp_text(gfx, walker.x, line, global.hud_draw_prompt_sub);
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_valign(platform::VAlign::top);
  draw_realcamp_text(gfx, walker.x, line, global.hud_draw_prompt);
}

// An arrow round the walker, pointing the way back to the camp: a yellow
// head on a dark rim, so it shows on snow and on the deep snow alike.
void draw_way_back(platform::Gfx& gfx, const realcamp_player& walker, double toward) {
  // Places a point by its distance from the walker along the arrow and its offset to the side, so
  // the shape below can be laid out as if the arrow never turned.
  const auto at = [&](double along, double aside) {
    return platform::Point{
        walker.x + platform::lengthdir_x(along, toward) + platform::lengthdir_x(aside, toward + 90),
        walker.y + platform::lengthdir_y(along, toward) + platform::lengthdir_y(aside, toward + 90)};
  };
  // A shaft from the walker's side, then a long head, so it plainly points.
  const double base = realcamp_overlay::arrow_radius, shaft = 36, length = 48, half = 20, rim = 4;
  // With a grow of 4 the shaft is 22 px wide instead of 14, which leaves a 4 px rim on either
  // side. The head's corners move out by 2.2 times as much, 8.8 px, because a slanted edge shifts
  // by less than its corners do.
  const auto arrow = [&](double grow) {
    const platform::Point from = at(base - shaft - grow, 0), to = at(base, 0);
    gfx.draw_line(from.x, from.y, to.x, to.y, 14 + 2 * grow);
    const platform::Point tip = at(base + length + grow * 2.2, 0), left = at(base - grow, half + grow * 2.2),
                          right = at(base - grow, -half - grow * 2.2);
    gfx.draw_triangle(tip.x, tip.y, left.x, left.y, right.x, right.y, false);
  };
  gfx.set_color(realcamp_plate_colour);
  // The larger dark shape goes first, and the yellow one then covers all but its rim.
  arrow(rim);
  gfx.set_color(arrow_yellow);
  arrow(0);
  gfx.set_color(platform::c_white);
}

// Whether any of the camp's buildings shows in the view.
bool camp_in_view() {
  bool seen = false;
  const platform::Box view{0, 0, platform::view_width, platform::view_height};
  platform::services().runtime->for_each<realcamp_building>([&](const realcamp_building& building) {
    if (seen || !building.active()) return;
    // Tests the upright box around each outline, so a turned building may count as seen slightly
    // before its walls enter the view.
    for (const realcamp_outline& outline : building.outlines())
      if (platform::boxes_overlap(outline.extent(), view)) seen = true;
  });
  return seen;
}

// The way to the nearest running building, degrees.
std::optional<double> way_to_camp(const realcamp_player& walker) {
  // One building in view is enough to drop the arrow, even if a nearer one is out of view.
  if (camp_in_view()) return std::nullopt;
  const realcamp_building* nearest = nullptr;
  double nearest_distance = 0;
  platform::services().runtime->for_each<realcamp_building>([&](const realcamp_building& building) {
    if (!building.active()) return;
    const double distance = building.distance_to_walker();
    // The null test lets the first active building in whatever its distance; after that only a
    // strictly nearer one replaces it.
    if (!nearest || distance < nearest_distance) {
      nearest = &building;
      nearest_distance = distance;
    }
  });
  if (!nearest) return std::nullopt;
  return platform::point_direction(walker.x, walker.y, nearest->x, nearest->y);
}

}  // namespace

double realcamp_status_line_height() {
  const platform::Font* font = assets::font(font_role::hud);
  // The fallback keeps the plate's height usable when the font is not loaded.
  return font ? font->line_skip : 48;
}

platform::Box realcamp_status_box() {
  platform::Gfx* gfx = platform::services().gfx;
  double widest = 0;
  if (gfx) {
    gfx->set_font(assets::font(font_role::hud));
    for (const std::string& line : status_lines()) widest = std::max(widest, gfx->text_width(line));
  }
  // The right edge is fixed and the plate grows leftward with its widest line. Without graphics
  // the width is just the padding.
  const double right = platform::view_width - realcamp_overlay::status_margin_right;
  // The 3 has to match the number of strings status_lines() returns, or the last line would fall
  // outside the plate.
  const double height = 3 * realcamp_status_line_height();
  return {right - widest - 2 * realcamp_plate_padding, realcamp_overlay::status_margin, right,
          realcamp_overlay::status_margin + height + 2 * realcamp_plate_padding};
}

void realcamp_overlay::draw() {
  const platform::Instance* found = runtime().find(walker_);
  const realcamp_player* walker = dynamic_cast<const realcamp_player*>(found);
  // The walker is looked up by its id on each draw, since it may be gone by now. In that case
  // nothing is drawn and the prompt strings are left as they are.
  if (!walker || !walker->active()) return;
  platform::Gfx* gfx = platform::services().gfx;
  // Worked out even without graphics, because the state dump reports it too.
  way_back = way_to_camp(*walker);
  if (gfx) {
    gfx->set_alpha(1);
    if (way_back) draw_way_back(*gfx, *walker, *way_back);
    if (global.tutorial_done == 0) draw_help(*gfx);
    draw_status(*gfx);
    draw_prompt(*gfx, *walker);
    // Over the prompt: it is where the finger is.
    if (walker->targetspd > 0 && walker->touch_walk) draw_thumbstick(*gfx, *walker);
    // Puts the shared drawing state back to left, top and white after the centred texts and
    // coloured shapes.
    gfx->set_halign(platform::HAlign::left);
    gfx->set_valign(platform::VAlign::top);
    gfx->set_color(platform::c_white);
  }
  // The whole screen answers the tap that uses the building, so it is
  // noted by the prompt's title for scripts, tests and key focus.
  if (!global.hud_draw_prompt.empty())
    if (draw_camp* camp = camp_controller())
      camp->note_control(global.hud_draw_prompt, platform::Box{0, 0, platform::view_width, platform::view_height});
  // Copied before the strings are emptied, or the state dump would always show a blank prompt.
  shown_prompt = global.hud_draw_prompt;
  shown_prompt_sub = global.hud_draw_prompt_sub;
  // Emptied after each draw, so the prompt disappears once the walker leaves, without any building
  // having to withdraw it.
  global.hud_draw_prompt.clear();
  global.hud_draw_prompt_sub.clear();
}

void realcamp_overlay::dump_state(nlohmann::json& out) const {
  const platform::Box status = realcamp_status_box();
  // With no arrow showing, the direction is written as null, which keeps it distinct from a real
  // heading of 0 degrees.
  out["realcamp_overlay"] = {{"prompt", shown_prompt},
                             {"prompt_sub", shown_prompt_sub},
                             {"status", {status.left, status.top, status.right, status.bottom}},
                             {"way_back", way_back ? nlohmann::json(*way_back) : nlohmann::json()}};
}
