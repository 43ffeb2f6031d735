#include "camp/draw_camp.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "camp/camp_controls.h"
#include "camp/dog_yard/dog_yard.h"
#include "camp/feeding.h"
#include "camp/home/delivery_view.h"
#include "camp/home/home_view.h"
#include "camp/home/race_view.h"
#include "camp/sled_yard/sled_yard_view.h"
#include "camp/store/store_view.h"
#include "camp/walk/realcamp_active.h"
#include "core/dump_fields.h"
#include "core/feeding_clock.h"
#include "core/key_focus.h"
#include "core/game_state.h"
#include "core/room.h"
#include "missions/race_calendar.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "team/team_stats.h"

namespace {

// A camp screen that has no view here (the dog yard) shows only the way
// back home, so the player is never stuck on it.
void draw_back_only_screen(draw_camp& camp) {
  // Reached for any menu_state that draw has no branch for.
  camp.scroll.scrollable = 0;
  camp.scroll.scrollbar_boty = room_height;
  const platform::Input* input = platform::services().input;
  const bool back_key = input && input->key_pressed(platform::Key::backspace);
  camp.note_control("Back", camp_back_box("Back"));
  // The control comes first in the test, so it runs even in a frame where the key was pressed.
  if (camp_back_control(camp, "Back") || back_key) {
    camp_sound(sound_menu_tap, 1);
    // go_to resets only the screen name and the scroll. The sub-views and card fields are cleared
    // here, or a later visit to a shop or the yard could open on a stale card.
    camp.dogyard_state = 0;
    camp.sledshop_state = 0;
    camp.dogshop_state = 0;
    camp.infocard_id = -1;
    camp.addteam = 0;
    camp.onteam = 0;
    camp.go_to("main");
    clear_pending_input();
  }
}

// The walk-around home: made once per visit, then run every frame of "main".
// Its walker draws the money, food and durability and takes the Back key.
void wake_realcamp_home(draw_camp& camp) {
  // Both step and draw can come through here in one frame, so creation depends on init_realcamp
  // while waking is repeated each time.
  if (camp.init_realcamp == 0) realcamp_create(camp);
  realcamp_active(camp, 1);
}

void draw_realcamp_home(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  wake_realcamp_home(camp);
}

}  // namespace

// Level 1 costs 1 * 2 * 2000 = 4000 and level 3 costs 3 * 4 * 2000 = 24000. The product is formed
// in double, and the result fits a 32-bit int up to level 1035.
int upgrade_cost(int level) {
  const double value = static_cast<double>(level) * (level + 1) * 2000.0;
  return static_cast<int>(std::ceil(value));
}

// A call made from inside a view takes effect on the next draw, because the current one has
// already chosen its branch. The dogyard, sledshop and dogshop states are kept as they are.
void draw_camp::go_to(const std::string& state) {
  menu_state = state;
  scroll.originy = 0;
}

void draw_camp::note_control(std::string name, const platform::Box& box, control_cost cost) {
  controls.add(std::move(name), box, cost);
}

// Searches only what has been noted since draw last emptied the list, so a control of another
// screen is not found.
const platform::Box* draw_camp::control(std::string_view name) const {
  return controls.find(name);
}

// The shop list reads "dogshop 0 0 5" and a dog's card "dogshop 0 0 1". The dog's id is not part
// of it, so the cards of two dogs give the same text.
std::string draw_camp::screen_view() const {
  return menu_state + ' ' + std::to_string(dogyard_state) + ' ' + std::to_string(sledshop_state) + ' ' +
         std::to_string(dogshop_state);
}

bool draw_camp::arrows_move_focus() const { return !(menu_state == "main" && realcamp_shown()); }

bool draw_camp::takes_enter() const {
  return menu_state == "dogshop" && dogshop_state == 3 && !codestring.empty() && !focus_ring_wanted();
}

void draw_camp::step() {
  const platform::Clock* clock = platform::services().clock;
  // Without a clock the time is 0, not the value of the previous frame.
  global.time_current = clock ? unix_timestamp(clock->local_now()) : 0;
  global.durability_player_max = calc_dogdurability();
  upgradecost = upgrade_cost(global.level_player);
  // Woken before the frame's steps and draws too, so the walk-around camp
  // steps and shows in the very frame its home screen comes back (and in
  // the first frame of a visit), not one frame late.
  if (menu_state == "main" && realcamp_shown()) wake_realcamp_home(*this);
}

void draw_camp::draw() {
  begin_screen();
  camp_clear_screen();
  // Every camp frame starts with the walk-around camp frozen; only its own
  // home screen wakes it again.
  realcamp_active(*this, 0);

  const bool walk_around = menu_state == "main" && realcamp_shown();
  if (menu_state == "main") {
    if (walk_around)
      draw_realcamp_home(*this);
    else
      draw_camp_home(*this);
  } else if (menu_state == "deliv") {
    draw_camp_deliv(*this);
  } else if (menu_state == "race") {
    draw_camp_race(*this);
  } else if (menu_state == "sledshop") {
    draw_camp_sledshop(*this);
  } else if (menu_state == "dogshop") {
    draw_camp_dogshop(*this);
  } else if (menu_state == "dogyard") {
    draw_camp_dogyard(*this);
  } else {
    draw_back_only_screen(*this);
  }

  if (!walk_around) finish_scrolling(platform::c_white, 20, 8);
}

void draw_camp::dump_state(nlohmann::json& out) const {
  nlohmann::json& camp = out["draw_camp"];
  KIVRA_DUMP_FIELDS(camp, *this, menu_state, dogyard_state, sledshop_state, dogshop_state, repair_cost, foodsellcost,
                    upgradecost, holder, shuffleholder, refillholder, sellholder, buyholder, sledbuy_holder,
                    upgradecounter, foodsellcounter, rk_buycounter, rk_ingame_buycount, infocard_id, infocard_slot,
                    infocard_count, onteam, addteam, position, oldog, lowlife, init_realcamp, codestring,
                    responsestring);
  // The day's race, which the camp's screens show.
  camp["raceday"] = raceday;
  camp["race_participants"] = race_participants;
  dump_scrolling(camp);
  dump_controls(camp);
  dump_notifications(out);
}

draw_camp* camp_controller() { return find_screen_controller<draw_camp>(); }

void start_camp_room(platform::Runtime& runtime) {
  carriers_arrive(runtime);
  start_screen_room<draw_camp>(runtime);
}
