/*
 * Parses frame-stamped commands into events grouped by frame, and plays them back one frame at a
 * time. Shorthands such as tap, hold and key become a down event and an up event on a later frame.
 * apply_input, apply_pad, focus_change and outputs each look up the same frame and pass over the
 * kinds they do not handle. Pad events reach Input only through Gamepads::update, so apply_pad has
 * to run before that call for them to count on the same frame.
 */
#include "platform/input/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/files/decimal.h"

namespace platform {

namespace {

// Splits on any run of whitespace, so the carriage return of a Windows line ending disappears too.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  std::istringstream stream{std::string(line)};
  while (stream >> word) words.push_back(word);
  return words;
}

bool parse_integer(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole word must be used up: "12x" and "12.5" stop early and are refused, and a value too
  // large for 64 bits sets ec. Negative numbers pass, so callers check the range.
  return ec == std::errc() && ptr == end;
}

bool parse_number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto result = read_decimal(text.data(), end, out);
  // Infinity and NaN are refused here because range checks such as abs(y) > 100 would let NaN
  // through.
  return result.error == std::errc() && result.end == end && std::isfinite(out);
}

}  // namespace

// All or nothing: the first bad line drops every event read so far and returns an empty Script.
// With a null error the caller cannot tell that from an empty text, and on success error is left
// untouched.
Script Script::parse(std::string_view text, ScriptError* error) {
  Script script;
  int line_number = 0;
  std::size_t start = 0;
  // Holds line_number by reference, so the message names the line being read, counted from 1.
  auto fail = [&](const std::string& message) {
    if (error) *error = ScriptError{line_number, message};
    return Script{};
  };
  // start may equal the size, so empty text and the empty piece after a final newline each get one
  // pass. For "5 quit\n" the second pass starts at 7, finds no words and leaves the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (++line_number > lines_max) return fail("a script holds at most " + std::to_string(lines_max) + " lines");
    // Cuts at the first '#' wherever it stands, so a file name cannot contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = split_words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    std::int64_t frame = 0;
    // Lines need not be in frame order, since events are stored under their frame. The upper bound
    // also limits the sum of frame and frames below to twice frame_max.
    if (!parse_integer(words[0], frame) || frame < 0 || frame > frame_max)
      return fail("the frame must be a whole number from 0 to " + std::to_string(frame_max));
    if (words.size() < 2) return fail("a command must follow the frame");
    const std::string& command = words[1];
    // A copy of its own, so that touch2 and pad can erase their action word and then count only
    // what follows it.
    auto args = std::vector<std::string>(words.begin() + 2, words.end());
    auto need = [&](std::size_t count) { return args.size() == count; };
    // Reads two arguments without checking that they exist, so need has to come first in every
    // condition that uses it.
    auto point = [&](std::size_t at, double& x, double& y) {
      return parse_number(args[at], x) && parse_number(args[at + 1], y);
    };
    auto& at = script.events_;
    // Fresh for each line. push_back stores a copy, so the shorthands change kind and push the
    // same event again as its release.
    ScriptEvent event;
    if (command == "press" || command == "move") {
      if (!need(2) || !point(0, event.x, event.y)) return fail(command + " needs X Y");
      event.kind = command == "press" ? ScriptEvent::Kind::press : ScriptEvent::Kind::move;
      at[frame].push_back(event);
    } else if (command == "release") {
      if (!need(0)) return fail("release takes no arguments");
      event.kind = ScriptEvent::Kind::release;
      at[frame].push_back(event);
    } else if (command == "tap" || command == "hold") {
      // A tap is a hold of one frame: "10 tap 50 60" presses on 10 and releases on 11, while "10
      // hold 50 60 30" releases on 40.
      std::int64_t frames = 1;
      if (command == "tap" ? !need(2) : !need(3)) return fail(command + (command == "tap" ? " needs X Y" : " needs X Y N"));
      if (!point(0, event.x, event.y)) return fail(command + " needs X Y as numbers");
      if (command == "hold" && (!parse_integer(args[2], frames) || frames < 1 || frames > frame_max))
        return fail("hold needs N, a whole number of frames from 1 to " + std::to_string(frame_max));
      event.kind = ScriptEvent::Kind::press;
      at[frame].push_back(event);
      event.kind = ScriptEvent::Kind::release;
      at[frame + frames].push_back(event);
    } else if (command == "touch2") {
      if (args.empty()) return fail("touch2 needs press, move or release");
      // Copied, because the erase on the next line would change the string under a reference.
      const std::string action = args[0];
      args.erase(args.begin());
      // Index of the second finger in Input's touch points.
      event.touch = 1;
      if (action == "press" || action == "move") {
        if (!need(2) || !point(0, event.x, event.y)) return fail("touch2 " + action + " needs X Y");
        event.kind = action == "press" ? ScriptEvent::Kind::press : ScriptEvent::Kind::move;
      } else if (action == "release") {
        if (!need(0)) return fail("touch2 release takes no arguments");
        event.kind = ScriptEvent::Kind::release;
      } else {
        return fail("touch2 needs press, move or release");
      }
      at[frame].push_back(event);
    } else if (command == "key" || command == "keydown" || command == "keyup") {
      if (!need(1)) return fail(command + " needs a key name");
      const auto key = key_from_name(args[0]);
      if (!key) return fail("unknown key '" + args[0] + "'");
      event.key = *key;
      if (command == "keyup") {
        event.kind = ScriptEvent::Kind::key_up;
        at[frame].push_back(event);
      } else {
        event.kind = ScriptEvent::Kind::key_down;
        at[frame].push_back(event);
        // The release waits for the next frame, so the key counts as held for one whole frame. On
        // the same frame it would clear held before the game could ask.
        if (command == "key") {
          event.kind = ScriptEvent::Kind::key_up;
          at[frame + 1].push_back(event);
        }
      }
    } else if (command == "wheel") {
      // The notches travel in event.y, which apply_input hands to wheel_event. Exactly 100 either
      // way is still accepted.
      if (!need(1) || !parse_number(args[0], event.y) || std::abs(event.y) > 100)
        return fail("wheel needs N, notches from -100 to 100");
      event.kind = ScriptEvent::Kind::wheel;
      at[frame].push_back(event);
    } else if (command == "focus") {
      if (!need(1) || (args[0] != "lost" && args[0] != "gained")) return fail("focus needs lost or gained");
      event.kind = ScriptEvent::Kind::focus;
      event.focused = args[0] == "gained";
      at[frame].push_back(event);
    } else if (command == "pad") {
      if (args.empty()) return fail("pad needs connect, disconnect, stick, button, buttondown or buttonup");
      const std::string action = args[0];
      args.erase(args.begin());
      // Set by any pad command, even disconnect. Setting it before the action is checked does no
      // harm, as a failure returns a fresh Script.
      script.uses_pad_ = true;
      if (action == "connect" || action == "disconnect") {
        if (!need(0)) return fail("pad " + action + " takes no arguments");
        event.kind = action == "connect" ? ScriptEvent::Kind::pad_connect : ScriptEvent::Kind::pad_disconnect;
        at[frame].push_back(event);
      } else if (action == "stick") {
        if (!need(2) || !point(0, event.x, event.y) || std::abs(event.x) > 1 || std::abs(event.y) > 1)
          return fail("pad stick needs X Y from -1 to 1");
        event.kind = ScriptEvent::Kind::pad_stick;
        at[frame].push_back(event);
      } else if (action == "button" || action == "buttondown" || action == "buttonup") {
        if (!need(1)) return fail("pad " + action + " needs a button name");
        const auto button = pad_button_from_name(args[0]);
        if (!button) return fail("unknown pad button '" + args[0] + "'");
        event.button = *button;
        // After buttondown the button stays down until a buttonup or a disconnect.
        event.kind = action == "buttonup" ? ScriptEvent::Kind::pad_button_up : ScriptEvent::Kind::pad_button_down;
        at[frame].push_back(event);
        if (action == "button") {
          event.kind = ScriptEvent::Kind::pad_button_up;
          at[frame + 1].push_back(event);
        }
      } else {
        return fail("pad needs connect, disconnect, stick, button, buttondown or buttonup");
      }
    } else if (command == "shot" || command == "state") {
      // Words are split on whitespace, so the file name cannot contain spaces.
      if (!need(1)) return fail(command + " needs a file name");
      event.kind = command == "shot" ? ScriptEvent::Kind::shot : ScriptEvent::Kind::state;
      event.file = args[0];
      at[frame].push_back(event);
    } else if (command == "quit") {
      if (!need(0)) return fail("quit takes no arguments");
      event.kind = ScriptEvent::Kind::quit;
      at[frame].push_back(event);
    } else {
      return fail("unknown command '" + command + "'");
    }
    if (end == text.size()) break;
  }
  return script;
}

// Events of one frame run in the order their lines were parsed, including releases made by earlier
// lines. With "10 tap 5 5" followed by "11 press 8 8", frame 11 releases and then presses, so the
// point ends up held. With the lines swapped, the press finds the point still held and adds no
// edge, and the release then lifts it.
void Script::apply_input(std::int64_t frame, Input& input) const {
  const auto found = events_.find(frame);
  if (found == events_.end()) return;
  for (const auto& event : found->second) {
    switch (event.kind) {
      case ScriptEvent::Kind::press: input.touch_press(event.touch, event.x, event.y); break;
      case ScriptEvent::Kind::move: input.touch_move(event.touch, event.x, event.y); break;
      case ScriptEvent::Kind::release: input.touch_release(event.touch); break;
      case ScriptEvent::Kind::key_down: input.key_event(event.key, true); break;
      case ScriptEvent::Kind::key_up: input.key_event(event.key, false); break;
      case ScriptEvent::Kind::wheel: input.wheel_event(event.y); break;
      default: break;
    }
  }
}

// Button and stick events do nothing until a pad_connect has succeeded, since Gamepads ignores
// them without a virtual pad.
void Script::apply_pad(std::int64_t frame, Gamepads& pads) const {
  const auto found = events_.find(frame);
  if (found == events_.end()) return;
  for (const auto& event : found->second) {
    switch (event.kind) {
      case ScriptEvent::Kind::pad_connect: pads.connect_virtual(); break;
      case ScriptEvent::Kind::pad_disconnect: pads.disconnect_virtual(); break;
      case ScriptEvent::Kind::pad_button_down: pads.set_virtual_button(event.button, true); break;
      case ScriptEvent::Kind::pad_button_up: pads.set_virtual_button(event.button, false); break;
      case ScriptEvent::Kind::pad_stick: pads.set_virtual_stick(event.x, event.y); break;
      default: break;
    }
  }
}

// Empty when the frame has no focus event, which differs from false, focus lost. If there are
// several, the last one wins.
std::optional<bool> Script::focus_change(std::int64_t frame) const {
  std::optional<bool> focused;
  const auto found = events_.find(frame);
  if (found == events_.end()) return focused;
  for (const auto& event : found->second)
    if (event.kind == ScriptEvent::Kind::focus) focused = event.focused;
  return focused;
}

// The pointers lead into events_, so they hold only while this Script lives unchanged. Script
// order is kept, and a shot written after quit on the same frame is still listed.
std::vector<const ScriptEvent*> Script::outputs(std::int64_t frame) const {
  std::vector<const ScriptEvent*> result;
  const auto found = events_.find(frame);
  if (found == events_.end()) return result;
  for (const auto& event : found->second)
    if (event.kind == ScriptEvent::Kind::shot || event.kind == ScriptEvent::Kind::state ||
        event.kind == ScriptEvent::Kind::quit)
      result.push_back(&event);
  return result;
}

// Counts the releases that shorthands add: a script with only "10 tap 5 5" ends on 11. An empty
// script gives -1, below every valid frame.
std::int64_t Script::last_frame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

}  // namespace platform
