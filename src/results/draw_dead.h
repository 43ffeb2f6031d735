#pragma once
// The crash screen: the one screen object of the `dead` room, where a run
// ends when the sled breaks before the destination. A delivery ("broken")
// can be left by paying for an evacuation or resumed where it stopped with a
// repair kit; a race ("scratch") can only be withdrawn from. It reads the
// crash carrier (`injector_dead`), which it never removes, and the selected
// board slot. It does not scroll.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/controls.h"
#include "core/screen_controller.h"
#include "results/results_look.h"

namespace platform {
class Runtime;
}

class draw_dead final : public screen_controller {
 public:
  void create() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "draw_dead"; }

  static constexpr int controller_depth = 100000;
  // What the friend with the snowmachine charges, dollars.
  static constexpr int evac_fee = 400;
  static constexpr int leave_hold_frames = 45;
  static constexpr int repair_hold_frames = 90;

  std::string menu_state = "main";  // the screen has the one view
  std::string death = "broken";     // "broken" or "scratch", from the carrier
  double distance_reached = 0;      // run units, from the carrier
  int packages = 0;                 // lost packages on the sled, read from the carrier every frame

  // Both fire once the count passes the maximum.
  hold_control holder{0, leave_hold_frames};          // evacuate, or scratch out of the race
  hold_control repair_holder{0, repair_hold_frames};  // resume with a repair kit

  // The three ways out.
  void evacuate();
  void resume_with_repair_kit();
  void scratch_out();
};

// The durability a repair kit restores: half the team's maximum, rounded up.
int repair_kit_durability(int durability_max);

// The lines of the crash screen in the game's own words.
std::string dead_money_text(double money);  // "$" and the money form: "$-150", "$1,250"
// "Lost Packages: 2", with "\nand a Special Package!" after it when the
// mission holds loot; empty without packages.
std::string dead_packages_text(int packages, int mission_loot);
std::string dead_evac_text();                   // "Evac to Camp ($ 400)"
std::string dead_repair_text(int repair_kits);  // "Use Repair Kit to resume run.\n You have 1 Kits"
inline constexpr std::string_view dead_repair_hint = "Avoid failed runs! Purchase Repair Kits from the $tore!";
inline constexpr std::string_view dead_scratch_text = "Scratch out and head Home";

// The view (the screen's one page).
void draw_dead_main(draw_dead& dead);

// The room's crash controller, or null outside the crash screen.
draw_dead* dead_controller();

// The `dead` room: the carriers in place, the pointer and the controller.
void start_dead_room(platform::Runtime& runtime);
