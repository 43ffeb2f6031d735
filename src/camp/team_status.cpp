/*
 * Draws the team's four figures as text over bars and, while the sled is below full durability, a
 * repair line whose whole row is the button. Both drawers read `global` afresh on each call; the
 * one thing carried between frames is the blink countdown in `camp.lowlife`. A tap is handled
 * after its line is drawn, so the new durability shows only in what is drawn later.
 */
#include "camp/team_status.h"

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
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "team/team_stats.h"

namespace {

constexpr double status_line_spacing = 60;
constexpr double status_bar_thickness = 8;

// A full-width bar just under a status line; no visible background.
void status_bar(double y, double value, double maximum, platform::Color colour) {
  bar_result ignored;
  draw_bar(ignored, 0, y, 0, room_width, value, maximum, 1, 0, colour, colour, status_bar_thickness, 0);
}

}  // namespace

// Lines step by 60 px: a `y` of 100 puts them at 100, 160, 220 and 280 and returns 340.
double draw_team_status(double y, platform::Color durability_colour) {
  using assets::font_role;
  struct line {
    std::string text;
    double value;
    double maximum;
    platform::Color colour;
  };
  // The 8 goes in before the table is built, so number and bar agree: a `calc_dogspeed()` of 2
  // reads as 10 and fills 10 of 15.
  const double speed = calc_dogspeed() + 8;
  const double agility = calc_dogagility() + 8;
  const double intelligence = calc_dogintel();
  const line lines[] = {
      {"Team Speed: " + number_text(speed), speed, 15, platform::Color::hex(0xFFFF00)},
      {"Team Agility: " + number_text(agility), agility, 20, platform::Color::hex(0x00FFFF)},
      {"Team Intelligence: " + number_text(intelligence), intelligence, 4, platform::Color::hex(0x008000)},
      {"Team Durability: " + number_text(global.durability_player) + "/" + number_text(global.durability_player_max),
       static_cast<double>(global.durability_player), static_cast<double>(global.durability_player_max),
       durability_colour},
  };
  const double text_height = camp_line_height(font_role::small);
  for (const line& entry : lines) {
    camp_text(camp_margin, y, entry.text, font_role::small);
    status_bar(y + text_height + status_bar_thickness / 2, entry.value, entry.maximum, entry.colour);
    y += status_line_spacing;
  }
  return y;
}

// With a maximum of 50, 12 is low (48 ≤ 50) and 13 is not (52).
bool durability_low() {
  // At most a quarter, compared in whole numbers: 4 × durability ≤ maximum.
  return 4 * global.durability_player <= global.durability_player_max;
}

std::string repair_line_text(int repair_cost) {
  return "Repair Sled ($" + number_text(repair_cost) + " to repair 1 pt )";
}

bool draw_repair_line(draw_camp& camp, double y) {
  if (global.durability_player >= global.durability_player_max) return false;
  using assets::font_role;
  const std::string text = repair_line_text(camp.repair_cost);

  platform::Color colour = platform::c_white;
  if (durability_low()) {
    // Counts down one per call, and only while durability is low, so a second call in a frame
    // would double the blink rate. From 60 it gives white at 59 to 0 and yellow at -1 to -61; -61
    // also throws the three bursts and starts over.
    camp.lowlife -= 1;
    if (camp.lowlife < 0) colour = camp_yellow;
    if (camp.lowlife < -60) {
      camp.lowlife = 60;
      platform::Rng& generator = platform::rng();
      const double row_height = camp_line_height(font_role::hud);
      for (int burst = 0; burst < 3; ++burst) {
        const int count = static_cast<int>(generator.random_int(2, 15));
        const double dy = generator.random_real(0, row_height);
        const double x = static_cast<double>(generator.random_int(0, room_width));
        spawn_particle_generic(x, y + dy, count, 400, 1);
      }
    }
  }

  const platform::Box drawn = camp_text(camp_margin, y, text, font_role::hud, colour);
  const platform::Box row = finger_sized(platform::Box{0, drawn.top, static_cast<double>(room_width), drawn.bottom});
  camp.note_control(text, row, control_cost::spends);
  if (tap_control(row, &camp.scroll)) {
    // The early return leaves room for at least one point, so this cannot pass the maximum.
    // Durability and money both change before the exports, which therefore see the new values.
    global.durability_player += 1;
    global.money_player -= camp.repair_cost;
    const platform::Input* input = platform::services().input;
    const double x = input ? input->pointer_x() : 0, pointer_y = input ? input->pointer_y() : 0;
    spawn_particle_money(x, pointer_y, 5, 16, 1);
    spawn_particle_generic(x, pointer_y, static_cast<int>(platform::rng().random_int(4, 10)), 400, 1);
    io_export_player();
    io_export_money();
    camp_sound(sound_repair, 0);
  }
  return true;
}
