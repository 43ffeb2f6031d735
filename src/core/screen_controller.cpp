/*
 * Closes a screen's frame by scrolling and drawing the thumb, and writes the shared part of the
 * state dump.
 */
#include "core/screen_controller.h"

#include <nlohmann/json.hpp>

void screen_controller::finish_scrolling(platform::Color colour, double half_height, double half_width) {
  calc_scrolling(scroll);
  // Set just before the thumb is drawn, because `draw_scrollbar` uses whatever colour is current.
  if (platform::Gfx* graphics = platform::services().gfx) graphics->set_color(colour);
  draw_scrollbar(scroll, bar, half_height, half_width);
}

void screen_controller::dump_controls(nlohmann::json& out) const { out["controls"] = controls.to_json(); }

void screen_controller::dump_scrolling(nlohmann::json& out) const {
  out["originy"] = scroll.originy;
  out["scrollable"] = scroll.scrollable;
  out["scrolling"] = scroll.scrolling;
}
