#include "camp/dog_yard/pen_dog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/dog_yard/pen_furniture.h"
#include "camp/draw_camp.h"
#include "catalogue/dog_catalogue.h"
#include "core/cursor.h"
#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "effects/snow_greebles.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/harness.h"

namespace {

// Catalogue scale times this is the pen dog's size: the pen is a close-up.
constexpr double pen_scale = 3;
constexpr double curled_scale = 0.9;
constexpr double doghouse_scale = 2;
constexpr double legs_per_frame = 0.05;  // leg frames a frame while walking
constexpr int bark_sounds = 8, beg_sounds = 3, snore_sounds = 4;
constexpr double clump_reach = 32;  // px from the dog a dug clump may land

platform::Rng& generator() { return platform::rng(); }
int random_whole(int low, int high) { return static_cast<int>(generator().random_int(low, high)); }
// A random whole angle, 0 to 360 degrees.
double random_angle() { return static_cast<double>(random_whole(0, 360)); }

void play_numbered(const char* role, int count, int mode) {
  const std::string name = std::string(role) + "_" + std::to_string(random_whole(1, count));
  sound_play_level(assets::sound(name), global.volume_sfx, mode);
}

void burst_food(double x, double y) {
  const double spin = generator().random_real(-3, 3);
  const int count = random_whole(3, 5);
  spawn_particle_multi(x, y, count, 400, 1, assets::sprite("food"), spin);
}

// Outside the part of the pen where a dog reaching `reach` px from its
// middle stays clear of the fence.
bool outside_pen(double x, double y, double reach) {
  return x < pen_left + reach || x > pen_right - reach || y < pen_top + reach || y > pen_bottom - reach;
}

// Walking on towards the fence while its body already reaches over it.
bool heading_over_fence(double x, double y, double speed, double direction, double reach) {
  if (speed <= 0) return false;
  const double dx = platform::lengthdir_x(speed, direction), dy = platform::lengthdir_y(speed, direction);
  return (x < pen_left + reach && dx < 0) || (x > pen_right - reach && dx > 0) ||
         (y < pen_top + reach && dy < 0) || (y > pen_bottom - reach && dy > 0);
}

// A random point of the pen far enough inside it that a dog lying there
// (up to about 90 px from nose to tail end at its pen size, turned any way)
// stays off the fence and the name above the pen for all the time it rests.
constexpr int rest_inset_x = 96, rest_inset_y = 80;
// It is drawn again (a few times at most) while it falls by the dog house.
constexpr double house_clearance = 150;
platform::Point random_pen_point() {
  platform::Point point{};
  for (int draw = 0; draw < 8; ++draw) {
    point = {static_cast<double>(random_whole(static_cast<int>(pen_left) + rest_inset_x,
                                              static_cast<int>(pen_right) - rest_inset_x)),
             static_cast<double>(random_whole(static_cast<int>(pen_top) + rest_inset_y,
                                              static_cast<int>(pen_bottom) - rest_inset_y))};
    if (platform::point_distance(point.x, point.y, doghouse_x, doghouse_y) >= house_clearance) break;
  }
  return point;
}

constexpr int bowl_inset = 48;

// Furniture goes just behind the dog that made it.
template <class Kind>
Kind* make_furniture(const dogger& dog, platform::Point at) {
  Kind* piece = instance_create<Kind>(at.x, at.y);
  if (!piece) return nullptr;
  piece->depth = dog.depth + 1;
  piece->facing = random_angle();
  return piece;
}

const platform::Sprite* picture_or_none(const std::string& role) {
  return is_empty_picture(role) ? nullptr : assets::sprite(role);
}

}  // namespace

int pen_mood_draw(std::span<const int> moods) { return generator().choose(moods); }

double pen_dog_body_reach(const platform::Sprite* body, double xscale, double yscale) {
  if (!body) return 0;
  const double scale = std::max(std::abs(xscale), std::abs(yscale));
  const double reach = std::max({body->xorigin - body->bbox.left, body->bbox.right - body->xorigin,
                                 body->yorigin - body->bbox.top, body->bbox.bottom - body->yorigin});
  return reach * scale;
}

void dogger::create() {
  link_pen_dog<dogger>();
  const draw_camp* camp = camp_controller();
  dogid = camp ? camp->infocard_id : 0;
  const dog_record& dog = get_dog(dogid);
  sprite_index = picture_or_none(dog.dog_sprite);
  xscale_base = pen_scale * dog.dog_length;
  yscale_base = pen_scale * dog.dog_width;
  image_xscale = xscale_base;
  image_yscale = yscale_base;
  body_reach = std::min(pen_dog_body_reach(sprite_index, xscale_base, yscale_base), (pen_bottom - pen_top) / 2 - 32);
  dogspeed = 4 + dog.dog_speedmod;
  mood = pen_mood_draw(moods_at_creation);
  snoresound = assets::sound("snore_" + std::to_string(random_whole(1, snore_sounds)));

  // The bowl stands on the bottom fence, clear of the corner posts.
  if (!pen_bowl())
    make_furniture<foodbowl>(*this, {static_cast<double>(random_whole(static_cast<int>(pen_left) + bowl_inset,
                                                                      static_cast<int>(pen_right) - bowl_inset)),
                                     pen_bottom});
  if (!pen_bed()) make_furniture<bed>(*this, random_pen_point());
  if (!pen_digpoint()) make_furniture<digpoint>(*this, random_pen_point());
}

void dogger::roam_or_beg(bool begging) {
  spd = dogspeed;
  bark_waiter -= 1;
  if (bark_waiter < 0) {
    if (begging) {
      burst_food(x, y);
      play_numbered("bark_beg", beg_sounds, 0);
      bark_waiter = random_whole(100, 300);
    } else {
      play_numbered("bark_pen", bark_sounds, 0);
      bark_waiter = random_whole(200, 500);
    }
  }
  wander_waiter -= 1;
  if (wander_waiter < 0) {
    dir = random_angle();
    wander_waiter = random_whole(60, 200);
  }
}

void dogger::behave_hungry() {
  roam_or_beg(true);
  foodbowl* bowl = pen_bowl();
  if (!bowl || bowl->filled != 1) return;  // an empty bowl is no use to a hungry dog
  if (platform::point_distance(x, y, bowl->x, bowl->y) > eat_reach) {
    dir = platform::point_direction(x, y, bowl->x, bowl->y);
    return;
  }
  spd = 0;
  sound_play_level(assets::sound("eating"), global.volume_sfx, 1);
  eat_timer -= 1;
  if (eat_timer < 1) {
    bowl->filled = 0;
    spawn_particle_love(x, y, 15, 48, 1);
    eat_timer = eat_period;
    spd = dogspeed;
    mood = pen_mood_draw(moods_after_eating);
  }
}

bool dogger::settle_at(const pen_furniture* spot, double approach_speed) {
  if (!spot) return false;
  if (platform::point_distance(x, y, spot->x, spot->y) > settle_reach) {
    dir = platform::point_direction(x, y, spot->x, spot->y);
    spd = approach_speed;
    return false;
  }
  x = spot->x;
  y = spot->y;
  spd = 0;
  dir = spot->facing;
  scalerx = scalery = curled_scale;
  return true;
}

void dogger::behave_sleepy() {
  if (!settle_at(pen_bed(), dogspeed / 2)) return;
  sleeptimer -= 1;
  if (random_whole(0, 60) == 0) {
    sound_play_level(snoresound, global.volume_sfx, 1);
    spawn_particle_sleep(x, y, 1, 16, 1);
  }
  if (sleeptimer < 0) {
    sleeptimer = sleep_period;
    dir = random_angle();
    spd = dogspeed;
    mood = pen_mood_draw(moods_after_sleep);
  }
}

void dogger::dig_once() {
  framer += 1;
  sound_play_level(random_crunch_sound(), global.volume_sfx, 1);
  // Back between the hind legs, give or take 10 degrees, and some every way.
  const double behind = std::fmod(dir + 180 + random_whole(-10, 10) + 360, 360);
  spawn_particle_snow(x, y, random_whole(5, 15), behind, 1);
  spawn_particle_snow(x, y, random_whole(5, 15), 400, 1);
  const double angle = random_angle();
  const double distance = generator().random_real(0, clump_reach);
  if (greeble_digsnow* clump = instance_create<greeble_digsnow>(x + platform::lengthdir_x(distance, angle),
                                                                y + platform::lengthdir_y(distance, angle))) {
    clump->depth = depth + 1;
    clump->image_xscale = clump->image_yscale = 2;
  }
}

void dogger::behave_digging() {
  if (!settle_at(pen_digpoint(), dogspeed)) return;
  digtimer -= 1;
  if (random_whole(0, 30) == 0) dig_once();
  if (digtimer < 0) {
    digtimer = dig_period;
    dir = random_angle();
    spd = dogspeed;
    mood = pen_mood_draw(moods_after_digging);
  }
}

void dogger::step() {
  // 1. Full size unless curled up below.
  scalerx = scalery = 1;

  // 2. The mood's own behaviour; a settled dog just keeps going.
  switch (mood) {
    case mood_roaming:
      roam_or_beg(false);
      break;
    case mood_hungry:
      behave_hungry();
      break;
    case mood_sleepy:
      behave_sleepy();
      break;
    case mood_digging:
      behave_digging();
      break;
    default:
      break;
  }

  // 3. A new mood every so often, whatever the dog was doing.
  moodchange -= 1;
  if (moodchange < 1) {
    moodchange = moodchange_period;
    mood = pen_mood_draw(moods_on_change);
  }

  // 4. Outside the pen, or walking with its body over the fence, it heads
  // back in, over whatever the mood wanted. A dog going for a full bowl,
  // which stands on the fence, may put its nose over it.
  const foodbowl* bowl = pen_bowl();
  const bool to_the_bowl = mood == mood_hungry && bowl && bowl->filled == 1;
  if (outside_pen(x, y, 0) || (!to_the_bowl && heading_over_fence(x, y, spd, dir, body_reach))) {
    dir = platform::point_direction(x, y, pen_centre_x, pen_centre_y);
    spd = dogspeed / 2;
  }

  // 5. A hand near it stops it, wherever it is; a tap on it pets it at once.
  if (const cursor* pointer = cursor_instance();
      pointer && platform::point_distance(x, y, pointer->x, pointer->y) < petting_reach) {
    spd = 0;
    lovetimer += 1;
    const platform::Input* input = platform::services().input;
    if (input && input->pointer_released()) {
      lovetimer = 0;
      spawn_particle_love(pointer->x, pointer->y, random_whole(1, 3), 32, 1);
    } else if (lovetimer > petting_period) {
      lovetimer = 0;
      spawn_particle_love(pointer->x, pointer->y, random_whole(0, 3), 32, 1);
    }
  }

  // 6. Size, then the move.
  image_xscale = xscale_base * scalerx;
  image_yscale = yscale_base * scalery;
  x += platform::lengthdir_x(spd, dir);
  y += platform::lengthdir_y(spd, dir);
}

void dogger::draw() {
  const bool moving = spd > 0;
  if (moving) framer += legs_per_frame;
  const digpoint* spot = pen_digpoint();
  const bool at_dig = spot && platform::point_distance(x, y, spot->x, spot->y) < dig_legs_reach;
  // The house first: the dog comes out of it and walks over its roof.
  if (platform::Gfx* gfx = platform::services().gfx)
    gfx->draw_sprite_ext(assets::sprite("pen_doghouse"), 0, doghouse_x, doghouse_y, doghouse_scale, doghouse_scale,
                         doghouse_angle, platform::c_white, 1);
  const dog_record& dog = get_dog(dogid);
  const platform::Sprite* legs = moving || at_dig ? assets::sprite("dog_legs") : nullptr;
  draw_harness_dog(x, y, dir, framer, legs, sprite_index, picture_or_none(dog.dog_decoration), image_xscale,
                   image_yscale);
}

void dogger::dump_state(nlohmann::json& out) const {
  out["dogger"] = {{"dogid", dogid},
                   {"mood", mood},
                   {"x", x},
                   {"y", y},
                   {"spd", spd},
                   {"dir", dir},
                   {"dogspeed", dogspeed},
                   {"wander_waiter", wander_waiter},
                   {"bark_waiter", bark_waiter},
                   {"eat_timer", eat_timer},
                   {"sleeptimer", sleeptimer},
                   {"digtimer", digtimer},
                   {"moodchange", moodchange},
                   {"lovetimer", lovetimer}};
}

dogger* pen_dog() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<dogger>() : nullptr;
}

void pen_dog_ensure() {
  if (pen_dog()) return;
  instance_create<dogger>(doghouse_x + platform::lengthdir_x(doghouse_door_reach, doghouse_angle),
                          doghouse_y + platform::lengthdir_y(doghouse_door_reach, doghouse_angle));
}

void pen_dog_remove() {
  platform::Runtime* runtime = platform::services().runtime;
  if (runtime) runtime->for_each<dogger>([](dogger& dog) { dog.instance_destroy(); });
}
