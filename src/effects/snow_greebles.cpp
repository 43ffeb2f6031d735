#include "effects/snow_greebles.h"

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "effects/effect_art.h"
#include "effects/particle_spawn.h"
#include "effects/world_links.h"
#include "platform/draw/geometry.h"
#include "platform/loop/rng.h"

namespace {

constexpr double off_trail_margin = 128;  // px below the bottom edge
constexpr double crush_reach = 48;        // px between sled and clump
constexpr std::array<std::string_view, 5> crunch_roles = {"snow_crunch_1", "snow_crunch_2", "snow_crunch_3",
                                                          "snow_crunch_4", "snow_crunch_5"};

void show_clump(platform::Instance& clump) {
  clump.sprite_index = effect_sprite("snow_clump");
  clump.image_index = random_frame(clump.sprite_index);
}

}  // namespace

int random_crunch_sound() {
  const auto pick = platform::rng().random_int(0, static_cast<long long>(crunch_roles.size()) - 1);
  return effect_sound(crunch_roles[static_cast<std::size_t>(pick)]);
}

void greeble_snow::create() { show_clump(*this); }

void greeble_snow::step() {
  y += trail_scroll_speed();
  if (y > room_height + off_trail_margin) {
    instance_destroy();
    return;
  }
  const platform::Instance* sled = trail_sled();
  if (!sled || platform::point_distance_at_least(x, y, sled->x, sled->y, crush_reach)) return;
  instance_destroy();
  // The whole burst flies one way, down the trail behind the runners.
  const double direction = static_cast<double>(platform::rng().random_int(230, 300));
  spawn_particle_snow(x, y, 5, direction, 2);
  // A fifth of the effects level, and never over a crunch that still sounds.
  sound_play_level(random_crunch_sound(), global.volume_sfx / 5.0, 1);
}

void greeble_digsnow::create() { show_clump(*this); }

void greeble_digsnow::step() {
  if (!first_pen_dog()) instance_destroy();
}
