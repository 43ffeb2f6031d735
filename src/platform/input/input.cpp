/*
 * Turns key and pointer reports into held states plus one-frame edges, and maps names, letters and
 * digits to Key values. begin_frame drops the edges and the wheel sum but keeps what is held, so
 * it has to run before a frame's events are fed in. After clear, the release of anything that was
 * held is swallowed without an edge.
 */
#include "platform/input/input.h"

namespace platform {

std::optional<Key> key_from_name(std::string_view name) {
  if (name == "Left") return Key::left;
  if (name == "Right") return Key::right;
  if (name == "Up") return Key::up;
  if (name == "Down") return Key::down;
  if (name == "Backspace") return Key::backspace;
  if (name == "F11") return Key::f11;
  if (name == "Tab") return Key::tab;
  if (name == "Enter") return Key::enter;
  if (name == "Space") return Key::space;
  if (name == "Escape") return Key::escape;
  if (name == "Shift") return Key::shift;
  // Upper case only: "a" is no key name, although letter_key takes both cases.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return letter_key(name[0]);
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return digit_key(name[0] - '0');
  return std::nullopt;
}

Key letter_key(char letter) {
  const int offset = (letter >= 'a' && letter <= 'z') ? letter - 'a' : letter - 'A';
  // Relies on a to z standing together in Key: 'd' and 'D' both give offset 3. Nothing checks the
  // range, so the caller must pass a letter.
  return static_cast<Key>(static_cast<int>(Key::a) + offset);
}

Key digit_key(int digit) { return static_cast<Key>(static_cast<int>(Key::digit0) + digit); }

bool Input::any_key_pressed() const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].pressed && i != index(Key::shift)) return true;
  return false;
}

void Input::begin_frame() {
  for (auto& key : keys_) key.pressed = key.released = false;
  for (auto& touch : touches_) touch.pressed = touch.released = false;
  wheel_ = 0;
}

void Input::clear() {
  for (auto& key : keys_) {
    // Only held keys are marked, and an existing mark survives a second clear.
    if (key.held) key.ignored = true;
    key.held = key.pressed = key.released = false;
  }
  for (int i = 0; i < touch_points; ++i) {
    auto& touch = touches_[static_cast<std::size_t>(i)];
    if (touch.held) touch_ignored_[static_cast<std::size_t>(i)] = true;
    touch.held = touch.pressed = touch.released = false;
  }
  wheel_ = 0;
}

void Input::key_event(Key key, bool down, bool from_pad) {
  auto& state = keys_[index(key)];
  if (down) {
    // Leaves from_pad as the first press set it, even if a pad presses a key the keyboard already
    // holds.
    if (state.held) return;  // key repeat
    state.ignored = false;
    state.from_pad = from_pad;
    state.held = state.pressed = true;
  } else {
    if (state.ignored) {
      state.ignored = false;
      return;
    }
    if (!state.held) return;
    // The pressed edge stays set, so a press and release within one frame are both seen.
    state.held = false;
    state.released = true;
  }
}

void Input::touch_press(int index, double x, double y) {
  if (index < 0 || index >= touch_points) return;
  auto& touch = touches_[static_cast<std::size_t>(index)];
  touch_ignored_[static_cast<std::size_t>(index)] = false;
  // The position is taken even when the point is already held, so a repeated press acts as a move.
  touch.x = x;
  touch.y = y;
  if (touch.held) return;
  touch.held = touch.pressed = true;
}

void Input::touch_move(int index, double x, double y) {
  if (index < 0 || index >= touch_points) return;
  auto& touch = touches_[static_cast<std::size_t>(index)];
  // A point that is not held is tracked too.
  touch.x = x;
  touch.y = y;
}

void Input::touch_release(int index) {
  if (index < 0 || index >= touch_points) return;
  auto& touch = touches_[static_cast<std::size_t>(index)];
  if (touch_ignored_[static_cast<std::size_t>(index)]) {
    touch_ignored_[static_cast<std::size_t>(index)] = false;
    return;
  }
  if (!touch.held) return;
  touch.held = false;
  touch.released = true;
}

}  // namespace platform
