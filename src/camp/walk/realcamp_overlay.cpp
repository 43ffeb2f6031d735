#include "camp/walk/realcamp_overlay.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/fonts.h"
#include "assets/registry.h"
#include "camp/draw_camp.h"
#include "camp/walk/realcamp_player.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/text_money.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

const char* const realcamp_help_text =
    "Drag anywhere to walk.\n"
    "Tap anywhere to use things when a prompt shows.\n"
    "Each building has its own functions.\n"
    "Welcome to KIVRA!";

namespace {

using assets::font_role;

constexpr platform::Color light_grey = platform::Color::hex(0xC0C0C0);
constexpr platform::Color stick_red = platform::Color::hex(0xFF0000);
constexpr double status_margin = 16;  // px from the top left corner
constexpr double stick_mark = 10;     // px, the anchor's and the finger's squares

// The text in light grey with a black copy over it, shifted by (dx, dy).
void text_with_copy(platform::Gfx& gfx, double x, double y, const std::string& text, double dx, double dy,
                    double separation = -1, double wrap = -1) {
  gfx.set_color(light_grey);
  gfx.draw_text_ext(x, y, text, separation, wrap);
  gfx.set_color(platform::c_black);
  gfx.draw_text_ext(x + dx, y + dy, text, separation, wrap);
}

void draw_help(platform::Gfx& gfx) {
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_halign(platform::HAlign::center);
  gfx.set_valign(platform::VAlign::top);
  text_with_copy(gfx, platform::view_width / 2.0, realcamp_overlay::help_top, realcamp_help_text, 2, 2,
                 realcamp_overlay::help_spacing, realcamp_overlay::help_wrap);
}

void draw_status(platform::Gfx& gfx) {
  const platform::Font* font = assets::font(font_role::hud);
  gfx.set_font(font);
  gfx.set_halign(platform::HAlign::left);
  gfx.set_valign(platform::VAlign::top);
  const double line = font ? font->line_skip : 48;
  const std::string lines[] = {
      "$" + text_money(global.money_player, ",", 3),
      "Food: " + number_text(global.food_player) + "/" + number_text(global.food_player_max),
      "Team Durability: " + number_text(global.durability_player) + "/" + number_text(global.durability_player_max),
  };
  for (int i = 0; i < 3; ++i) text_with_copy(gfx, status_margin, status_margin + i * line, lines[i], 4, 4);
}

void draw_thumbstick(platform::Gfx& gfx, const realcamp_player& walker) {
  const double ax = walker.thumbstick_startx, ay = walker.thumbstick_starty;
  const double fx = walker.thumbstick_currentx, fy = walker.thumbstick_currenty;
  const double half = stick_mark / 2;
  gfx.set_color(platform::c_black);
  gfx.draw_rectangle(ax - half, ay - half, ax + half, ay + half, false);
  gfx.draw_circle(ax, ay, walker.deadzone, true);
  const double toward = platform::point_direction(ax, ay, fx, fy);
  gfx.draw_line(ax, ay, ax + platform::lengthdir_x(walker.deadzone, toward),
                ay + platform::lengthdir_y(walker.deadzone, toward), 3);
  gfx.set_color(stick_red);
  gfx.draw_rectangle(fx - half, fy - half, fx + half, fy + half, false);
}

// The title hangs from the line 256 px below the walker, the text stands on it.
void draw_prompt(platform::Gfx& gfx, const realcamp_player& walker) {
  const double line = walker.y + realcamp_overlay::prompt_drop;
  gfx.set_halign(platform::HAlign::center);
  gfx.set_font(assets::font(font_role::hud));
  gfx.set_valign(platform::VAlign::top);
  text_with_copy(gfx, walker.x, line, global.hud_draw_prompt, -4, -4);
  gfx.set_font(assets::font(font_role::small));
  gfx.set_valign(platform::VAlign::bottom);
  text_with_copy(gfx, walker.x, line, global.hud_draw_prompt_sub, -4, -5);
}

}  // namespace

void realcamp_overlay::draw() {
  const platform::Instance* found = runtime().find(walker_);
  const realcamp_player* walker = dynamic_cast<const realcamp_player*>(found);
  if (!walker || !walker->active()) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (gfx) {
    gfx->set_alpha(1);
    if (global.tutorial_done == 0) draw_help(*gfx);
    draw_status(*gfx);
    if (walker->targetspd > 0 && walker->touch_walk) draw_thumbstick(*gfx, *walker);
    draw_prompt(*gfx, *walker);
    gfx->set_halign(platform::HAlign::left);
    gfx->set_valign(platform::VAlign::top);
    gfx->set_color(platform::c_white);
  }
  // The whole screen answers the tap that uses the building, so it is
  // noted by the prompt's title for scripts, tests and key focus.
  if (!global.hud_draw_prompt.empty())
    if (draw_camp* camp = camp_controller())
      camp->note_control(global.hud_draw_prompt, platform::Box{0, 0, platform::view_width, platform::view_height});
  shown_prompt = global.hud_draw_prompt;
  shown_prompt_sub = global.hud_draw_prompt_sub;
  global.hud_draw_prompt.clear();
  global.hud_draw_prompt_sub.clear();
}

void realcamp_overlay::dump_state(nlohmann::json& out) const {
  out["realcamp_overlay"] = {{"prompt", shown_prompt}, {"prompt_sub", shown_prompt_sub}};
}
