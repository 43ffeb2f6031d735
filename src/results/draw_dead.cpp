/*
 * Runs the crash screen: start_dead_room brings in the carriers and then the controller, create
 * copies what the crash carrier holds, and draw lays the page out from top to bottom each frame.
 * The hold rows are drawn and read in the same pass, so a finished hold calls one of the three
 * exits from inside draw_dead_main. The exits work on the shared `global` state, and the two that
 * change it save before they ask for another room.
 */
#include "results/draw_dead.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/fonts.h"
#include "catalogue/crash_texts.h"
#include "core/controls.h"
#include "core/dump_fields.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "core/text_money.h"
#include "platform/draw/gfx.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/carriers.h"

namespace {

using assets::font_role;
using platform::HAlign;
namespace look = results_look;

constexpr double gap_small = 12;
constexpr double gap = 28;
constexpr double leave_row_height = 120;
constexpr double repair_row_height = 150;  // two lines of text on it

// Null when the slot is outside the board, as with the -1 that evacuate leaves; draw_dead_main
// then counts the mission as having no loot.
const mission_record* selected_mission() {
  const int slot = global.mission_selected;
  if (slot < 0 || slot >= mission_slots) return nullptr;
  return &global.mission_array[static_cast<std::size_t>(slot)];
}

void go_to_camp() {
  if (platform::Runtime* runtime = platform::services().runtime) runtime->room_goto("camp");
}

}  // namespace

// Dividing by 2.0 keeps the half for ceil to round up: a maximum of 5 gives 2.5 and so 3, where
// whole-number division would give 2.
int repair_kit_durability(int durability_max) { return static_cast<int>(std::ceil(durability_max / 2.0)); }

std::string dead_money_text(double money) { return "$" + text_money(money, ",", 3); }

// Loot is mentioned only along with lost packages: with 0 packages the text is empty even when
// mission_loot is set, and the line takes no room on the page.
std::string dead_packages_text(int packages, int mission_loot) {
  if (packages <= 0) return std::string();
  std::string text = "Lost Packages: " + number_text(packages);
  if (mission_loot != 0) text += "\nand a Special Package!";
  return text;
}

std::string dead_evac_text() { return "Evac to Camp ($ " + number_text(draw_dead::evac_fee) + ")"; }

std::string dead_repair_text(int repair_kits) {
  return "Use Repair Kit to resume run.\n You have " + number_text(repair_kits) + " Kits";
}

void draw_dead::create() {
  depth = controller_depth;
  // The hand-over saved the broken sled; reading it back turns a durability
  // below 0 into 0.
  io_import_player();
  // Without a carrier the defaults stand, and the screen opens as a broken delivery at distance 0
  // with no packages.
  if (const injector_dead* carrier = find_injector_dead()) {
    death = carrier->death;
    distance_reached = carrier->distance_reached;
    packages = carrier->packages;
  }
}

// The balance changes before io_export_money runs, so the save includes the fee; $250 becomes
// $-150.
void draw_dead::evacuate() {
  // The fee is owed even by a player who cannot pay it.
  global.money_player -= evac_fee;
  global.mission_selected = -1;
  io_export_money();
  go_to_camp();
  results_sound(sound_menu_tap, 0);
  clear_pending_input();
}

// Needs at least one kit, which draw_dead_main checks before it offers the row. Kit count and
// durability change before io_export_player, so the save has both. mission_selected is kept,
// because xfer_gameplay needs it to start the run again.
void draw_dead::resume_with_repair_kit() {
  global.repairkits_player -= 1;
  global.durability_player = repair_kit_durability(global.durability_player_max);
  io_export_player();
  // The same mission from where it stopped; the hand-over puts the packages
  // of the crash carrier back on the sled.
  xfer_gameplay(global.mission_selected, distance_reached);
  results_sound(sound_menu_tap, 0);
  clear_pending_input();
}

void draw_dead::scratch_out() {
  // The entry fee and the race's food were spent on entering; nothing comes back.
  go_to_camp();
  results_sound(sound_menu_tap, 0);
  clear_pending_input();
}

void draw_dead::draw() {
  begin_screen();
  if (const injector_dead* carrier = find_injector_dead()) packages = carrier->packages;
  draw_dead_main(*this);
  // Outlined last, once draw_dead_main has added this frame's controls.
  controls.outline();
}

void draw_dead_main(draw_dead& dead) {
  results_clear(look::background);
  double y = 40;
  // Moves y to 12 below the line's bottom, so the next one follows however tall this one was; an
  // empty text leaves y alone.
  const auto centred = [&y](std::string_view text, font_role role, platform::Color colour) {
    if (text.empty()) return;
    y = results_text(look::centre_x, y, text, role, colour, HAlign::center).bottom + gap_small;
  };
  centred("CRASH", font_role::title, look::text);
  centred(dead_money_text(global.money_player), font_role::sub_header,
          global.money_player < 0 ? platform::Color::hex(0xFF6B5E) : look::gold);
  y = results_picture("crash", look::centre_x, y + gap_small, 3, 3).bottom + gap;
  centred(get_deadstring(dead.death), font_role::small, look::soft_text);
  y += gap_small;
  const mission_record* mission = selected_mission();
  centred(dead_packages_text(dead.packages, mission ? mission->mission_loot : 0), font_role::hud, look::text);
  y += gap;

  if (dead.death == "scratch") {
    const hold_row scratch = draw_hold_row(dead.holder, dead.bar, y, leave_row_height, dead_scratch_text,
                                           font_role::menu_item);
    dead.controls.add(std::string(dead_scratch_text), scratch.row);
    if (scratch.fired) dead.scratch_out();
    return;
  }

  // Any other kind is a broken delivery sled: both ways out stay open.
  const hold_row evac = draw_hold_row(dead.holder, dead.bar, y, leave_row_height, dead_evac_text(),
                                      font_role::menu_item);
  dead.controls.add(dead_evac_text(), evac.row, control_cost::spends);
  // Nothing below may run after an evacuation: the mission is cleared by then, and a repair hold
  // finishing in the same frame would resume slot -1.
  if (evac.fired) {
    dead.evacuate();
    return;
  }
  y = evac.row.bottom + gap;
  if (global.repairkits_player >= 1) {
    const hold_row repair = draw_hold_row(dead.repair_holder, dead.bar, y, repair_row_height,
                                          dead_repair_text(global.repairkits_player), font_role::hud);
    dead.controls.add(dead_repair_text(global.repairkits_player), repair.row);
    if (repair.fired) dead.resume_with_repair_kit();
  } else {
    // With no kit the row is not drawn, so a half-finished hold is dropped here and cannot count
    // towards a later one.
    dead.repair_holder.counter = 0;
    centred(dead_repair_hint, font_role::hud, look::gold);
  }
}

void draw_dead::dump_state(nlohmann::json& out) const {
  nlohmann::json& state = out["draw_dead"];
  KIVRA_DUMP_FIELDS(state, *this, menu_state, death, distance_reached, packages, holder, repair_holder);
  dump_controls(state);
}

draw_dead* dead_controller() { return find_screen_controller<draw_dead>(); }

// The carriers come first, since create copies the kind of crash and the distance just once.
void start_dead_room(platform::Runtime& runtime) {
  carriers_arrive(runtime);
  start_screen_room<draw_dead>(runtime);
}
