#pragma once
// The camp controller: one per visit of the `camp` room. Its set-up prepares
// the day (player record, a fresh board, the race), its step keeps the
// camp's clock and prices current, and its draw pass draws the screen of
// `menu_state` and tests that screen's controls. Every visit starts afresh,
// since the controller goes with the room.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/controls.h"
#include "core/more_below.h"
#include "core/screen_controller.h"
#include "platform/draw/geometry.h"

namespace platform {
class Runtime;
}

// The explorable camp's objects, in the order the controller creates them.
inline constexpr int realcamp_part_count = 9;

class draw_camp final : public screen_controller {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "draw_camp"; }

  // Drawn before everything else in the room, since it paints the background.
  static constexpr int controller_depth = 100000;

  // "main", "deliv", "race", "dogyard", "dogshop" or "sledshop".
  std::string menu_state = "main";
  int dogyard_state = 0;   // 0 to 2
  int sledshop_state = 0;  // 0 to 1
  int dogshop_state = 0;   // 0 to 5

  // The camp's `scroll.originy` is 0 or negative; it never scrolls sideways.
  double originx = 0;

  // Hold-to-confirm controls, with their maxima in frames.
  hold_control holder{0, 45};          // "Play >" and "RACE"
  hold_control shuffleholder{0, 120};  // new deliveries for `shufflecost`
  hold_control refillholder{0, 120};   // refill all food on the home screen
  hold_control sellholder{0, 120};     // a dog sale (120) or a sled sale (60)
  hold_control buyholder{0, 120, hold_fires::reaching};  // a dog purchase fires on reaching its maximum
  hold_control sledbuy_holder{0, 120};
  hold_control upgradecounter{0, 120};  // the next delivery licence
  hold_control foodsellcounter{0, 60};  // resell 10 food
  hold_control rk_buycounter{0, 120};   // pack of 5 repair kits
  hold_control rk_ingame_buycount{0, 120};  // pack of 3 repair kits

  // Prices, dollars. The first two are drawn once per visit.
  int repair_cost = 0;      // one durability point, 200 to 350
  double foodsellcost = 0;  // what the store pays for 10 food, 65 to 85
  int upgradecost = 0;      // the next licence level, from the level every frame
  static constexpr int shufflecost = 200;

  // Open info card of the dog yard and sled yard.
  int infocard_id = -1;    // catalogue id, -1 none
  int infocard_count = 0;  // dog-yard index
  int infocard_slot = -1;  // sled-storage index, -1 the current sled
  int addteam = 0;
  int onteam = 0;
  std::string position;  // team slot chosen for a swap
  int oldog = 0;

  int lowlife = 0;  // repair line blink, frames; yellow while below 0
  more_below home_more_below;  // the home screen's fade at its foot
  int init_realcamp = 0;
  // The explorable camp's objects (runtime ids, 0 for a part that was not
  // made), in the order of `realcamp_placements`.
  std::array<std::uint64_t, realcamp_part_count> realcamp_ids{};

  std::string codestring;      // the store keypad's typed code
  std::string responsestring;  // and its answer
  // The last code the keypad refused, shown in red and shaking for
  // `refusal_frames` more frames.
  std::string refused_code;
  int refusal_frames = 0;

  // Leaves the current screen for another, at its top.
  void go_to(const std::string& state);

  // The controls of the screen drawn in this frame, by name, with the boxes
  // they answer to: the state dump lists them, so a script or a test can
  // find "Play >" wherever the layout put it.
  void note_control(std::string name, const platform::Box& box, control_cost cost = control_cost::free);
  // The box of the named control in the last frame drawn, or null.
  const platform::Box* control(std::string_view name) const;
  // The arrows walk the figure of the explorable camp.
  bool arrows_move_focus() const override;
  // Enter submits a code typed on the keypad (while the focus ring is away).
  bool takes_enter() const override;
  std::string screen_view() const override;
};

// The price of the licence level after `level`: ceil(L x (L + 1) x 2000).
int upgrade_cost(int level);

// The room's camp controller, or null outside the camp.
draw_camp* camp_controller();

// The `camp` room: the pointer and the controller.
void start_camp_room(platform::Runtime& runtime);
