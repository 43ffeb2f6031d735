#pragma once
// The delivery report: the one screen object of the `report` room, where a
// run that reached its destination ends, a delivery or a race alike. The
// hand-over has already paid and saved by the time it opens; the report
// resolves the race, reveals and grants any loot, lists the cargo brought
// in, and a hold on "Return Home >" leads back to the camp. It reads the
// report carrier (`injector_report`) and, for a race, board slot 5.
//
// Views, chosen by `menu_state`:
//   "main"          the report itself, scrolled by dragging; with a cargo
//                   card over it while `cargo_card` is not -1
//   "special loot"  the reveal of the run's loot, left only by "Accept"
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/cargo_items.h"
#include "core/controls.h"
#include "core/more_below.h"
#include "core/screen_controller.h"
#include "results/results_look.h"
#include "run/carriers.h"

namespace platform {
class Runtime;
}

class draw_report final : public screen_controller {
 public:
  void create() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "draw_report"; }

  // Drawn behind everything in the room, since it paints the background;
  // its particles come just in front of it.
  static constexpr int controller_depth = 100000;
  // Frames "Return Home >" must be held; it fires on reaching them.
  static constexpr int return_hold_frames = 45;

  std::string menu_state = "main";  // "main" or "special loot"
  int race_resolved = 0;            // 1 once the race has been placed
  int loot_resolved = 0;            // 1 once the loot has been dealt with (revealed or found empty)
  int loot_sound_played = 0;        // 1 once the reveal's sound has played
  int playerplace = 0;              // the player's place in the race, 1 to 3; 0 on a delivery
  int cargo_drawn = 0;              // 1 once the cargo list has been drawn
  std::vector<int> cargo_rows;      // rows of `cargoitems`, one per package brought in
  int cargo_card = -1;              // the row of `cargoitems` whose card is open, -1 none
  cargo_table cargoitems{};

  hold_control holder{0, return_hold_frames, hold_fires::reaching, hold_after::keep};
  more_below more_below_fade;  // over "Return Home >" while the page hides it
  std::string screen_view() const override { return menu_state + ' ' + std::to_string(cargo_card); }

  // What the screen reports: the carrier's fields, or (without a carrier)
  // an empty report of its own, so the screen still draws and leads home.
  report_carrier_fields& report();
  const report_carrier_fields& report() const;

  // The first frame's work: the race placed and the loot revealed, once each.
  void resolve_first_frame();
  // "Return Home >" has been held long enough: to the camp.
  void leave_for_camp();

 private:
  report_carrier_fields own_report_;
};

// The views, one function each (report_views.cpp, loot_reveal.cpp).
void draw_report_main(draw_report& report);
void draw_report_cargocard(draw_report& report);
void draw_report_specialloot(draw_report& report);

// The lines of the report in the game's own words, numbers in the plain
// number form: the distance ("28.60km"), and the payment and winnings lines.
std::string report_distance_text(double mission_distance);
std::string report_place_text(int place);  // "1st Place", "2nd Place", "3rd Place"
std::vector<std::string> report_payment_lines(const report_carrier_fields& report);
// From the race's pot and entry fee (board slot 5).
std::vector<std::string> report_winnings_lines(double pot, double entry_fee);

// The room's report controller, or null outside the report.
draw_report* report_controller();

// The `report` room: the carriers in place, the pointer and the controller.
void start_report_room(platform::Runtime& runtime);
