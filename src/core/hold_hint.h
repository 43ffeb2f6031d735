#pragma once
// "Hold to confirm": the short label a hold-to-confirm control shows when a
// touch on it ends before it fires, so a player who tapped it learns that it
// must be held. The room's cursor keeps it (it goes with the room) and draws
// it over everything for about a second, fading at the end.
#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"

inline constexpr const char* hold_hint_text = "Hold to confirm";

struct hold_hint {
  static constexpr int shown_frames = 60;
  static constexpr int fade_frames = 15;

  platform::Box at{};  // the control it speaks for
  int frames = 0;      // left to show; 0 hidden

  void show(const platform::Box& control) {
    at = control;
    frames = shown_frames;
  }
  void step() {
    if (frames > 0) --frames;
  }
  void draw() const;
  // Where the label stands, inside the room: beside the control when there
  // is room, else over the control's own row when it is tall enough, so it
  // never covers what stands just above or below (a count, a total); a thin
  // row gets it above (under it near the top edge).
  platform::Box label_box() const;
  void dump(nlohmann::json& out) const;
};

// Shows the room cursor's hint at the control; nothing without a cursor.
void show_hold_hint(const platform::Box& control);
