// Drawing the sled: the team on its ganglines, the sled, its load of
// packages and the musher, with the developer overlay.
#include <cmath>
#include <string>

#include "assets/registry.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/picture_roles.h"
#include "catalogue/sled_catalogue.h"
#include "core/draw_model.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "run/sled_effects.h"
#include "team/team_stats.h"

namespace {

constexpr double sled_scale = 2;
constexpr double squash_short = 0.9;  // a shortened stride
constexpr double musher_xscale = 2.7, musher_yscale = 2.8, musher_spacing = 1.5;
constexpr double overlay_y = 300;

const platform::Sprite* picture_or_null(const std::string& role) {
  return is_empty_picture(role) ? nullptr : assets::sprite(role);
}

// The team slots in harness order, matching `dog_points()`.
std::array<int, team_size> team_ids() {
  return {global.dog_lead_id, global.dog_swing1_id, global.dog_swing2_id, global.dog_wheel1_id,
          global.dog_wheel2_id};
}

}  // namespace

void player::draw() {
  if (headlamp == 1) update_headlamp(*this, point_dir);

  const std::array<int, team_size> ids = team_ids();
  platform::Rng& random = platform::rng();
  const platform::Sprite* legs = assets::sprite(dog_legs_role);
  const double leg_frames = legs ? legs->frame_count : 1;
  for (int i = 0; i < team_size; ++i) {
    dog_animation& dog = dogs[static_cast<std::size_t>(i)];
    // Faster dogs run with quicker legs.
    dog.frame += 0.1 + 0.03 * get_dog(ids[static_cast<std::size_t>(i)]).dog_speedmod;
    dog.frame = std::fmod(dog.frame, leg_frames);
    if (dog.frame < 0) dog.frame += leg_frames;
    // Ten frames shortened, then 21 to 31 at full length, each dog out of
    // step with the others.
    --dog.squash_counter;
    if (dog.squash_counter < 0) dog.squash_scale = squash_short;
    if (dog.squash_counter < -10) {
      dog.squash_scale = 1;
      dog.squash_counter = static_cast<int>(random.random_int(20, 30));
    }
  }

  draw_team();

  const sled_record& sled = get_sled(global.sled_player);
  if (platform::Gfx* gfx = platform::services().gfx)
    gfx->draw_sprite_ext(assets::sprite(sled.sled_sprite), 0, x, y, sled_scale, sled_scale, point_dir,
                         platform::c_white, 1);

  if (global.dev_mode == 1) draw_overlay();

  // The load, then the musher on the runners behind it.
  draw_load();

  draw_model_ext(harness.musher.x, harness.musher.y, musher_model, musher_xscale, musher_yscale, musher_spacing,
                 point_dir, platform::c_white, 1);
}

void prepare_sled_ahead() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !assets::loaded()) return;
  // The sled turned and scaled as drawn: made in the first frames of a run
  // it costs two of them (drawn straight in the first, kept in the second).
  if (const platform::Sprite* sled = assets::sprite(get_sled(global.sled_player).sled_sprite))
    gfx->prepare_sprite_ahead(sled, 0, sled_scale, sled_scale, sled_start_heading, platform::c_white, 1);
  // The musher's slices too; at their scales a kept picture differs a little
  // from one drawn straight, as the run's first frame draws them, so both.
  if (const platform::Sprite* musher = assets::sprite(musher_model_role(global.player_gender)))
    for (int k = 0; k < musher->frame_count; ++k)
      gfx->prepare_first_draws_ahead(musher, k, musher_xscale, musher_yscale, sled_start_heading, platform::c_white,
                                     1);
}

void player::draw_team() const {
  draw_ganglines(harness, x, y, get_sled(global.sled_player).sled_leadcolor);
  // Lead first, then the swing and the wheel pairs, left before right.
  const std::array<int, team_size> ids = team_ids();
  const std::array<platform::Point, 5> points = harness.dog_points();
  const platform::Sprite* legs = assets::sprite(dog_legs_role);
  for (int i = 0; i < team_size; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    const dog_record& dog = get_dog(ids[slot]);
    // An empty place in the harness shows nothing, not a pair of running legs.
    if (is_empty_picture(dog.dog_sprite)) continue;
    draw_harness_dog(points[slot].x, points[slot].y, point_dir, dogs[slot].frame, legs,
                     picture_or_null(dog.dog_sprite), picture_or_null(dog.dog_decoration),
                     dog.dog_length * dogs[slot].squash_scale, dog.dog_width);
  }
}

void player::draw_load() const {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || load.empty()) return;
  const platform::Sprite* package = assets::sprite(cargo_package_role);
  const double heading = platform::degrees_to_radians(point_dir);
  for (const load_package& item : load) {
    // Heading straight up the packages lie in a column up to 48 px ahead.
    const double px = x + item.a * std::cos(heading);
    const double py = y - item.b * std::sin(heading);
    gfx->draw_sprite_ext(package, 0, px, py, item.scale, item.scale, point_dir + 90, platform::c_white, 1);
  }
}

void player::draw_overlay() const {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  const itemspawner* spawner = find_itemspawner();
  const std::string text = "finalspd: " + number_text(finalspeed) + "\nminspeed" + number_text(myspeed) +
                           "\n combo" + number_text(mycombo) + "\n dogspeed: " + number_text(calc_dogspeed()) +
                           "\ntopspeed" + number_text(topspeed) + "\nkm since drop " +
                           number_text(global.lastdrop_km) + "\nTime: " +
                           number_text(spawner ? spawner->timeline : 0);
  const platform::Color colour = gfx->color();
  const platform::HAlign align = gfx->halign();
  gfx->set_font(assets::font(assets::font_role::small));
  gfx->set_halign(platform::HAlign::center);
  gfx->set_color(platform::Color::hex(0xFF0000));
  gfx->draw_text(room_width / 2.0, overlay_y, text);
  gfx->set_color(colour);
  gfx->set_halign(align);
}
