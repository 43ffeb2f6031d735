/*
 * Moves the pickups down the trail, hands out what they give and applies the sled's magnet and
 * boost. pickup::step is shared by all kinds: it scrolls, tests for a touch, calls the kind's
 * collect and then removes the pickup, so collect can still use its position. Rewards go to the
 * sled's counters, the player's money or the mission record, and player::step later turns the
 * sled's flags into packages and combo. Cargo checks for a race as it is created, and may be
 * replaced by cash before it is ever stepped.
 */
#include "run/pickups.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/save_files.h"
#include "core/sound_level.h"
#include "effects/light_ctrl.h"
#include "effects/particle_spawn.h"
#include "missions/loot.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "run/trail_hitbox.h"

namespace {

constexpr double pickup_scale = 1.2;
constexpr platform::Color glow_yellow = platform::Color::hex(0xFFFF00);

// A run without a mission carrier counts as no race.
bool in_race() {
  const injector_mission* carrier = find_injector_mission();
  return carrier && carrier->race == 1;
}

void play(const char* role) { sound_play_level(assets::sound(role), global.volume_sfx, 0); }

int random_frame_of(const platform::Sprite* picture) {
  if (!picture || picture->frame_count <= 1) return 0;
  return static_cast<int>(platform::rng().random_int(0, picture->frame_count - 1));
}

// In a race a cargo turns into cash where it lies.
void become_cash(platform::Instance& cargo) {
  // The cargo is on its way out after this and has been given no picture, so create must return
  // straight after the call.
  instance_create<pickup_cash>(cargo.x, cargo.y);
  cargo.instance_destroy();
}

}  // namespace

// Every pickup.

void pickup::step() {
  player* sled = find_player();
  if (!sled) return;
  y += sled->finalspeed;
  // Tested after the scroll and before the magnet, so a sideways pull counts toward a touch only
  // in the next frame. The return keeps the magnet off a pickup that has just been removed.
  if (platform::boxes_overlap(trail_hitbox(*this), sled->bbox())) {
    collect();
    instance_destroy();
    return;
  }
  calc_sled_magnetic(*this);
}

void pickup::dump_state(nlohmann::json& out) const {
  out["pickups"].push_back({{"kind", kind_name()}, {"x", x}, {"y", y}});
}

void pickup::draw() {
  draw_scaled();
  if (global.dev_mode == 1) draw_trail_hitbox(trail_hitbox(*this));
}

void pickup::draw_scaled() const {
  if (platform::Gfx* gfx = platform::services().gfx)
    gfx->draw_sprite_ext(sprite_index, image_index, x, y, pickup_scale, pickup_scale, image_angle, platform::c_white,
                         1);
}

// Food: counted on the sled, credited to the kennel only on arrival.

void pickup_food::create() {
  sprite_index = assets::sprite("food");
  image_index = random_frame_of(sprite_index);
}

void pickup_food::collect() {
  if (player* sled = find_player()) sled->collected_food += 1;
  play("pickup_food");
  spawn_particle_multi(x, y, 10, 400, 0.8, sprite_index, platform::rng().random_real(-3, 3));
  calc_sled_boost(*this);
}

// Repair kit.

void pickup_repairkit::create() { sprite_index = assets::sprite("repair_kit"); }

void pickup_repairkit::collect() {
  // Added before the sled's next check for a broken sled: durability knocked down to 0 and raised
  // to 1 in time does not end the run.
  if (player* sled = find_player()) sled->mylife += 1;
  play("pickup_repair");
  calc_sled_boost(*this);
}

// Cash: into the money and saved at once, so a crash cannot take it back.

void pickup_cash::create() {
  sprite_index = assets::sprite("cash");
  value = platform::rng().random_real(5, 20);
}

void pickup_cash::collect() {
  global.money_player += value;
  io_export_money();
  play("cash_chime");
  spawn_particle_money(x, y, 10, 0, 2);
  calc_sled_boost(*this);
}

void pickup_cash::dump_state(nlohmann::json& out) const {
  // The shared part appends this pickup's entry first, so the last entry in the list is the one
  // that gets the value.
  pickup::dump_state(out);
  out["pickups"].back()["value"] = value;
}

// Lost cargo.

void pickup_lostcargo::create() {
  if (in_race()) {
    become_cash(*this);
    return;
  }
  sprite_index = assets::sprite("cargo_package");
}

void pickup_lostcargo::collect() {
  if (player* sled = find_player()) {
    // The counter is what a later hit can take away again; `addpackage` makes player::step_load
    // put one more package on the drawn load.
    sled->mylostdeliveries += 1;
    sled->addpackage = 1;
  }
  play("pickup_cargo");
  spawn_particle_snow(x, y, static_cast<int>(platform::rng().random_int(5, 10)), 400, 4);
  calc_sled_boost(*this);
}

// Special cargo.

void pickup_specialcargo::create() {
  // All of this comes before the race check, so a special cargo that becomes cash is spent as
  // well. The distance is zeroed before the export so that the save holds the 0.
  if (itemspawner* spawner = find_itemspawner()) spawner->specialspawned = 1;
  global.lastdrop_km = 0;
  io_export_player();
  if (in_race()) {
    become_cash(*this);
    return;
  }
  sprite_index = assets::sprite("cargo_package");
  fakelight_ini(*this, assets::sprite("light_glow"), 1, 1, platform::c_white, 1);
}

void pickup_specialcargo::draw() {
  fakelight_update(x, y, platform::c_white, 3, 3, 0);
  // Turned here and not in a step, so the package rotates per drawn frame. draw_scaled reads the
  // angle from image_angle.
  package_angle += 1;
  image_angle = package_angle;
  if (platform::Gfx* gfx = platform::services().gfx) {
    // The drawing colour and alpha are shared by whatever is drawn next, so they are put back
    // after the circle. The package is drawn last, on top of its glow.
    const platform::Color colour = gfx->color();
    const double alpha = gfx->alpha();
    gfx->set_color(glow_yellow);
    gfx->set_alpha(1);
    gfx->draw_circle(x, y, 128, false);
    gfx->set_color(colour);
    gfx->set_alpha(alpha);
  }
  pickup::draw();
}

void pickup_specialcargo::collect() {
  // The loot waits in the mission record: the report grants it on arrival,
  // and a crash and resume keeps it.
  set_mission_cargoloot();
  // Unlike lost cargo this leaves `mylostdeliveries` alone, and without a lost delivery aboard a
  // hit throws nothing, so a special package on its own stays on the sled.
  if (player* sled = find_player()) sled->addpackage = 1;
  play("pickup_special");
  spawn_particle_snow(x, y, static_cast<int>(platform::rng().random_int(5, 10)), 400, 4);
  // The light set up in create is taken away while the pickup still exists; step removes the
  // pickup right after.
  fakelight_remove(*this);
}

pickup* spawn_pickup(item_kind kind, double x, double y) {
  switch (kind) {
    case item_kind::food:
      return instance_create<pickup_food>(x, y);
    case item_kind::lostcargo:
      return instance_create<pickup_lostcargo>(x, y);
    case item_kind::repairkit:
      return instance_create<pickup_repairkit>(x, y);
    case item_kind::specialcargo:
      return instance_create<pickup_specialcargo>(x, y);
  }
  return nullptr;
}

// The sled abilities.

void calc_sled_magnetic(platform::Instance& item) {
  if (get_sled(global.sled_player).sled_magnetic != 1) return;
  const player* sled = find_player();
  if (!sled) return;
  // Positive when the sled is to the right. A sled at x 400 and an item at 300 give 100, so the
  // item moves to 305.
  const double side = sled->x - item.x;
  if (platform::point_distance_at_least(item.x, item.y, sled->x, sled->y, magnet_reach)) return;
  // The pull of 5 is smaller than this zone of 16, so an item cannot jump across the sled and
  // swing to and fro: from 18 px off it moves to 13 and is left there.
  if (std::fabs(side) <= magnet_dead_zone) return;
  item.x += side > 0 ? magnet_pull : -magnet_pull;
  platform::Rng& rng = platform::rng();
  if (rng.random_int(0, 5) == 0)
    spawn_particle_multi(item.x, item.y, 1, platform::point_direction(item.x, item.y, sled->x, sled->y), 3,
                         assets::sprite("particle_magnet"), rng.random_real(0.2, 4));
}

void calc_sled_boost(const platform::Instance& item) {
  if (get_sled(global.sled_player).sled_boosted != 1) return;
  player* sled = find_player();
  if (!sled) return;
  // Past the 60 frames of a combo step: the sled's next step makes one and
  // starts the next wait from 0.
  sled->combo_timer = 70;
  platform::Rng& rng = platform::rng();
  const int count = static_cast<int>(rng.random_int(2, 7));
  const double side = static_cast<double>(rng.random_int(-32, 32));
  spawn_particle_boost(item.x + side, item.y, count, rng.random_real(260, 280), 2);
}
