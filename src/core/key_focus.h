#pragma once
// Keyboard and gamepad focus over the controls a screen noted: Tab and
// Shift+Tab, or the Up and Down arrows (a pad's d-pad and stick), move a
// ring from control to control in reading order; Enter or Space (a pad's A)
// puts a finger on the focused control for as long as the key is held, so a
// tap fires on release and a hold-to-confirm bar fills while held, exactly as
// under a finger. The ring shows from the first focus key and hides at the
// next real touch; the first key only shows it, so nothing fires unseen.
//
// The room's cursor owns one and runs it first in its step, on the controls
// of the frame before; the ring is drawn over the frame.
#include <string>
#include <vector>

#include "core/control_notes.h"
#include "platform/draw/geometry.h"

class noted_screen;

// The notes in reading order: rows from the top (boxes that share most of
// their height are one row), each row from the left.
std::vector<control_notes::note> reading_order(const std::vector<control_notes::note>& notes);

// The first screen controller of the room, or null.
noted_screen* current_screen();

// Whether the ring is wanted: a focus key was used since the last real
// touch. Kept across rooms, so a player on the keyboard keeps the ring.
bool focus_ring_wanted();
void set_focus_ring_wanted(bool wanted);

class key_focus {
 public:
  // Runs before the cursor follows the pointer.
  void step();
  void draw();

  // The focused control's name; empty while nothing is focused.
  const std::string& focused() const { return name_; }
  bool holding() const { return holding_; }
  // The focused control's box in the frame drawn last, if it is there.
  const platform::Box* focused_box() const;

 private:
  void move_to(const std::vector<control_notes::note>& order, int index);

  std::string name_;
  std::string view_;       // the screen's view when the control was focused
  std::string step_view_;  // the view when this frame began
  bool notes_fresh_ = true;  // the last frame's notes are all of one view
  int index_ = 0;         // its place in reading order, for when its name goes
  bool holding_ = false;  // Enter or Space holds the pointer down on it
};
