/*
 * Runs the report screen around one controller, whose views are drawn by functions that take it as
 * their argument. Each frame draw settles the once-only work, picks a single view from menu_state
 * and cargo_card, and then finishes the scrolling and the control outlines. The figures come
 * through report(), which looks the carrier up on each call, so they are shared with the carrier
 * until leave_for_camp destroys it.
 */
#include "results/draw_report.h"

#include <nlohmann/json.hpp>

#include "core/controls.h"
#include "core/dump_fields.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "effects/particle_spawn.h"
#include "missions/race_results.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

// Every direction at once, for the particle spawners.
constexpr double any_direction = 400;

// The reveal's welcome: a cloud of snow from the middle of the screen and
// sparkles scattered over it.
void throw_reveal_bursts() {
  platform::Rng& rng = platform::rng();
  spawn_particle_snow(room_width / 2.0, room_height / 2.0, static_cast<int>(rng.random_int(10, 30)), any_direction, 1);
  const auto bursts = rng.random_int(10, 25);
  for (long long i = 0; i < bursts; ++i) {
    // x and y are rolled into variables of their own, which fixes their order; as arguments of one
    // call they could be rolled in either order.
    const double x = static_cast<double>(rng.random_int(0, room_width));
    const double y = static_cast<double>(rng.random_int(0, room_height));
    spawn_particle_generic(x, y, static_cast<int>(rng.random_int(10, 30)), any_direction, 1);
  }
}

}  // namespace

void draw_report::create() {
  depth = controller_depth;
  cargoitems = init_cargoitems();
  // Loot may bring a sled; the yard is read fresh so it lands in a free place.
  io_import_sleds();
}

// Writes through this reference land in the carrier itself. Do not keep it past leave_for_camp,
// which destroys the carrier; calls after that get own_report_.
report_carrier_fields& draw_report::report() {
  if (injector_report* carrier = find_injector_report()) return *carrier;
  return own_report_;
}

const report_carrier_fields& draw_report::report() const {
  if (const injector_report* carrier = find_injector_report()) return *carrier;
  return own_report_;
}

// Runs before draw picks a view, so a run with loot opens on the reveal with no frame of the main
// page first. Each flag is set before its work, which therefore happens once per controller,
// bursts included.
void draw_report::resolve_first_frame() {
  const report_carrier_fields& fields = report();
  if (fields.race == 1 && race_resolved == 0) {
    race_resolved = 1;
    playerplace = resolve_race(fields.mistakes);
  }
  if (loot_resolved == 0) {
    loot_resolved = 1;
    if (fields.loot != 0) {
      menu_state = "special loot";
      throw_reveal_bursts();
    }
  }
}

void draw_report::leave_for_camp() {
  if (platform::Runtime* runtime = platform::services().runtime) runtime->room_goto("camp");
  results_sound(sound_menu_tap, 0);
  if (injector_report* carrier = find_injector_report()) carrier->instance_destroy();
  clear_pending_input();
}

void draw_report::draw() {
  begin_screen();
  resolve_first_frame();
  // The reveal wins over an open card. Row 0 is a valid card, hence the test against 0 and not for
  // a nonzero value.
  if (menu_state == "special loot") {
    draw_report_specialloot(*this);
  } else if (cargo_card >= 0) {
    draw_report_cargocard(*this);
  } else {
    draw_report_main(*this);
  }
  finish_scrolling(results_look::text, 24, 8);
  controls.outline();
}

void draw_report::dump_state(nlohmann::json& out) const {
  nlohmann::json& state = out["draw_report"];
  KIVRA_DUMP_FIELDS(state, *this, menu_state, race_resolved, loot_resolved, loot_sound_played, playerplace, cargo_drawn,
                    cargo_rows, cargo_card, holder);
  dump_scrolling(state);
  dump_controls(state);
}

std::string report_distance_text(double mission_distance) { return number_text(mission_distance / 1000) + "km"; }

// Any other place, such as the 0 of a delivery, gives an empty text.
std::string report_place_text(int place) {
  switch (place) {
    case 1:
      return "1st Place";
    case 2:
      return "2nd Place";
    case 3:
      return "3rd Place";
    default:
      return std::string();
  }
}

// The amounts are printed as the carrier holds them; nothing is multiplied or added here, so the
// reward and the total must already agree with the count and the rate.
std::vector<std::string> report_payment_lines(const report_carrier_fields& fields) {
  return {
      "Base Pay: $" + number_text(fields.base_reward),
      "Lost Packages : $" + number_text(fields.cargo_reward) + "(" + number_text(fields.cargo_count) + " x " +
          number_text(fields.mission_cargoreward) + ")",
      "Total Payment: $" + number_text(fields.final_reward),
  };
}

// The takeaway is worked out here and can be negative: a pot of 300 with a fee of 500 leaves -200.
std::vector<std::string> report_winnings_lines(double pot, double entry_fee) {
  return {
      "Winnings: $" + number_text(pot),
      "Entry Fee : $" + number_text(entry_fee),
      "Total Takeaway: $" + number_text(pot - entry_fee),
  };
}

draw_report* report_controller() { return find_screen_controller<draw_report>(); }

// The carriers must be in place before the first draw, which settles race and loot from report()
// and does not look again.
void start_report_room(platform::Runtime& runtime) {
  carriers_arrive(runtime);
  start_screen_room<draw_report>(runtime);
}
