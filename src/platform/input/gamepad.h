#pragma once
// Game controllers, through SDL's game controller API and hot-plugged: a pad
// works the moment it is connected, with no setting. Once a frame the state
// of every connected pad becomes the game's own keys, so game code never
// knows a pad from a keyboard: the d-pad and the left stick are the arrows,
// A is Enter, B is Backspace (Back) and Start is Escape (pause).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace platform {

enum class PadButton { a, b, start, up, down, left, right, count };

// "A", "B", "Start", "Up", "Down", "Left", "Right".
std::optional<PadButton> pad_button_from_name(std::string_view name);

// How far the stick must lean, as a fraction of its travel, to count as an
// arrow held: far enough that a resting stick's drift never steers.
inline constexpr double stick_threshold = 0.5;

// The keys a pad's state means, before they are merged with other pads.
struct PadKeys {
  bool left = false, right = false, up = false, down = false;
  bool enter = false, back = false, pause = false;
  bool operator==(const PadKeys&) const = default;
};
// Buttons by `PadButton`, stick as -1 (left, up) to 1 (right, down).
PadKeys pad_keys(const bool (&buttons)[static_cast<int>(PadButton::count)], double stick_x, double stick_y);

class Gamepads {
 public:
  // Starts SDL's game controller subsystem; null when it cannot start.
  // With `virtual_only` the real devices are left unread, so a headless run
  // repeats exactly whatever is plugged into the machine.
  static std::unique_ptr<Gamepads> open(bool virtual_only);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens pads that came, closes pads that went, and turns the keys their
  // state means into key events: a press when a key comes on, a release
  // when it goes off.
  void update(Input& input);
  int connected() const { return static_cast<int>(pads_.size()); }

  // A pad with no device behind it (SDL's virtual joystick), for headless
  // scripts and tests. It is found by the next `update`, like any pad.
  bool connect_virtual();
  void disconnect_virtual();
  void set_virtual_button(PadButton button, bool down);
  void set_virtual_stick(double x, double y);  // -1 to 1 each way

 private:
  Gamepads() = default;
  struct Pad {
    std::int32_t instance_id;
    _SDL_GameController* controller;
  };
  void find_pads();
  bool wanted(int device_index) const;

  bool virtual_only_ = false;
  std::vector<Pad> pads_;
  PadKeys held_{};
  _SDL_Joystick* virtual_ = nullptr;  // our handle on the virtual pad, to set its state
  std::int32_t virtual_id_ = -1;
};

}  // namespace platform
