#pragma once
// The controls of one drawn frame, by name, with the boxes they answer to.
// Screens note each control as they build it; the state dump lists them, so
// a script or a test finds "Play >" wherever the layout put it, and developer
// mode outlines them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/geometry.h"

class control_notes {
 public:
  struct note {
    std::string name;
    platform::Box box;
  };
  void clear() { notes_.clear(); }
  // Named by the text the player reads on the control, its first line when it
  // has several; a name already taken in this frame gets " (2)", " (3)"...
  void add(std::string name, const platform::Box& box);
  // The box of the named control in the last frame drawn, or null.
  const platform::Box* find(std::string_view name) const;
  // Every control of the frame, in the order drawn.
  const std::vector<note>& all() const { return notes_; }
  // In developer mode, the outline of every box.
  void outline() const;
  // {"name": [left, top, right, bottom], ...}
  nlohmann::json to_json() const;

 private:
  std::vector<note> notes_;
};
