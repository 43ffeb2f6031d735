/*
 * Runs one rival team, from a random line-up to its removal below the screen. create() picks the
 * dogs, the sled and a speed; step() moves the team by the difference between the player's speed
 * and its own, and draw() places dogs and sled around the same x and y. The sled picture chosen in
 * create() is kept in mask_index, which also supplies the picture that draw() shows.
 */
#include "run/racer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "effects/light_ctrl.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/player.h"
#include "run/trail_hitbox.h"

namespace {

constexpr platform::Color headlamp_yellow = platform::Color::hex(0xFFFF00);

}  // namespace

double draw_racer_speed(double finalspeed) {
  // The upper bound is held at 1 or more so that the range cannot turn upside down when the player
  // is slow or there is no sled.
  return finalspeed - platform::rng().random_real(1, std::max(1.0, finalspeed));
}

void baddie_racer::create() {
  platform::Rng& rng = platform::rng();
  removal_limit = racer_removal_limit;
  // Ids start at 1 and dogs may repeat within a team. The max keeps the range valid for an empty
  // catalogue.
  for (int& id : dog_ids) id = static_cast<int>(rng.random_int(1, std::max(1, totaldogs)));
  sled_id = static_cast<int>(rng.random_int(1, std::max(1, sleds_total)));
  // A rival touches by its sled's collision box, as the player's sled does.
  mask_index = assets::sprite(get_sled(sled_id).sled_sprite);
  const player* sled = find_player();
  myspd = draw_racer_speed(sled ? sled->finalspeed : 0);
  fakelight_ini(*this, assets::sprite("light_headlamp"), 2, 2, headlamp_yellow, 1);
}

void baddie_racer::step() {
  if (below_limit()) {
    fakelight_remove(*this);
    instance_destroy();
    return;
  }
  if (collided == 0) collision_obstacle(*this, trail_hitbox(*this), damage);
  // Tested after the collision call, so a hit flagged there changes the speed in the same step.
  if (collided == 1) myspd = -2;
  const player* sled = find_player();
  // With the trail at 8 and a rival at 3 it slides down 5 px; after a hit it slides 8 + 2 = 10. If
  // the player drops below the rival's speed, the sum is negative and the rival pulls ahead up the
  // screen.
  y += (sled ? sled->finalspeed : 0) - myspd;
}

void baddie_racer::draw() {
  anim_frame += 0.1;
  fakelight_update(x, y, headlamp_yellow, 4, 3, 90);
  const harness_layout harness = calc_harness(x, y, heading);
  draw_ganglines(harness, x, y, platform::c_black);
  const platform::Sprite* legs = assets::sprite("dog_legs");
  const auto points = harness.dog_points();
  for (int place = 0; place < team_size; ++place) {
    const dog_record& dog = get_dog(dog_ids[static_cast<std::size_t>(place)]);
    draw_harness_dog(points[static_cast<std::size_t>(place)].x, points[static_cast<std::size_t>(place)].y, heading,
                     anim_frame, legs, assets::sprite(dog.dog_sprite), nullptr, dog.dog_length, dog.dog_width);
  }
  if (platform::Gfx* g = platform::services().gfx)
    g->draw_sprite_ext(mask_index, 0, x, y, 2, 2, heading, platform::c_white, 1);
}

void baddie_racer::dump_state(nlohmann::json& out) const {
  nlohmann::json& entry = dump_entry(out);
  entry["dog_ids"] = dog_ids;
  entry["sled_id"] = sled_id;
  entry["myspd"] = myspd;
}
