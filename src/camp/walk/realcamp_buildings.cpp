#include "camp/walk/realcamp_buildings.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/walk/realcamp_player.h"
#include "core/controls.h"
#include "core/draw_model.h"
#include "core/game_state.h"
#include "core/hud_prompt.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

constexpr realcamp_sign delivery_sign{"realcamp_deliverystation",       245, 270, "model_delivery_station",
                                      "Delivery Station",               "Tap anywhere to start a delivery",
                                      "deliv",                          true};
constexpr realcamp_sign workshop_sign{"realcamp_workshop",        260, 280, "model_workshop",
                                      "Workshop",                 "Tap anywhere to manage sleds",
                                      "sledshop",                 true};
constexpr realcamp_sign store_sign{"realcamp_store", 250, 260, "model_store", "$tore", "Tap anywhere to visit the $tore",
                                   "dogshop",        true};

// One of the three door sounds, left alone while it is still playing.
void play_door_sound() {
  const int which = static_cast<int>(platform::rng().random_int(1, 3));
  camp_sound("door_" + std::to_string(which), 1);
}

}  // namespace

void realcamp_building::create() {
  sprite_index = mask_index = assets::sprite(sign_.model_role);
  image_xscale = image_yscale = scale;
  dir = static_cast<double>(platform::rng().random_int(sign_.facing_min, sign_.facing_max));
  // The outline turns with the building.
  image_angle = dir;
  // Sorted from the first frame it is drawn in, before its first step.
  sort_by_y();
}

void realcamp_building::move_with_world() {
  const platform::Point shift = realcamp_world_shift();
  x += shift.x;
  y += shift.y;
}

platform::Point realcamp_building::position_this_frame() const {
  if (moved_in_frame_ == runtime().frame_number() + 1) return {x, y};
  const platform::Point shift = realcamp_world_shift();
  return {x + shift.x, y + shift.y};
}

double realcamp_building::distance_to_walker() const {
  const realcamp_player* walker = realcamp_walker();
  if (!walker) return 1e9;
  const platform::Point at = position_this_frame();
  return platform::point_distance(at.x, at.y, walker->x, walker->y);
}

// Two buildings can stand within reach at once (the stables and the feed
// station are 194 px apart): only the nearer shows its prompt and answers a
// tap, so one tap never does two things.
bool realcamp_building::nearest_in_reach() const {
  const double mine = distance_to_walker();
  if (mine >= reach) return false;
  bool nearest = true;
  runtime().for_each<realcamp_building>([&](const realcamp_building& other) {
    if (&other == this || !other.active()) return;
    const double theirs = other.distance_to_walker();
    // Ties go to the one made first.
    if (theirs < mine || (theirs == mine && other.id() < id())) nearest = false;
  });
  return nearest;
}

void realcamp_building::make_prompt(std::string& title, std::string& text) const {
  title = sign_.title;
  text = sign_.text;
}

void realcamp_building::use(draw_camp& camp) {
  if (sign_.door) play_door_sound();
  if (*sign_.opens) camp.go_to(sign_.opens);
}

void realcamp_building::step() {
  move_with_world();
  moved_in_frame_ = runtime().frame_number() + 1;
  solid = true;

  in_reach = nearest_in_reach();
  if (in_reach) {
    make_prompt(prompt_title, prompt_text);
    set_hudprompt(prompt_title, prompt_text);
    const realcamp_player* walker = realcamp_walker();
    draw_camp* camp = camp_controller();
    if (walker && walker->usekey == 1 && camp) {
      use(*camp);
      // Enter or Space, unlike a tap, is not cleared by the walker.
      clear_pending_input();
    }
  } else {
    prompt_title.clear();
    prompt_text.clear();
  }

  sort_by_y();
}

void realcamp_building::sort_by_y() {
  if (depth_always_from_y())
    depth = static_cast<int>(-y);
  else
    depth = y > 0 ? static_cast<int>(-y) : 0;
}

void realcamp_building::draw() { draw_model(x, y, sprite_index, scale, dir); }

void realcamp_building::dump_state(nlohmann::json& out) const {
  out["realcamp"][sign_.kind] = {
      {"x", x},
      {"y", y},
      {"dir", dir},
      {"depth", depth},
      {"active", active()},
      {"solid", solid},
      {"in_reach", in_reach},
      {"prompt", prompt_title},
      {"prompt_sub", prompt_text},
  };
}

bool realcamp_solid_ahead(const platform::Box& moved, const platform::Box& here) {
  platform::Runtime* runtime = platform::services().runtime;
  if (!runtime) return false;
  bool blocked = false;
  runtime->for_each<realcamp_building>([&](const realcamp_building& building) {
    if (blocked || !building.active() || !building.solid) return;
    const platform::Box outline = building.bbox();
    if (platform::boxes_overlap(moved, outline) && !platform::boxes_overlap(here, outline)) blocked = true;
  });
  return blocked;
}

realcamp_deliverystation::realcamp_deliverystation() : realcamp_building(delivery_sign) {}
realcamp_workshop::realcamp_workshop() : realcamp_building(workshop_sign) {}
realcamp_store::realcamp_store() : realcamp_building(store_sign) {}
