#pragma once
// The two kinds of on-screen control every screen builds in its draw pass,
// in the order it draws them, against the room's `cursor`:
// - a tap fires in the frame the primary pointer comes up over it (and, in a
//   view that scrolls, only when that pointer was not dragging the content);
// - a hold counts the frames the cursor stays on it and fires once the count
//   passes (or, for a few, reaches) its maximum, with a bar for the progress.
// A control that changes the view or the room then clears pending input, so
// the next view does not see the same release; a hold that fires always
// does, so the finger that held it taps nothing when it lifts.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/draw_bar.h"
#include "core/scrolling.h"
#include "platform/draw/geometry.h"

// The extent of a text as `draw_text_ext` lays it out with the current font
// and alignment: from its top-left point to that point plus its width and
// height. Without drawing it is the single point (x, y).
platform::Box text_box(double x, double y, std::string_view text, double separation = -1, double wrap_width = -1);

// A row across the whole room, `height` px tall from `top`.
platform::Box row_box(double top, double height);

// True in the frame the primary pointer is released while the cursor's box
// overlaps the rectangle. With a scroll state, also only while it is not
// scrolling.
bool tap_control(const platform::Box& rect, const scroll_state* scroll = nullptr);

// Forgets every pending key and pointer state; a key or finger still down is
// ignored until it comes up.
void clear_pending_input();

// How a hold compares its counter with its maximum.
enum class hold_fires {
  passing,   // counter > maximum: the usual rule, so a 45-frame hold fires in its 46th frame
  reaching,  // counter >= maximum
};

// What the counter does once the action has fired.
enum class hold_after {
  reset,  // back to 0, so holding on starts a new count
  keep,   // left as it is, for actions that leave the view anyway
};

struct hold_control {
  int counter = 0;  // frames held so far
  int maximum = 45;
  hold_fires comparison = hold_fires::passing;
  hold_after after_firing = hold_after::reset;
  bool fired_in_touch = false;  // the current touch already fired it: no hint on its release

  // Once per frame: the counter grows by 1 while the cursor overlaps the
  // rectangle and `condition` holds (no scroll drag, enough money, the touch
  // held down, as the screen's rule says), and drops to 0 otherwise. True in
  // the frame the action fires. A touch released on it before it fired shows
  // the cursor's "Hold to confirm" hint.
  bool update(const platform::Box& rect, bool condition = true);
  // For holds with a counting rule of their own: the caller has moved
  // `counter`; this applies the comparison and the after-firing rule.
  bool check();

  // The progress inside the control's own box: the box fills from its left
  // edge to counter / maximum of its width, over a back of the whole box.
  // Every screen shows a hold this way, so the player sees the same fill
  // wherever a press must be held.
  void draw_in(bar_result& bar, const platform::Box& control, double fill_alpha, double back_alpha,
               platform::Color fill_colour, platform::Color back_colour) const;
  // The progress bar: `draw_bar` with value = counter and total = maximum.
  void draw(bar_result& bar, double x, double y, double direction, double length, double fill_alpha,
            double back_alpha, platform::Color fill_colour, platform::Color back_colour, double thickness,
            double padding) const;
};

// A hold in the state dump: the frames it has been held.
void to_json(nlohmann::json& out, const hold_control& hold);
