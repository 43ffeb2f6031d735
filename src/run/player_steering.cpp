// The sled's two steering schemes: touch on Android, the arrow keys
// elsewhere, with the developer keys of the desktop.
#include <algorithm>

#include "core/game_state.h"
#include "core/instance_create.h"
#include "core/room.h"
#include "core/screenshot.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/player.h"
#include "run/sled_effects.h"

namespace {

constexpr double intent_right = 80;
constexpr double intent_left = 100;
// One Finger: a touch this close to the sled, px either side, steers nothing.
constexpr double touch_dead_zone = 16;

void toggle_dev_mode() { global.dev_mode = global.dev_mode == 1 ? 0 : 1; }

}  // namespace

void player::control_touch() {
  const platform::Input* input = platform::services().input;
  if (!input) return;
  steer_by_touch(*input);
  if (input->key_pressed(platform::Key::backspace) && !input->key_from_pad(platform::Key::backspace)) {
    // The device's back button leaves the game; what was saved stays saved.
    // A game controller's B pauses the run instead.
    if (platform::Runtime* runtime = platform::services().runtime) runtime->game_end();
  }
  if (input->key_pressed(platform::Key::d)) toggle_dev_mode();
}

void player::steer_by_touch(const platform::Input& input) {
  // Touches act one after the other: two on one side steer twice as fast,
  // two on opposite sides cancel out, and the heading follows the second.
  for (int index = 0; index < platform::Input::touch_points; ++index) {
    const platform::TouchPoint& touch = input.touch(index);
    if (!touch.held) continue;
    bool right = false, left = false;
    if (global.control_style == 1) {
      // Two Finger: the halves of the screen; the exact middle steers nothing.
      right = touch.x > room_width / 2.0;
      left = touch.x < room_width / 2.0;
    } else {
      right = touch.x > x + touch_dead_zone;
      left = touch.x < x - touch_dead_zone;
    }
    // The margin is tested before the move, so the sled may end one step past it.
    if (right && x < maxx) {
      x += myagility;
      point_intent = intent_right;
    }
    if (left && x > minx) {
      x -= myagility;
      point_intent = intent_left;
    }
  }
}

void player::control_keyb() {
  const platform::Input* input = platform::services().input;
  if (!input) return;
  const bool right = input->key_held(platform::Key::right);
  const bool left = input->key_held(platform::Key::left);
  // The step grows by the team's intelligence each frame a key is held, up to
  // the agility. A team of negative intelligence never speeds up, and its step
  // never drops below the base: the sled always moves the way of the key.
  const auto accelerate = [this] {
    if (agilaccell < myagility) agilaccell = std::max(agilaccell_base, agilaccell + intelligence);
  };
  if (right && x < maxx) {
    accelerate();
    x += agilaccell;
    point_intent = intent_right;
  }
  if (left && x > minx) {
    accelerate();
    x -= agilaccell;
    point_intent = intent_left;
  }
  if (!right && !left) agilaccell = agilaccell_base;

  // The held left mouse button steers as a finger would on a phone, in the
  // chosen scheme, so a desktop player can steer without the keys.
  if (input->pointer_held()) steer_by_touch(*input);

  developer_keys();
}

void player::developer_keys() {
  const platform::Input* input = platform::services().input;
  if (!input) return;
  using platform::Key;
  if (input->key_pressed(Key::d)) toggle_dev_mode();
  if (input->key_pressed(Key::p)) screenshot();
  if (input->key_pressed(Key::k)) spawn_test_object(test_object::specialcargo, x, y - 256);
  if (input->key_pressed(Key::r)) spawn_test_object(test_object::racer, x, -32);
  if (input->key_pressed(Key::digit1)) spawn_test_object(test_object::lostcargo, x, 0);
  if (input->key_pressed(Key::digit2)) spawn_test_object(test_object::food, x, 0);
  if (input->key_pressed(Key::digit3)) spawn_test_object(test_object::cash, x, 0);
  if (input->key_pressed(Key::digit4)) spawn_test_object(test_object::repairkit, x, 0);
  if (input->key_pressed(Key::digit5)) spawn_test_object(test_object::specialcargo, x, 0);
  if (input->key_pressed(Key::digit6)) spawn_test_object(test_object::racer, x, 0);
}
