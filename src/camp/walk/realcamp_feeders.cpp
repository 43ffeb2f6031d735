// The two feed stations of the explorable camp. The feed station applies
// the feeding rule and feeds; the extra one, standing by while the dogs
// must wait and food runs low, fills the store at once.
#include <string>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/feeding.h"
#include "camp/walk/realcamp_buildings.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/save_files.h"
#include "effects/particle_spawn.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"

namespace {

// Title and text are empty because make_prompt() writes both afresh, so the name on the ground has
// to come from the label.
constexpr realcamp_sign feeder_sign{"realcamp_dogfeeder", 0, 360, "model_feeder", "", "", "", false, "Feed Station"};
constexpr realcamp_sign feeder_extra_sign{"realcamp_dogfeeder_extra",
                                          260,
                                          280,
                                          "model_feeder_extra",
                                          "Extra Feed Station",
                                          "Tap anywhere to refeed dogs",
                                          "",
                                          false};
// Food icons rise from this far above a station, px.
constexpr double burst_rise = 40;

std::string food_count() {
  return "(Food " + number_text(global.food_player) + "/ " + number_text(global.food_player_max) + ")";
}

// Spawns a random handful of food icons, with the count drawn between 4 and 10, starting 40 px
// above the given point.
void burst_food_icons(double x, double y) {
  platform::Rng& generator = platform::rng();
  spawn_particle_multi(x, y - burst_rise, static_cast<int>(generator.random_int(4, 10)), 400, 1,
                       assets::sprite("food"), generator.random_real(-3, 3));
}

}  // namespace

realcamp_dogfeeder::realcamp_dogfeeder() : realcamp_building(feeder_sign) {}

void realcamp_dogfeeder::make_prompt(std::string& title, std::string& text) const {
  if (feeding_possible()) {
    // The trailing space sets this title apart from the waiting one. The overlay passes the title
    // on as the control's name, so the two states are noted under different names.
    title = "Feed Station ";
    text = "Tap anywhere to feed dogs\n" + food_count();
  } else {
    title = "Feed Station";
    text = "Next feed available in " + unix_time_string(next_feeding_shown()) + "\n" + food_count();
  }
}

void realcamp_dogfeeder::use(draw_camp&) {
  // The prompt also shows while the dogs must wait, so a tap can arrive then; the rule is checked
  // again and the tap does nothing.
  if (!feeding_possible()) return;
  camp_sound(feeding_sound_role(static_cast<int>(platform::rng().random_int(1, 3))), 1);
  dog_feed();
  burst_food_icons(x, y);
}

realcamp_dogfeeder_extra::realcamp_dogfeeder_extra() : realcamp_building(feeder_extra_sign) {}

void realcamp_dogfeeder_extra::create() {
  // At its place by the feed station from the first frame it is drawn in.
  if (const realcamp_dogfeeder* feeder = runtime().find_first<realcamp_dogfeeder>()) {
    // A feed station at (500, 400) puts this one at (692, 208). That is about 271 px away, more
    // than twice the 128 px reach, so no spot is within reach of both.
    x = feeder->x + offset_x;
    y = feeder->y + offset_y;
  }
  realcamp_building::create();
}

// Reads the feed station's present position rather than its own, so the outlines stay beside it
// even when only one of the two has moved this frame.
platform::Point realcamp_dogfeeder_extra::standing_at() const {
  const realcamp_dogfeeder* feeder = runtime().find_first<realcamp_dogfeeder>();
  if (!feeder) return {x, y};
  return {feeder->x + offset_x, feeder->y + offset_y};
}

void realcamp_dogfeeder_extra::move_with_world() {
  const realcamp_dogfeeder* feeder = runtime().find_first<realcamp_dogfeeder>();
  if (!feeder) {
    realcamp_building::move_with_world();
    return;
  }
  // Takes the place the feed station will have after this frame's move, so it does not matter
  // which of them steps first, and no drift can build up between them.
  const platform::Point at = feeder->position_this_frame();
  x = at.x + offset_x;
  y = at.y + offset_y;
}

void realcamp_dogfeeder_extra::use(draw_camp&) {
  // The store is filled before the export, so the export already sees the full amount.
  global.food_player = global.food_player_max;
  io_export_player();
  camp_sound(sound_sale, 0);
  burst_food_icons(x, y);
  spawn_particle_generic(x, y - burst_rise, static_cast<int>(platform::rng().random_int(4, 10)), 400, 1);
}
