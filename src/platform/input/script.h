#pragma once
// Scripted input for headless runs: one command a line, `FRAME COMMAND ARGS`,
// where FRAME counts from program start (frame 0 is the first) and `#` starts
// a comment. Coordinates are view pixels.
//
//   press X Y | move X Y | release | tap X Y | hold X Y N
//   touch2 press X Y | touch2 move X Y | touch2 release
//   key NAME | keydown NAME | keyup NAME
//   wheel N   (wheel notches, above 0 away from the player)
//   focus lost | focus gained
//   pad connect | pad disconnect | pad stick X Y   (X, Y from -1 to 1)
//   pad button NAME | pad buttondown NAME | pad buttonup NAME
//   shot FILE.png | state FILE.json | quit
//
// The pad commands work a virtual game controller (no device needed), read
// through the same path as a real one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/gamepad.h"
#include "platform/input/input.h"

namespace platform {

struct ScriptEvent {
  enum class Kind {
    press, move, release, key_down, key_up, wheel, shot, state, quit,
    focus, pad_connect, pad_disconnect, pad_button_down, pad_button_up, pad_stick
  };
  Kind kind = Kind::press;
  int touch = 0;  // 0 the primary pointer, 1 the second touch
  double x = 0, y = 0;  // wheel: y holds the notches
  Key key = Key::left;
  PadButton button = PadButton::a;
  bool focused = true;  // focus: gained or lost
  std::string file;
};

struct ScriptError {
  int line = 0;  // 1-based
  std::string message;
};

class Script {
 public:
  // A year of play at 60 frames a second: no run reaches further, and frame
  // sums (a hold's release) stay far from overflowing.
  // No script is read past this many lines, however short they are.
  static constexpr int lines_max = 400000;
  static constexpr std::int64_t frame_max = std::int64_t{60} * 60 * 60 * 24 * 365;

  // Parses a whole script. On a malformed line `error` tells which and why,
  // and the script is empty.
  static Script parse(std::string_view text, ScriptError* error);

  // Feeds the input events of this frame, in script order. Compound
  // commands (tap, hold, key) were split into their events when parsed.
  void apply_input(std::int64_t frame, Input& input) const;
  // Works the virtual pad with this frame's pad commands.
  void apply_pad(std::int64_t frame, Gamepads& pads) const;
  // The focus this frame's commands leave the game with, if they change it.
  std::optional<bool> focus_change(std::int64_t frame) const;
  bool uses_pad() const { return uses_pad_; }
  // The output commands (shot, state, quit) of this frame, in script order.
  std::vector<const ScriptEvent*> outputs(std::int64_t frame) const;
  std::int64_t last_frame() const;
  bool empty() const { return events_.empty(); }

 private:
  std::map<std::int64_t, std::vector<ScriptEvent>> events_;
  bool uses_pad_ = false;
};

}  // namespace platform
