/*
 * Runs the behaviour the camp buildings share. In each step a building moves with the world, works
 * out whether it is the nearest one within reach of the walker, posts its prompt to the HUD,
 * answers the use key and then sorts its depth by where it meets the ground. The same turned
 * outlines serve that sorting and realcamp_solid_ahead(), which tests the walker's possible moves
 * against them. A frame stamp written in step() ties the parts together: it tells whether a
 * position already includes this frame's move, and whether the building ran in the previous frame.
 */
#include "camp/walk/realcamp_buildings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "assets/fonts.h"
#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/walk/realcamp_plate.h"
#include "camp/walk/realcamp_player.h"
#include "core/controls.h"
#include "core/draw_model.h"
#include "core/game_state.h"
#include "core/hud_prompt.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

constexpr realcamp_sign delivery_sign{"realcamp_deliverystation",       245, 270, "model_delivery_station",
                                      "Delivery Station",               "Tap anywhere to start a delivery",
                                      "deliv",                          true};
// The workshop opens the screen every menu calls the Sled Yard; its prompt
// and its name on the ground say so.
constexpr realcamp_sign workshop_sign{"realcamp_workshop",
                                      260,
                                      280,
                                      "model_workshop",
                                      "Workshop",
                                      "Tap anywhere to manage sleds\n(opens the Sled Yard)",
                                      "sledshop",
                                      true,
                                      "Workshop (Sled Yard)"};
constexpr realcamp_sign store_sign{"realcamp_store", 250, 260, "model_store", "$tore", "Tap anywhere to visit the $tore",
                                   "dogshop",        true};

// One of the three door sounds, left alone while it is still playing.
void play_door_sound() {
  const int which = static_cast<int>(platform::rng().random_int(1, 3));
  camp_sound("door_" + std::to_string(which), 1);
}

}  // namespace

// The masks and the angle have to be in place before the closing sort, because the front edge is
// measured on outlines built from them. One sprite serves as both picture and collision mask; the
// second mask stays null unless the sign names one.
void realcamp_building::create() {
  sprite_index = mask_index = assets::sprite(sign_.model_role);
  if (*sign_.run_role) run_mask_ = assets::sprite(sign_.run_role);
  image_xscale = image_yscale = scale;
  dir = static_cast<double>(platform::rng().random_int(sign_.facing_min, sign_.facing_max));
  // The outline turns with the building.
  image_angle = dir;
  // Sorted from the first frame it is drawn in, before its first step.
  sort_by_front_edge();
}

// Built afresh on each call from the current position and angle, so nothing has to be kept in step
// when the building moves. Missing sprites are skipped, so the list can be empty and callers must
// allow for that.
std::vector<realcamp_outline> realcamp_building::outlines() const {
  std::vector<realcamp_outline> made;
  const platform::Point at = standing_at();
  for (const platform::Sprite* mask : {mask_index ? mask_index : sprite_index, run_mask_})
    if (mask) made.push_back(realcamp_outline::of(*mask, at.x, at.y, scale, image_angle));
  return made;
}

bool realcamp_building::overlaps(const platform::Box& box) const {
  for (const realcamp_outline& outline : outlines())
    if (outline.overlaps(box)) return true;
  return false;
}

// A step in frame 41 stores 42, so during frame 42 this is true until the building steps again and
// stores 43. It therefore has to be asked before the building's own step of the frame.
bool realcamp_building::ran_last_frame() const { return moved_in_frame_ == runtime().frame_number(); }

double realcamp_building::front_edge_at(double at_x) const {
  const std::vector<realcamp_outline> parts = outlines();
  // With no outline to measure, the building's own y stands in for its front edge.
  if (parts.empty()) return y;
  // Beside the building, its nearest end counts: the parts (walls, run)
  // at the point of it nearest the walker across.
  double left = parts[0].extent().left, right = parts[0].extent().right;
  for (const realcamp_outline& outline : parts) {
    left = std::min(left, outline.extent().left);
    right = std::max(right, outline.extent().right);
  }
  // For a walker left or right of the whole building, the nearest end is measured instead.
  const double across = std::clamp(at_x, left, right);
  double front = -1e300, gap = 1e300;
  for (const realcamp_outline& outline : parts) {
    const platform::Box extent = outline.extent();
    const double off = std::max({extent.left - across, across - extent.right, 0.0});
    // A strictly nearer part discards the front found so far, while equally near parts compete for
    // the lowest point. With walls spanning 100 to 200 and a run spanning 250 to 300, a walker at
    // 220 is 20 px from the walls and 30 px from the run, so only the walls count, measured at
    // their end at 200.
    if (off < gap) front = -1e300;
    if (off <= gap) {
      gap = off;
      front = std::max(front, outline.front_edge_at(across));
    }
  }
  return front;
}

std::string realcamp_building::label() const { return *sign_.label ? sign_.label : sign_.title; }

// Uses the whole turned frame rather than the collision box, so the name hangs clear of the
// picture even where that reaches below the walls.
double realcamp_building::lowest_drawn_y() const {
  if (!sprite_index) return y;
  return realcamp_outline::frame_of(*sprite_index, x, y, scale, image_angle).extent().bottom;
}

platform::Box realcamp_building::label_box() const {
  platform::Gfx* gfx = platform::services().gfx;
  const double lowest = lowest_drawn_y();
  const std::string name = label();
  // Without graphics nothing can be measured, so the box shrinks to a single point below the
  // building.
  if (!gfx) return {x, lowest + label_gap, x, lowest + label_gap};
  gfx->set_font(assets::font(assets::font_role::small));
  gfx->set_halign(platform::HAlign::left);
  gfx->set_valign(platform::VAlign::top);
  const platform::Box text = realcamp_text_box(*gfx, 0, 0, name);
  const double width = text.width() + 2 * realcamp_plate_padding, height = text.height() + 2 * realcamp_plate_padding;
  // Centred under the building, but kept inside the view rather than cut
  // by its edge.
  const double view_left = label_edge, view_right = platform::view_width - label_edge;
  // A name 100 px wide on a building at x 30 would start at -20 and is moved to 8. The inner max
  // keeps the clamp's upper bound from falling below its lower one when a name is wider than the
  // view; such a name starts at the left margin.
  const double left = std::clamp(x - width / 2, view_left, std::max(view_left, view_right - width));
  const double top = lowest + label_gap;
  return {left, top, left + width, top + height};
}

void realcamp_building::draw_label() const {
  platform::Gfx* gfx = platform::services().gfx;
  const std::string name = label();
  if (!gfx || name.empty()) return;
  // Named only while it stands in the view, not while a corner peeks in.
  if (x < 0 || x > platform::view_width) return;
  const platform::Box plate = label_box();
  if (!platform::boxes_overlap(plate, platform::Box{0, 0, platform::view_width, platform::view_height})) return;
  gfx->set_font(assets::font(assets::font_role::small));
  gfx->set_halign(platform::HAlign::left);
  gfx->set_valign(platform::VAlign::top);
  gfx->set_alpha(1);
  draw_realcamp_plated_text(*gfx, plate.left + realcamp_plate_padding, plate.top + realcamp_plate_padding, name);
}

void realcamp_building::move_with_world() {
  const platform::Point shift = realcamp_world_shift();
  x += shift.x;
  y += shift.y;
}

// Gives the same answer before and after the building's step. With x at 300 and a shift of -4, it
// adds the shift and returns 296 beforehand; afterwards x is already 296 and is returned as it
// stands. Buildings can thus compare distances whichever of them steps first.
platform::Point realcamp_building::position_this_frame() const {
  if (moved_in_frame_ == runtime().frame_number() + 1) return {x, y};
  const platform::Point shift = realcamp_world_shift();
  return {x + shift.x, y + shift.y};
}

double realcamp_building::distance_to_walker() const {
  const realcamp_player* walker = realcamp_walker();
  // Far beyond any reach, so without a walker no building shows a prompt.
  if (!walker) return 1e9;
  const platform::Point at = position_this_frame();
  return platform::point_distance(at.x, at.y, walker->x, walker->y);
}

// Two buildings can stand within reach at once (the stables and the feed
// station are 194 px apart): only the nearer shows its prompt and answers a
// tap, so one tap never does two things.
bool realcamp_building::nearest_in_reach() const {
  // The reach test comes first, so a building out of reach never searches the others. One at
  // exactly 128 px is already out.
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

// An empty `opens` leaves the camp screen as it is, so a kind without a screen has to override
// this to do anything more than sound its door.
void realcamp_building::use(draw_camp& camp) {
  if (sign_.door) play_door_sound();
  if (*sign_.opens) camp.go_to(sign_.opens);
}

void realcamp_building::step() {
  move_with_world();
  // Must directly follow the move: without the stamp, position_this_frame() would add the shift a
  // second time when the distance is measured below.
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
    // These copies serve the state dump. The HUD's own prompt is emptied by the overlay after
    // drawing, so a building out of reach simply stops posting it.
    prompt_title.clear();
    prompt_text.clear();
  }

  sort_by_front_edge();
}

void realcamp_building::sort_by_front_edge() {
  const realcamp_player* walker = realcamp_walker();
  const double front = front_edge_at(walker ? walker->x : x);
  // A front edge at 412.7 gives depth -412, and one further down the screen gives a smaller number
  // still. For an edge at -50 the ordinary buildings take 0, while those that always sort by y
  // take 50.
  if (depth_always_from_y())
    depth = static_cast<int>(-front);
  else
    depth = front > 0 ? static_cast<int>(-front) : 0;
}

void realcamp_building::draw() {
  draw_model(x, y, sprite_index, scale, dir);
  draw_label();
}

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
      {"label", label()},
      {"lets_walker_out", lets_walker_out},
  };
}

// Besides answering, this keeps each running solid building's `lets_walker_out` up to date. It
// relies on ran_last_frame(), so it has to be called before the buildings step; afterwards every
// building the walker touches would look newly appeared and let it through.
bool realcamp_solid_ahead(const platform::Box& here, std::span<const platform::Box> moves) {
  platform::Runtime* runtime = platform::services().runtime;
  if (!runtime) return false;
  bool blocked = false;
  runtime->for_each<realcamp_building>([&](realcamp_building& building) {
    if (!building.active() || !building.solid) return;
    // Standing clear ends the permission, and a building that has just appeared over the walker
    // grants it. In the remaining case, touching one that was already running, the flag keeps its
    // value, so a walker on its way out stays free until it is clear.
    if (!building.overlaps(here))
      building.lets_walker_out = false;
    else if (!building.ran_last_frame())
      building.lets_walker_out = true;
    // A block already found skips only the move test. The loop still visits the remaining
    // buildings, because their flags need refreshing too.
    if (blocked || building.lets_walker_out) return;
    for (const platform::Box& move : moves)
      if (building.overlaps(move)) blocked = true;
  });
  return blocked;
}

realcamp_deliverystation::realcamp_deliverystation() : realcamp_building(delivery_sign) {}
realcamp_workshop::realcamp_workshop() : realcamp_building(workshop_sign) {}
realcamp_store::realcamp_store() : realcamp_building(store_sign) {}
