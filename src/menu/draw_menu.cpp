/*
 * Runs the menu as one controller whose `menu_state` string selects the view. `create` picks the
 * opening view, and each draw pass then clears the background, draws the chosen view and finishes
 * with the scrolling and the developer overlay. Controls are drawn and tested in the same pass:
 * `tap` records a box and tests it, and a view answers a tap through `change_view`. The dispatch
 * has already happened by then, so the new view first appears on the next draw pass.
 */
#include "menu/draw_menu.h"

#include <nlohmann/json.hpp>

#include "core/controls.h"
#include "core/cursor.h"
#include "core/dump_fields.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/save_files.h"
#include "menu/menu_look.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

// Launch counts that choose a view: the first start after a figure was
// chosen, and the start that asks for a review.
constexpr int launch_first_after_choice = 1;
constexpr int launch_review = 5;

// The scroll thumb of the menu, px.
constexpr double thumb_half_height = 24;
constexpr double thumb_half_width = 8;

}  // namespace

// The review test comes last and wins: launch 5 gives "review ui" even with `player_gender` 0.
// Launch 3 gives "camp mode" with figure 0 and "main" with figure 2.
std::string first_menu_state(int launched, int player_gender) {
  std::string state = "main";
  if (launched == launch_first_after_choice || player_gender == 0) state = "camp mode";
  if (launched == launch_review) state = "review ui";
  return state;
}

std::string control_style_word(int control_style) { return control_style == 1 ? "Two Finger" : "One Finger"; }

// The stored flag is inverted: 1 means off, and every other value reads as "Enabled".
std::string notifications_word(int notification_disabled) {
  return notification_disabled == 1 ? "Disabled" : "Enabled";
}

std::string camp_screen_word(int camp_new) { return camp_new == 1 ? "Explorable" : "Menu"; }

std::string gender_word(int player_gender) {
  switch (player_gender) {
    case 1: return "Male";
    case 2: return "Female";
    case 3: return "Non-Binary";
    default: return "OOPS";
  }
}

void draw_menu::create() {
  scroll.scrollable = 1;
  // Picked here and not while drawing, so the picture and the tip hold still from frame to frame.
  artpiece = static_cast<int>(platform::rng().random_int(1, 2));
  tipid = static_cast<int>(platform::rng().random_int(0, 16));
  io_import_dev();
  menu_state = first_menu_state(global.launched, global.player_gender);
}

void draw_menu::step() {
  // A full turn takes 3600 steps; the angle is not wrapped here, so it passes 360 after 900 steps
  // from its start at 270.
  itemrot += 0.1;
  const platform::Input* input = platform::services().input;
  if (input && input->key_pressed(platform::Key::r)) runtime().game_restart();
}

void draw_menu::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (gfx) gfx->clear(menu_look::background);
  begin_screen();

  // A name that matches no branch draws no view, only the background and the shared steps below.
  if (menu_state == "main")
    draw_main_view();
  else if (menu_state == "options")
    draw_options_view();
  else if (menu_state == "credits")
    draw_credits_view();
  else if (menu_state == "links")
    draw_links_view();
  else if (menu_state == "update")
    draw_update_view();
  else if (menu_state == "review ui")
    draw_review_view();
  else if (menu_state == "camp mode")
    draw_campmode_view();
  else if (menu_state == "gender select")
    draw_genderselect_view();

  if (gfx) gfx->set_alpha(1);
  // Has to follow the view, which sets `scroll.scrollable` and, in the credits, the end of the
  // list it has just laid out.
  finish_scrolling(menu_look::text, thumb_half_height, thumb_half_width);

  controls.outline();
  if (gfx && global.dev_mode == 1) {
    menu_text(room_width - menu_look::margin, 8, menu_state, assets::font_role::small, platform::Color::hex(0x00FF00),
              -1, platform::HAlign::right);
  }
}

std::optional<platform::Box> draw_menu::control_box(std::string_view name) const {
  const platform::Box* box = controls.find(name);
  return box ? std::optional<platform::Box>(*box) : std::nullopt;
}

void draw_menu::note_control(std::string_view name, const platform::Box& box) { controls.add(std::string(name), box); }

// The box is recorded before the test, so `control_box` finds the control whether or not it was
// tapped.
bool draw_menu::tap(std::string_view name, const platform::Box& box, bool scroll_aware) {
  note_control(name, box);
  return tap_control(box, scroll_aware ? &scroll : nullptr);
}

// The credits lay out from `scroll.originy`, so entering them needs the reset to open at the top.
// The links use fixed positions and can pass false.
void draw_menu::change_view(std::string_view next, bool reset_origin) {
  menu_state = std::string(next);
  if (reset_origin) scroll.originy = 0;
  clear_pending_input();
}

void draw_menu::draw_footer() {
  draw_panel(platform::Box{0, room_height - menu_look::footer_height, room_width, room_height},
             menu_look::background);
}

// Views call this last, so that the footer covers content scrolled beneath it and "Back" stands on
// top.
void draw_menu::draw_back_control(bool backspace, bool scroll_aware) {
  if (scroll.scrollable == 1) draw_footer();
  const platform::Box label = menu_text(room_width - menu_look::margin - 8, room_height - 40, "Back",
                                        assets::font_role::menu, menu_look::text, -1, platform::HAlign::right,
                                        platform::VAlign::bottom);
  const platform::Input* input = platform::services().input;
  const bool key = backspace && input && input->key_pressed(platform::Key::backspace);
  // `tap` stays left of the `||`: the other way round, a Backspace press would skip it and leave
  // "Back" unrecorded in that pass.
  if (tap("Back", finger_box(label), scroll_aware) || key) {
    play_menu_tap(0);
    change_view("main", true);
  }
}

void draw_menu::dump_state(nlohmann::json& out) const {
  KIVRA_DUMP_FIELDS(out, *this, menu_state, reset_holder, reset_holder_max, dev_tapper, artpiece, tipid, itemrot);
  dump_scrolling(out);
  nlohmann::json& menu = out["draw_menu"];
  menu["menu_state"] = menu_state;
  dump_controls(menu);
}

void start_menu_room(platform::Runtime& runtime) {
  runtime.instance_create<draw_menu>(0, 0);
  runtime.instance_create<cursor>(0, 0);
}
