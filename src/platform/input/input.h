#pragma once
// Input as the game sees it: the game's own key names and pointer states.
// Backends (the SDL event pump, the headless script) feed it; game code only
// asks. Edges (pressed, released) last for the frame in which they happened.
#include <array>
#include <optional>
#include <string_view>

namespace platform {

enum class Key : int {
  left, right, up, down, backspace, f11,
  tab, enter, space, escape, shift,  // shift: either Shift key
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  count
};

// "Left", "Right", "Up", "Down", "Backspace", "F11", "Tab", "Enter", "Space",
// "Escape", "Shift", "A" to "Z", "0" to "9".
std::optional<Key> key_from_name(std::string_view name);
Key letter_key(char letter);  // 'A'..'Z' or 'a'..'z'
Key digit_key(int digit);     // 0..9

struct TouchPoint {
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
  double x = 0, y = 0;    // view pixels; the last known position when not held
};

class Input {
 public:
  static constexpr int touch_points = 2;

  bool key_held(Key key) const { return keys_[index(key)].held; }
  bool key_pressed(Key key) const { return keys_[index(key)].pressed; }
  bool key_released(Key key) const { return keys_[index(key)].released; }
  // Whether the key's last press came from a game controller's button (the
  // pad's B arrives as Backspace, yet it is not a phone's back button).
  bool key_from_pad(Key key) const { return keys_[index(key)].from_pad; }
  // True when some key (Shift alone excepted) went down this frame.
  bool any_key_pressed() const;

  // The primary pointer: the left mouse button or the first touch.
  const TouchPoint& pointer() const { return touches_[0]; }
  bool pointer_held() const { return touches_[0].held; }
  bool pointer_pressed() const { return touches_[0].pressed; }
  bool pointer_released() const { return touches_[0].released; }
  double pointer_x() const { return touches_[0].x; }
  double pointer_y() const { return touches_[0].y; }
  // Touch point 0 is the primary pointer, 1 the second finger.
  const TouchPoint& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  // How far the mouse wheel (or a touchpad's two-finger scroll) turned this
  // frame, in wheel notches: above 0 away from the player (the page should
  // move down, showing what is above), fractions from a smooth touchpad.
  double wheel() const { return wheel_; }

  // Forgets all pending key and pointer states. A key or pointer that is
  // still physically down stays ignored until it comes up, so the release
  // that changed a view is not seen again by the next one.
  void clear();

  // The device's operating system: touch steering on Android.
  bool is_android() const { return android_; }
  void set_android(bool android) { android_ = android; }

  // Backend side.
  void begin_frame();  // drops the edges of the previous frame
  void key_event(Key key, bool down, bool from_pad = false);
  void touch_press(int index, double x, double y);
  void touch_move(int index, double x, double y);
  void touch_release(int index);
  void wheel_event(double notches) { wheel_ += notches; }

 private:
  struct KeyState {
    bool held = false, pressed = false, released = false, ignored = false, from_pad = false;
  };
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  std::array<KeyState, static_cast<std::size_t>(Key::count)> keys_{};
  std::array<TouchPoint, touch_points> touches_{};
  std::array<bool, touch_points> touch_ignored_{};
  double wheel_ = 0;
  bool android_ = false;
};

}  // namespace platform
