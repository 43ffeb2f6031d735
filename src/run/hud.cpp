#include "run/hud.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/text_money.h"
#include "effects/light_ctrl.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "run/player.h"

namespace {

// In front of the night lighting and the snowfall.
constexpr int hud_depth = -(room_height + 8);

constexpr double right_edge = room_width - 16;
// The left-hand texts stand this far in from the screen's edge, px.
constexpr double left_margin = 20;
// Each text sits on a plate of the opposite shade, so it reads over snow,
// rocks, trees and the night alike: at this opacity the plate keeps the
// text above 4.5 : 1 whatever lies behind.
constexpr double plate_alpha = 0.8;
constexpr double plate_padding_x = 8, plate_padding_y = 2;
// Right-aligned texts stop a little short of the edge: the distance bar
// covers the last 16 px and would hide the last glyph.
constexpr double text_right = right_edge - 8;
constexpr double food_y = 32, cash_y = 80, cargo_y = 90, sled_y = 32, durability_bar_y = 46;
constexpr double durability_bar_length = 250;
// Dark enough that the white "Sled:" text on it reads at 4.5 : 1.
constexpr platform::Color bar_red = platform::Color::hex(0xCC0000);
constexpr platform::Color highlight_centre = platform::Color::hex(0xFFFF00);

// The night's darkness, 0 to 0.9.
double current_darkness() {
  const light_ctrl* lighting = light_controller();
  return lighting ? lighting->Blackness_Value : 0;
}

// A text of the HUD on its plate, in the current font and alignment.
void plated_text(platform::Gfx& gfx, double x, double y, const std::string& text, platform::Color ink,
                 platform::Color plate) {
  platform::Box box = text_box(x, y, text);
  gfx.set_color(plate);
  gfx.set_alpha(plate_alpha);
  gfx.draw_rectangle(box.left - plate_padding_x, box.top - plate_padding_y, box.right + plate_padding_x,
                     box.bottom + plate_padding_y, false);
  gfx.set_alpha(1);
  gfx.set_color(ink);
  gfx.draw_text(x, y, text);
}

int selected_loot() {
  const int slot = global.mission_selected;
  if (slot < 0 || slot >= mission_slots) return 0;
  return global.mission_array[static_cast<std::size_t>(slot)].mission_loot;
}

}  // namespace

platform::Color hud_text_colour(double darkness) { return darkness > 0 ? platform::c_white : platform::c_black; }

platform::Color hud_plate_colour(double darkness) {
  return darkness > 0 ? platform::Color::hex(0x101820) : platform::c_white;
}

double draw_hud::wobble(double value) {
  const double upper = value < 22 ? 2 : 0;
  const double lower = value > 8 ? -2 : 0;
  return value + platform::rng().random_real(lower, upper);
}

void draw_hud::create() { depth = hud_depth; }

void prepare_hud_ahead() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !assets::loaded()) return;
  // The characters of the HUD's texts, a few at the end of each frame in
  // the camp: the run's first frame then shapes its texts without
  // rasterising a glyph, and no camp frame pays for them all.
  const std::string characters = "Food:(+)/Cash$LstCrgSledX0123456789,.-";
  constexpr std::size_t characters_a_frame = 4;
  for (std::size_t at = 0; at < characters.size(); at += characters_a_frame)
    gfx->prepare_text_ahead(assets::font(assets::font_role::hud), characters.substr(at, characters_a_frame));
}

void draw_hud::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  const player* sled = find_player();
  if (!gfx || !sled) return;
  const platform::Color previous_colour = gfx->color();
  const platform::HAlign previous_align = gfx->halign();
  gfx->set_font(assets::font(assets::font_role::hud));
  gfx->set_alpha(1);
  const platform::Color text_colour = hud_text_colour(current_darkness());
  const platform::Color plate_colour = hud_plate_colour(current_darkness());

  gfx->set_halign(platform::HAlign::left);
  plated_text(*gfx, left_margin, food_y,
              "Food: " + number_text(global.food_player) + "(+" + number_text(sled->collected_food) + ")/" +
                  number_text(global.food_player_max),
              text_colour, plate_colour);
  plated_text(*gfx, left_margin, cash_y, "Cash: $" + text_money(global.money_player), text_colour, plate_colour);

  // The highlight says that special loot rides on this run.
  gfx->set_halign(platform::HAlign::right);
  if (selected_loot() != 0) {
    extraspace_horiz = wobble(extraspace_horiz);
    extraspace_vert = wobble(extraspace_vert);
    const double width = gfx->text_width("Lost Cargo: XX");
    const double height = gfx->text_height("Lost Cargo: XX");
    gfx->draw_ellipse_color(text_right + extraspace_horiz, cargo_y - extraspace_vert,
                            text_right - width - extraspace_horiz, cargo_y + height + extraspace_vert,
                            highlight_centre, platform::c_white, false);
  }
  // With loot on board the line's own plate glows in the highlight's yellow,
  // under black ink, day and night.
  const bool loot = selected_loot() != 0;
  plated_text(*gfx, text_right, cargo_y, "Lost Cargo: " + number_text(sled->mylostdeliveries),
              loot ? platform::c_black : text_colour, loot ? highlight_centre : plate_colour);

  // Durability, filling from the right.
  bar_result bar;
  draw_bar(bar, right_edge, durability_bar_y, 180, durability_bar_length, sled->mylife, sled->mydurability, 1, 0.7,
           bar_red, platform::c_black, 74, 4);

  // White on the red bar, day or night.
  gfx->set_color(platform::c_white);
  gfx->draw_text(text_right, sled_y, "Sled: " + number_text(sled->mylife) + "/" + number_text(sled->mydurability));

  // Progress up the right edge: full when the destination appears; it runs on past its end until arrival.
  const injector_mission* carrier = find_injector_mission();
  draw_bar(bar, room_width, room_height, 90, room_height, sled->mydist, carrier ? carrier->mission_distance : 0, 1,
           0.8, bar_red, platform::c_black, 2 * hud_progress_bar_reach - 2, 2);

  gfx->set_color(previous_colour);
  gfx->set_halign(previous_align);
}

void draw_hud::dump_state(nlohmann::json& out) const {
  out["draw_hud"] = {{"extraspace_horiz", extraspace_horiz}, {"extraspace_vert", extraspace_vert}};
}
