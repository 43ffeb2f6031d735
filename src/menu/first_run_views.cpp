// The two choices of a new player: how the home camp is shown, then which
// musher they play. Both can be changed later in the options.
#include <array>

#include "assets/registry.h"
#include "core/draw_model.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/save_files.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"

namespace {

struct figure_choice {
  const char* label;
  const char* description;
  int player_gender;
};

constexpr std::array<figure_choice, 3> figures = {{
    {"Male", "You're a dude, you're hard and tough enough to brave the frigid Alaskan winters.", 1},
    {"Female", "You're a lady, you're hard and tough enough to brave the frigid Alaskan winters", 2},
    {"Nonbinary",
     "You don't identify neccesarily as a dude or a lady, you're hard and tough enough to brave the frigid Alaskan "
     "winters",
     3},
}};

// The standing figure the explorable camp's walker shows, per figure choice.
const char* const standing_figure_roles[] = {"model_walker_1_stand", "model_walker_2_stand",
                                             "model_walker_3_stand"};

constexpr double row_gap = 28;
constexpr double figure_slot = 140;  // px square for a figure turning at scale 4
constexpr double figure_scale = 4;
constexpr double figure_base_drop = 24;  // px

// Heading and paragraph at the top of a first-run view; gives the y below.
double draw_intro(const char* heading, const char* paragraph) {
  const double y = menu_text(menu_look::margin, 56, heading, assets::font_role::sub_header, menu_look::text,
                             menu_look::wrap_width)
                       .bottom +
                   24;
  return menu_text(menu_look::margin, y, paragraph, assets::font_role::small, menu_look::soft_text,
                   menu_look::wrap_width)
             .bottom +
         40;
}

}  // namespace

void draw_menu::draw_campmode_view() {
  scroll.scrollable = 0;
  double y = draw_intro("Home Experience",
                        "Your camp is home base for the team. Explorable: steer your musher around a small camp "
                        "on foot and walk up to the stables, the store and the rest. Menu: a simple vertical "
                        "menu that keeps the focus on your stats. You can change this later in the options.");

  const choice_row explorable =
      draw_choice_row(y, 0, "Explorable!", "Yea! I'd love to explore my home area on-foot");
  if (tap("Explorable!", explorable.row, true)) {
    global.camp_new = 1;
    io_export_settings();
    change_view("gender select", false);
  }
  y = explorable.row.bottom + row_gap;

  const choice_row menu = draw_choice_row(y, 0, "Menu!", "I'd rather just use the menu-system. Seems simpler?");
  if (tap("Menu!", menu.row, true)) {
    global.camp_new = 0;
    io_export_settings();
    change_view("gender select", false);
  }

  draw_back_control(true, true);
}

void draw_menu::draw_genderselect_view() {
  scroll.scrollable = 0;
  double y = draw_intro("Gender Select",
                        "Choose the gender you identify with, or the one you'd like to play as. You can change "
                        "it later in the options.");

  for (std::size_t i = 0; i < figures.size(); ++i) {
    const figure_choice& figure = figures[i];
    const choice_row row = draw_choice_row(y, figure_slot, figure.label, figure.description);
    // The model's slices rise from its base point, so the base sits below
    // the slot's centre.
    draw_model((row.slot.left + row.slot.right) / 2, (row.slot.top + row.slot.bottom) / 2 + figure_base_drop,
               assets::sprite(standing_figure_roles[i]), figure_scale, itemrot);
    if (tap(figure.label, row.row, true)) {
      global.player_gender = figure.player_gender;
      io_export_settings();
      change_view("main", false);
    }
    y = row.row.bottom + row_gap;
  }

  draw_back_control(true, true);
}
