/*
 * Merges the buttons and left stick of every open SDL controller into one PadKeys per update, and
 * sends only the differences from the previous update to Input as key events. The path runs from
 * find_pads, which keeps pads_ in step with SDL's device list, through keys_of for each pad, to
 * the comparison with held_. The virtual joystick takes the same path once attached, because SDL
 * lists it among its devices. State set on it therefore reaches Input only at the next update.
 */
#include "platform/input/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

std::optional<PadButton> pad_button_from_name(std::string_view name) {
  if (name == "A") return PadButton::a;
  if (name == "B") return PadButton::b;
  if (name == "Start") return PadButton::start;
  if (name == "Up") return PadButton::up;
  if (name == "Down") return PadButton::down;
  if (name == "Left") return PadButton::left;
  if (name == "Right") return PadButton::right;
  return std::nullopt;
}

// Opposite arrows can both come out true, for example d-pad left with the stick at 0.8; nothing
// here cancels them. The threshold itself counts as leaning.
PadKeys pad_keys(const bool (&buttons)[static_cast<int>(PadButton::count)], double stick_x, double stick_y) {
  const auto on = [&](PadButton button) { return buttons[static_cast<int>(button)]; };
  PadKeys keys;
  keys.left = on(PadButton::left) || stick_x <= -stick_threshold;
  keys.right = on(PadButton::right) || stick_x >= stick_threshold;
  keys.up = on(PadButton::up) || stick_y <= -stick_threshold;
  keys.down = on(PadButton::down) || stick_y >= stick_threshold;
  keys.enter = on(PadButton::a);
  keys.back = on(PadButton::b);
  keys.pause = on(PadButton::start);
  return keys;
}

namespace {

SDL_GameControllerButton sdl_button(PadButton button) {
  switch (button) {
    case PadButton::a: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::b: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadButton::count: break;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor and both ends reach exactly
// 1. For example, -16384 gives -0.5 and counts as left, while 16383 gives just under 0.5 and does
// not count as right.
double axis_fraction(Sint16 value) { return value < 0 ? value / 32768.0 : value / 32767.0; }

PadKeys keys_of(SDL_GameController* controller) {
  bool buttons[static_cast<int>(PadButton::count)] = {};
  for (int b = 0; b < static_cast<int>(PadButton::count); ++b)
    buttons[b] = SDL_GameControllerGetButton(controller, sdl_button(static_cast<PadButton>(b))) != 0;
  return pad_keys(buttons, axis_fraction(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                  axis_fraction(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)));
}

}  // namespace

// SDL counts subsystem starts, so the destructor's quit pairs with this one; on failure no object
// exists and nothing is quit.
std::unique_ptr<Gamepads> Gamepads::open(bool virtual_only) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  std::unique_ptr<Gamepads> pads(new Gamepads());
  pads->virtual_only_ = virtual_only;
  return pads;
}

// Controllers and the virtual joystick are let go while the subsystem still runs, since their
// handles mean nothing after it quits.
Gamepads::~Gamepads() {
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  disconnect_virtual();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::wanted(int device_index) const {
  if (!SDL_IsGameController(device_index)) return false;
  // A device index is only a place in SDL's current list and can shift as devices come and go, so
  // pads are recognised by instance id.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // While no virtual pad is attached virtual_id_ is -1, which no listed device has, so every
  // device is refused.
  if (virtual_only_ && id != virtual_id_) return false;
  return std::none_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.instance_id == id; });
}

void Gamepads::find_pads() {
  // The predicate runs once per pad, so each lost controller is closed exactly once, just before
  // its entry goes.
  std::erase_if(pads_, [](const Pad& pad) {
    if (SDL_GameControllerGetAttached(pad.controller)) return false;
    SDL_GameControllerClose(pad.controller);
    return true;
  });
  const int devices = SDL_NumJoysticks();
  for (int i = 0; i < devices; ++i) {
    if (!wanted(i)) continue;
    // A device that fails to open stays out of pads_, so the next update tries it again.
    if (SDL_GameController* controller = SDL_GameControllerOpen(i))
      pads_.push_back(Pad{SDL_JoystickGetDeviceInstanceID(i), controller});
  }
}

void Gamepads::update(Input& input) {
  // Reads every device and notices the ones plugged in or out.
  SDL_GameControllerUpdate();
  // A headless run has no event reader: the pads' events would only pile up.
  if (virtual_only_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  find_pads();
  // Starts with no key held, so a pad that was unplugged adds nothing and its keys are released
  // below. If two pads hold left and one lets go, left stays on until the second does too.
  PadKeys now;
  for (const Pad& pad : pads_) {
    const PadKeys one = keys_of(pad.controller);
    now.left |= one.left;
    now.right |= one.right;
    now.up |= one.up;
    now.down |= one.down;
    now.enter |= one.enter;
    now.back |= one.back;
    now.pause |= one.pause;
  }
  // Compares with held_, not with Input's own state. A pad key held through Input::clear is
  // therefore not pressed anew, and its later release still arrives to end the ignoring.
  const auto follow = [&](bool was, bool is, Key key) {
    if (was != is) input.key_event(key, is, true);
  };
  follow(held_.left, now.left, Key::left);
  follow(held_.right, now.right, Key::right);
  follow(held_.up, now.up, Key::up);
  follow(held_.down, now.down, Key::down);
  follow(held_.enter, now.enter, Key::enter);
  follow(held_.back, now.back, Key::backspace);
  follow(held_.pause, now.pause, Key::escape);
  held_ = now;
}

bool Gamepads::connect_virtual() {
  if (virtual_) return true;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) return false;
  virtual_ = SDL_JoystickOpen(index);
  if (!virtual_) {
    // Without a handle the device could not be driven or found again by disconnect_virtual, so it
    // is taken back out.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  virtual_id_ = SDL_JoystickInstanceID(virtual_);
  return true;
}

// Only the handle used to set state is closed here. An entry in pads_ for the same device stays
// until find_pads sees it detached.
void Gamepads::disconnect_virtual() {
  if (!virtual_) return;
  // Detached by its device index, found by its instance id.
  int index = -1;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == virtual_id_) index = i;
  SDL_JoystickClose(virtual_);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  virtual_ = nullptr;
  virtual_id_ = -1;
}

void Gamepads::set_virtual_button(PadButton button, bool down) {
  if (virtual_) SDL_JoystickSetVirtualButton(virtual_, sdl_button(button), down ? 1 : 0);
}

void Gamepads::set_virtual_stick(double x, double y) {
  if (!virtual_) return;
  const auto value = [](double fraction) {
    // Clamping first keeps the product within Sint16. A fraction of 0.5 gives 16383.5, rounded
    // away from zero to 16384, which reads back just above 0.5, and -0.5 reads back as exactly
    // -0.5, so both still meet stick_threshold.
    return static_cast<Sint16>(std::lround(std::clamp(fraction, -1.0, 1.0) * 32767));
  };
  SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_LEFTX, value(x));
  SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_LEFTY, value(y));
}

}  // namespace platform
