#pragma once
// The controls of one drawn frame, by name, with the boxes they answer to.
// Screens note each control as they build it; the state dump lists them, so
// a script or a test finds "Play >" wherever the layout put it, keyboard
// focus and gamepads walk them, and developer mode outlines them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"

struct scroll_state;

// What a control does to the player's goods: a ring that comes to a screen
// never starts on one that spends money or sells.
enum class control_cost { free, spends };

class control_notes {
 public:
  struct note {
    std::string name;
    platform::Box box;
    control_cost cost = control_cost::free;
  };
  void clear() { notes_.clear(); }
  // Named by the text the player reads on the control, its first line when it
  // has several; a name already taken in this frame gets " (2)", " (3)"...
  void add(std::string name, const platform::Box& box, control_cost cost = control_cost::free);
  // The box of the named control in the last frame drawn, or null.
  const platform::Box* find(std::string_view name) const;
  // In the order they were noted.
  const std::vector<note>& notes() const { return notes_; }
  // In developer mode, the outline of every box.
  void outline() const;
  // {"name": [left, top, right, bottom], ...}
  nlohmann::json to_json() const;

 private:
  std::vector<note> notes_;
};

// A screen controller (menu, camp, report, crash) as keyboard focus and
// gamepads see it: the controls it drew, and how it scrolls.
class noted_screen {
 public:
  virtual ~noted_screen() = default;
  virtual const control_notes& screen_controls() const = 0;
  // The screen's scrolling, so the focus can bring a control into view;
  // null for a screen that does not scroll.
  virtual scroll_state* screen_scroll() { return nullptr; }
  // False while the arrows mean something else on the screen shown (the
  // walker of the explorable camp); Tab still moves the focus.
  virtual bool arrows_move_focus() const { return true; }
  // True while Enter means something else on the screen shown (a code typed
  // on the store's keypad is submitted with it); Space still presses.
  virtual bool takes_enter() const { return false; }
  // The view shown; the focus starts again at the top when it changes.
  virtual std::string screen_view() const { return {}; }
};
