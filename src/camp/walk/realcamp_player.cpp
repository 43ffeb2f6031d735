#include "camp/walk/realcamp_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_floor.h"
#include "core/controls.h"
#include "core/draw_model.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/sound_level.h"
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

// The look drawn for a player who has not chosen one.
int figure_look() { return std::clamp(global.player_gender, 1, 3); }

const platform::Input* game_input() { return platform::services().input; }

}  // namespace

realcamp_player* realcamp_walker() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<realcamp_player>() : nullptr;
}

platform::Point realcamp_world_shift() {
  const realcamp_player* walker = realcamp_walker();
  if (!walker || walker->currentspd <= 0) return {};
  return {platform::lengthdir_x(walker->currentspd, walker->dir - 180),
          platform::lengthdir_y(walker->currentspd, walker->dir - 180)};
}

void realcamp_player::create() {
  const std::string look = "model_walker_" + std::to_string(figure_look());
  stand_model_ = assets::sprite(look + "_stand");
  for (int pose = 0; pose < walk_poses; ++pose) walk_models_[pose] = assets::sprite(look + "_walk_" + std::to_string(pose));
  model = stand_model_;
  // One standing outline for every look; it does not turn with the walk.
  mask_index = assets::sprite("walker_mask");
  image_xscale = image_yscale = scale;
  thumbstick_startx = thumbstick_currentx = x;
  thumbstick_starty = thumbstick_currenty = y;
  // Lower on the screen is in front.
  sort_by_feet();
}

platform::Box realcamp_player::outline_moved(double distance, double direction) const {
  platform::Box box = bbox();
  const double dx = platform::lengthdir_x(distance, direction), dy = platform::lengthdir_y(distance, direction);
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
  return box;
}

void realcamp_player::step() {
  // 1.
  usekey = 0;
  // 2.
  animate();
  // 3 and 4: a finger first; the arrow keys walk while no finger is down.
  read_touch();
  if (!touch_walk) read_keys();
  // 5.
  update_speed();
  // 6.
  check_blocking();
  // 7. Back leaves the camp for the very start of the game.
  if (const platform::Input* input = game_input(); input && input->key_pressed(platform::Key::backspace))
    runtime().game_restart();
  // 8.
  sort_by_feet();
}

double realcamp_player::feet_y() const { return bbox().bottom; }

void realcamp_player::sort_by_feet() { depth = static_cast<int>(-feet_y()); }

void realcamp_player::animate() {
  if (anim_state != astate_walk) {
    model = stand_model_;
    return;
  }
  animcounter += 1;
  if (animcounter > pose_hold) {
    animcounter = 0;
    // A foot comes down on leaving poses 0 and 3; the way round from the
    // last pose to the first is silent.
    if (animtick == 0 || animtick == 3) {
      const int which = static_cast<int>(platform::rng().random_int(1, 4));
      sound_play_level(assets::sound("footstep_" + std::to_string(which)), global.volume_sfx * 0.5, 0);
    }
    animtick = animtick >= walk_poses - 1 ? 0 : animtick + 1;
  }
  model = walk_models_[animtick];
}

void realcamp_player::leave_help() {
  if (global.tutorial_done != 0) return;
  global.tutorial_done = 1;
  io_export_player();
}

void realcamp_player::read_touch() {
  const platform::Input* input = game_input();
  if (!input) return;
  const platform::TouchPoint& touch = input->pointer();
  if (touch.pressed) {
    thumbstick_startx = touch.x;
    thumbstick_starty = touch.y;
    tap_spaced = 0;
  }
  if (touch.held) {
    thumbstick_currentx = touch.x;
    thumbstick_currenty = touch.y;
  }
  if (touch.released) {
    thumbstick_currentx = thumbstick_startx;
    thumbstick_currenty = thumbstick_starty;
    targetspd = 0;
    // The help text goes with the first release, whatever it was.
    leave_help();
    if (tap_spaced == 0) {
      usekey = 1;
      // The camp screen the tap opens must not see it too.
      clear_pending_input();
    }
  }

  const double apart =
      platform::point_distance(thumbstick_startx, thumbstick_starty, thumbstick_currentx, thumbstick_currenty);
  if (apart > deadzone) {
    dir = platform::point_direction(thumbstick_startx, thumbstick_starty, thumbstick_currentx, thumbstick_currenty);
    targetspd = walk_speed;
    anim_state = astate_walk;
    tap_spaced = 1;
    touch_walk = true;
    if (apart > 3 * deadzone) {
      thumbstick_startx = thumbstick_currentx - platform::lengthdir_x(anchor_trail, dir);
      thumbstick_starty = thumbstick_currenty - platform::lengthdir_y(anchor_trail, dir);
    }
  } else {
    anim_state = astate_stand;
    thumbstick_currentx = thumbstick_startx;
    thumbstick_currenty = thumbstick_starty;
    targetspd = 0;
    touch_walk = false;
  }
}

void realcamp_player::read_keys() {
  const platform::Input* input = game_input();
  if (!input) return;
  using platform::Key;
  const int across = (input->key_held(Key::right) ? 1 : 0) - (input->key_held(Key::left) ? 1 : 0);
  const int up = (input->key_held(Key::up) ? 1 : 0) - (input->key_held(Key::down) ? 1 : 0);
  if (across != 0 || up != 0) {
    // Eight directions, at the speed and under the blocking of a drag.
    dir = platform::point_direction(0, 0, across, -up);
    targetspd = walk_speed;
    anim_state = astate_walk;
  }
  for (Key walk_key : {Key::left, Key::right, Key::up, Key::down, Key::enter, Key::space})
    if (input->key_released(walk_key)) leave_help();
  if (input->key_pressed(Key::enter) || input->key_pressed(Key::space)) {
    usekey = 1;
    clear_pending_input();
  }
}

void realcamp_player::update_speed() {
  if (movable != 1) return;
  if (std::abs(currentspd - targetspd) <= speed_tolerance) {
    currentspd = targetspd;
    return;
  }
  currentspd += currentspd < targetspd ? speed_up : -slow_down;
  // Within the tolerance the speed has arrived: exactly 4, exactly 0.
  if (std::abs(currentspd - targetspd) <= speed_tolerance) currentspd = targetspd;
}

void realcamp_player::check_blocking() {
  const platform::Box here = bbox();
  // Both the look-ahead and the step this frame really takes: a walker
  // coasting to a stop (its target 0, so no look-ahead) still moves, and
  // must stop short of a wall as one that walks on does.
  const double step = currentspd > 0 ? currentspd + step_margin : 0;
  const platform::Box moves[] = {outline_moved(2 * targetspd, dir), outline_moved(step, dir)};
  if (realcamp_solid_ahead(here, moves) || realcamp_fence_ahead(here, moves)) {
    currentspd = 0;
    movable = 0;
  } else {
    movable = 1;
  }
}

void realcamp_player::draw() { draw_model(x, y, model, scale, dir); }

void realcamp_player::dump_state(nlohmann::json& out) const {
  out["realcamp_player"] = {
      {"x", x},
      {"y", y},
      {"dir", dir},
      {"targetspd", targetspd},
      {"currentspd", currentspd},
      {"movable", movable},
      {"usekey", usekey},
      {"deadzone", deadzone},
      {"tap_spaced", tap_spaced},
      {"thumbstick_startx", thumbstick_startx},
      {"thumbstick_starty", thumbstick_starty},
      {"thumbstick_currentx", thumbstick_currentx},
      {"thumbstick_currenty", thumbstick_currenty},
      {"anim_state", anim_state},
      {"animtick", animtick},
      {"animcounter", animcounter},
      {"model", model ? model->name : ""},
      {"active", active()},
  };
}
