#pragma once
// What every screen controller (menu, camp, report, crash) shares: the
// controls drawn in the last frame, the drag scrolling of the view shown and
// the results of the last bar drawn; the start and end of a frame around
// the views; the part of the state dump that is alike on every screen; and
// the room's objects.
#include <nlohmann/json_fwd.hpp>

#include "core/control_notes.h"
#include "core/cursor.h"
#include "core/draw_bar.h"
#include "core/scrolling.h"
#include "platform/draw/gfx.h"
#include "platform/loop/instance.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

class screen_controller : public platform::Instance, public noted_screen {
 public:
  // Where each control of the last draw pass was hit-tested, by its label.
  control_notes controls;
  // `scrollable` is set by each view, every frame; a screen that never sets
  // it does not scroll.
  scroll_state scroll;
  bar_result bar;  // results of the last bar drawn

  const control_notes& screen_controls() const override { return controls; }
  scroll_state* screen_scroll() override { return scroll.scrollable == 1 ? &scroll : nullptr; }

 protected:
  // Before the views draw: no control noted yet.
  void begin_screen() { controls.clear(); }
  // After the views: the content follows a drag, and the thumb is drawn in
  // `colour`, `half_height` × 2 tall and `half_width` × 2 wide.
  void finish_scrolling(platform::Color colour, double half_height, double half_width);
  // "controls": {"name": [left, top, right, bottom], ...}
  void dump_controls(nlohmann::json& out) const;
  // "originy", "scrollable" and "scrolling".
  void dump_scrolling(nlohmann::json& out) const;
};

// The room's objects of a screen: the pointer, then the controller, which
// steps after it.
template <class Controller>
void start_screen_room(platform::Runtime& runtime) {
  runtime.instance_create<cursor>(0, 0);
  runtime.instance_create<Controller>(0, 0);
}

// The room's controller of this kind, or null in any other room.
template <class Controller>
Controller* find_screen_controller() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<Controller>() : nullptr;
}
