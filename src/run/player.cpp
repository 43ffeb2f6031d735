#include "run/player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "core/save_files.h"
#include "effects/world_links.h"
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "run/destination.h"
#include "run/hud.h"
#include "run/sled_effects.h"
#include "team/team_stats.h"

namespace {

constexpr int combo_interval = 60;    // a combo step when the timer passes this: every 61 frames
constexpr double combo_step = 0.25;   // px per frame per combo step
constexpr double base_topspeed = 15;  // plus half the team speed
constexpr double heading_ease = 0.3;  // share of the heading error closed per frame
constexpr double marker_above = 128;  // px above the top edge where the destination appears

player* live_sled = nullptr;

// How far the drawn team and sled reach either side of the sled's x when it
// runs straight up the trail, px: a pair dog beside its tie-off (a dog's
// picture is about 32 px across at width 1, scaled by its `dog_width`), or
// the sled, whichever is wider.
double drawn_half_width() {
  constexpr double pair_spread = 24, dog_half_across = 16, sled_half_across = 22;
  double widest_dog = 0;
  for (int id : {global.dog_lead_id, global.dog_swing1_id, global.dog_swing2_id, global.dog_wheel1_id,
                 global.dog_wheel2_id})
    if (id != 0) widest_dog = std::max(widest_dog, get_dog(id).dog_width);
  return std::max(pair_spread + dog_half_across * widest_dog, sled_half_across);
}

// Air kept between the team and the trail's edges, px.
constexpr double edge_air = 4;

}  // namespace

player::~player() {
  if (live_sled == this) live_sled = nullptr;
}

void player::create() {
  live_sled = this;
  // The run uses the saved team, sled and durability, whatever the camp held.
  io_import_player();
  io_import_dogs();

  // In front of everything on the trail, behind the snowfall and the night.
  depth = -room_height;
  mydurability = global.durability_player_max;
  mylife = global.durability_player;
  intelligence = calc_dogintel();
  agilaccell = agilaccell_base;

  const sled_record& sled = get_sled(global.sled_player);
  // The hit box is the sled picture's collision box; the picture itself is
  // drawn by hand, turned and doubled.
  mask_index = assets::sprite(sled.sled_sprite);
  const double reach = drawn_half_width();
  minx = reach + edge_air;
  maxx = room_width - hud_progress_bar_reach - reach - edge_air;

  const platform::Sprite* legs = assets::sprite(dog_legs_role);
  platform::Rng& random = platform::rng();
  for (dog_animation& dog : dogs) {
    dog.frame = static_cast<double>(random.random_int(0, legs ? legs->frame_count : 0));
    dog.squash_counter = static_cast<int>(random.random_int(0, 15));
    dog.squash_scale = 1;
  }
  musher_model = assets::sprite(musher_model_role(global.player_gender));
  harness = calc_harness(x, y, point_dir);

  instance_create<draw_hud>(0, 0);
  // Thrown packages and the things lying on the trail find the sled through
  // this, by the same quick lookup as the run's own objects.
  set_trail_sled_link({[] { return static_cast<platform::Instance*>(find_player()); },
                       [](const platform::Instance& sled) { return static_cast<const player&>(sled).finalspeed; },
                       [](platform::Instance& sled) {
                         player& owner = static_cast<player&>(sled);
                         owner.mylostdeliveries += 1;
                         owner.addpackage = 1;
                       }});

  const injector_mission* carrier = find_injector_mission();
  if (carrier && carrier->mission_night > 0) {
    headlamp = 1;
    register_headlamp(*this);
  }
}

void player::step() {
  // The team follows last frame's heading. The order of what follows
  // matters: others' changes of the previous frame are acted on here.
  keep_on_trail();
  harness = calc_harness(x, y, point_dir);

  // Steering.
  point_intent = 90;
  myagility = baseagility + calc_dogagility();

  const platform::Input* input = platform::services().input;
  if (input && input->is_android())
    control_touch();
  else
    control_keyb();
  keep_on_trail();

  // The combo grows while nothing is hit.
  ++combo_timer;
  if (combo_timer > combo_interval) {
    combo_timer = 0;
    mycombo += combo_step;
  }

  // A hit from last frame throws the combo away.
  if (damaged == 1) {
    mycombo = 0;
    combo_timer = 0;
    damaged = 0;
  }

  // The heading eases toward the steering.
  if (point_dir != point_intent) {
    point_dir += heading_ease * (point_intent - point_dir);
    if (std::abs(point_dir - point_intent) < 1) point_dir = point_intent;
  }

  // Broken: off to the crash room, which takes over at the end of the frame.
  const injector_mission* carrier = find_injector_mission();
  if (mylife < 1) xfer_dead(carrier && carrier->race == 1 ? "scratch" : "broken", mydist);

  --damage_cooldown;

  step_sled_particles();

  // A repair kit at full durability is lost here.
  if (mylife > mydurability) mylife = mydurability;

  // Speed, with no lower bound: a very slow team runs backwards until the
  // combo helps.
  const double team_speed = calc_dogspeed();
  finalspeed = myspeed + mycombo + team_speed;
  topspeed = base_topspeed + team_speed / 2;
  if (finalspeed > topspeed) finalspeed = topspeed;

  // Distance, and the kilometres toward the next special cargo.
  mydist += finalspeed;
  global.lastdrop_km += finalspeed * 0.001;

  // The destination comes into sight.
  if (carrier && mydist > carrier->mission_distance && ender_spawned == 0) {
    ender_spawned = 1;
    instance_create<envir_missionend>(room_width / 2.0, -marker_above);
  }

  // The developer's drop key.
  if (input && input->key_pressed(platform::Key::d)) removepackage = 1;

  step_load();
}

void player::step_load() {
  platform::Rng& random = platform::rng();
  if (addpackage > 0) {
    --addpackage;
    load_package package;
    const int across = static_cast<int>(random.random_int(0, 16));
    package.a = across * (random.random_int(0, 1) == 0 ? 1 : -1);
    package.b = static_cast<int>(random.random_int(0, 48));
    package.scale = random.random_real(0.5, 0.7);
    load.push_back(package);
  }
  if (removepackage == 1 && mylostdeliveries > 0 && get_sled(global.sled_player).sled_secure == 0) {
    if (!load.empty()) load.pop_back();
    --mylostdeliveries;
    throw_package(x, y);
  }
  removepackage = 0;
}

void player::step_sled_particles() {
  ++part_counter;
  const std::string& kind = get_sled(global.sled_player).sled_particle;
  platform::Rng& random = platform::rng();
  if (kind == "candycane" && part_counter > 20) {
    part_counter = 0;
    const int count = static_cast<int>(random.random_int(0, 3));
    const double px = x + static_cast<double>(random.random_int(0, 64));
    const double py = y + static_cast<double>(random.random_int(0, 64));
    sled_particles(px, py, count, 400, 2, "particle_candycane", random.random_real(0.5, 3));
  } else if ((kind == "ghost" || kind == "hearts") && part_counter > 25) {
    part_counter = 0;
    const int count = static_cast<int>(random.random_int(0, 3));
    const double px = x + static_cast<double>(random.random_int(0, 32));
    const double py = y + static_cast<double>(random.random_int(0, 32));
    if (kind == "ghost")
      sled_particles(px, py, count, static_cast<double>(random.random_int(0, 360)), 2, "particle_ghost", 0);
    else
      sled_particles(px, py, count, 400, 3, "particle_heart", 0);
  }
}

void player::dump_state(nlohmann::json& out) const {
  nlohmann::json packages = nlohmann::json::array();
  for (const load_package& package : load) packages.push_back({package.a, package.b, package.scale});
  out["player"] = {
      {"x", x},
      {"y", y},
      {"point_dir", point_dir},
      {"point_intent", point_intent},
      {"myspeed", myspeed},
      {"mycombo", mycombo},
      {"combo_timer", combo_timer},
      {"finalspeed", finalspeed},
      {"topspeed", topspeed},
      {"baseagility", baseagility},
      {"myagility", myagility},
      {"agilaccell_base", agilaccell_base},
      {"agilaccell", agilaccell},
      {"int", intelligence},
      {"minx", minx},
      {"maxx", maxx},
      {"mydurability", mydurability},
      {"mylife", mylife},
      {"damage_cooldown", damage_cooldown},
      {"damaged", damaged},
      {"mistakes", mistakes},
      {"mydist", mydist},
      {"mylostdeliveries", mylostdeliveries},
      {"collected_food", collected_food},
      {"addpackage", addpackage},
      {"removepackage", removepackage},
      {"load", packages},
      {"ender_spawned", ender_spawned},
      {"part_counter", part_counter},
  };
}

player* find_player() {
  const platform::Runtime* runtime = platform::services().runtime;
  if (!runtime || !live_sled || &live_sled->runtime() != runtime) return nullptr;
  // A sled marked for removal is gone for the rest of the frame already.
  return live_sled->destroyed() ? nullptr : live_sled;
}
