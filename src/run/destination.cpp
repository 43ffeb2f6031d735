/*
 * Shows the chosen mission's village on the trail, moves it down by the sled's speed and, once it
 * has passed an unbroken sled, hands the run over to mission_complete.
 */
#include "run/destination.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/game_state.h"
#include "core/sound_level.h"
#include "run/carriers.h"
#include "run/player.h"

namespace {

constexpr double marker_scale = 2;

}  // namespace

void envir_missionend::create() {
  const int slot = global.mission_selected;
  if (slot >= 0 && slot < mission_slots)
    sprite_index = assets::sprite(global.mission_array[static_cast<std::size_t>(slot)].villagesprite);
  image_xscale = image_yscale = marker_scale;
  // A lower depth draws in front, so the marker comes forward as it descends: y -128 gives 128, y
  // 500 gives -500.
  depth = static_cast<int>(-y);
}

void envir_missionend::step() {
  player* sled = find_player();
  if (!sled) return;
  y += sled->finalspeed;
  depth = static_cast<int>(-y);
  // A sled broken in this frame crashes instead of arriving.
  if (completed == 0 && sled->y < y && sled->mylife >= 1) {
    // Set before the payout, so the marker cannot pay again while it stays below the sled.
    completed = 1;
    mission_complete();
    sound_play_level(assets::sound(arrival_sound_role), global.volume_sfx, 1);
  }
}

void envir_missionend::draw() { Instance::draw(); }

void envir_missionend::dump_state(nlohmann::json& out) const {
  out["envir_missionend"] = {{"x", x}, {"y", y}, {"completed", completed}};
}
