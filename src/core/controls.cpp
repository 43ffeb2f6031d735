#include "core/controls.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/cursor.h"
#include "core/hold_hint.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/services.h"

platform::Box text_box(double x, double y, std::string_view text, double separation, double wrap_width) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return platform::Box{x, y, x, y};
  const double width = gfx->text_width(text, separation, wrap_width);
  const double height = gfx->text_height(text, separation, wrap_width);
  double left = x, top = y;
  // The anchor is the middle or the far edge depending on alignment: centred text 100 wide at x =
  // 200 spans 150 to 250, and right-aligned it spans 100 to 200.
  if (gfx->halign() == platform::HAlign::center) left -= width / 2;
  if (gfx->halign() == platform::HAlign::right) left -= width;
  if (gfx->valign() == platform::VAlign::middle) top -= height / 2;
  if (gfx->valign() == platform::VAlign::bottom) top -= height;
  return platform::Box{left, top, left + width, top + height};
}

platform::Box row_box(double top, double height) { return platform::Box{0, top, room_width, top + height}; }

bool tap_control(const platform::Box& rect, const scroll_state* scroll) {
  const platform::Input* input = platform::services().input;
  if (!input || !input->pointer_released()) return false;
  // The release that ends a scroll drag must not also press whatever lies under the pointer.
  if (scroll && scroll->scrolling != 0) return false;
  return cursor_overlaps(rect);
}

void clear_pending_input() {
  if (platform::Input* input = platform::services().input) input->clear();
}

bool hold_control::update(const platform::Box& rect, bool condition) {
  const bool on_it = condition && cursor_overlaps(rect);
  if (on_it)
    ++counter;
  else
    counter = 0;
  const bool fired = check();
  // A touch that ends here before the hold fired was most likely meant as a
  // tap: say how the control works.
  const platform::Input* input = platform::services().input;
  // Cleared on a new press before a firing is recorded, so a hold that fires in its very first
  // frame still counts for this touch.
  if (input && input->pointer_pressed()) fired_in_touch = false;
  if (fired) fired_in_touch = true;
  // After a reset the counter alone can't tell a finished hold from a short tap, so the flag
  // decides.
  if (on_it && !fired_in_touch && input && input->pointer_released()) show_hold_hint(rect);
  return fired;
}

bool hold_control::check() {
  const bool fires = comparison == hold_fires::passing ? counter > maximum : counter >= maximum;
  if (fires && after_firing == hold_after::reset) counter = 0;
  // What fired has changed the view (an offer gone, a card closed, a room
  // left): the finger still down must not tap what slides under it.
  if (fires) clear_pending_input();
  return fires;
}

void hold_control::draw(bar_result& bar, double x, double y, double direction, double length, double fill_alpha,
                        double back_alpha, platform::Color fill_colour, platform::Color back_colour,
                        double thickness, double padding) const {
  draw_bar(bar, x, y, direction, length, counter, maximum, fill_alpha, back_alpha, fill_colour, back_colour,
           thickness, padding);
}

void hold_control::draw_in(bar_result& bar, const platform::Box& control, double fill_alpha, double back_alpha,
                           platform::Color fill_colour, platform::Color back_colour) const {
  // Never past the box's right edge, even in the frame a hold that keeps its
  // count fires.
  const int shown = std::min(counter, maximum);
  draw_bar(bar, control.left, (control.top + control.bottom) / 2, 0, control.width(), shown, maximum, fill_alpha,
           back_alpha, fill_colour, back_colour, control.height(), 0);
}

void to_json(nlohmann::json& out, const hold_control& hold) { out = hold.counter; }
