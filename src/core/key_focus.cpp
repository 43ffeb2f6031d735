#include "core/key_focus.h"

#include <algorithm>

#include "core/room.h"
#include "core/scrolling.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

bool ring_wanted = false;

// How far from the edge a control scrolled into view comes to rest, px.
constexpr double scroll_margin = 160;

// The ring: a bright band between two dark ones, so it reads on the
// snow-white screens and the dark ones alike. It stands outside the control's
// box with some air between, so it never covers the text it frames.
constexpr double ring_dark_outer = 3, ring_bright = 5, ring_dark_inner = 2;
constexpr double ring_width = ring_dark_outer + ring_bright + ring_dark_inner;
constexpr double ring_air = 6;  // px between the control and the ring
constexpr platform::Color ring_dark = platform::Color::hex(0x101418);
constexpr platform::Color ring_light = platform::Color::hex(0xFFD21F);

platform::Point centre(const platform::Box& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

// A band `width` px wide, `inset` px inside the box's edges.
void band(platform::Gfx& gfx, platform::Box box, double inset, double width, platform::Color colour) {
  box.left += inset;
  box.top += inset;
  box.right -= inset;
  box.bottom -= inset;
  if (box.right - box.left < 2 * width || box.bottom - box.top < 2 * width) return;
  gfx.set_color(colour);
  gfx.draw_rectangle(box.left, box.top, box.right, box.top + width, false);
  gfx.draw_rectangle(box.left, box.bottom - width, box.right, box.bottom, false);
  gfx.draw_rectangle(box.left, box.top + width, box.left + width, box.bottom - width, false);
  gfx.draw_rectangle(box.right - width, box.top + width, box.right, box.bottom - width, false);
}

}  // namespace

bool focus_ring_wanted() { return ring_wanted; }
void set_focus_ring_wanted(bool wanted) { ring_wanted = wanted; }

std::vector<control_notes::note> reading_order(const std::vector<control_notes::note>& notes) {
  std::vector<control_notes::note> sorted = notes;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.box.top + a.box.bottom < b.box.top + b.box.bottom;
  });
  // Rows: a box belongs to the row of the box before it when they share more
  // than half of the lower one's height.
  std::size_t row_start = 0;
  for (std::size_t i = 1; i <= sorted.size(); ++i) {
    bool same_row = false;
    if (i < sorted.size()) {
      const platform::Box& above = sorted[i - 1].box;
      const platform::Box& here = sorted[i].box;
      const double shared = std::min(above.bottom, here.bottom) - std::max(above.top, here.top);
      same_row = shared > std::min(above.height(), here.height()) / 2;
    }
    if (same_row) continue;
    std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(row_start),
                     sorted.begin() + static_cast<std::ptrdiff_t>(i),
                     [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    row_start = i;
  }
  return sorted;
}

noted_screen* current_screen() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<noted_screen>() : nullptr;
}

const platform::Box* key_focus::focused_box() const {
  const noted_screen* screen = current_screen();
  if (!screen || name_.empty()) return nullptr;
  return screen->screen_controls().find(name_);
}

void key_focus::move_to(const std::vector<control_notes::note>& order, int index) {
  index_ = std::clamp(index, 0, static_cast<int>(order.size()) - 1);
  const control_notes::note& chosen = order[static_cast<std::size_t>(index_)];
  name_ = chosen.name;
  noted_screen* screen = current_screen();
  view_ = screen ? screen->screen_view() : std::string();
  // A control scrolled out of sight comes into view.
  scroll_state* scroll = screen ? screen->screen_scroll() : nullptr;
  if (!scroll) return;
  if (chosen.box.bottom > room_height)
    scroll_content(*scroll, -(chosen.box.bottom - room_height + scroll_margin));
  else if (chosen.box.top < 0)
    scroll_content(*scroll, -chosen.box.top + scroll_margin);
}

void key_focus::step() {
  platform::Input* input = platform::services().input;
  if (!input) return;
  if (holding_) {
    // The finger stays on the control while Enter or Space is down, and
    // follows it if it moves; it lifts with the key.
    const platform::Box* box = focused_box();
    if (box && (input->key_held(platform::Key::enter) || input->key_held(platform::Key::space))) {
      const platform::Point at = centre(*box);
      input->touch_move(0, at.x, at.y);
      return;
    }
    holding_ = false;
    input->touch_release(0);
    return;
  }
  // Every press that reaches here is a real finger or mouse.
  if (input->pointer_pressed()) {
    set_focus_ring_wanted(false);
    return;
  }
  noted_screen* screen = current_screen();
  if (!screen) return;
  const std::string view = screen->screen_view();
  // A view that changed in the middle of the last frame's draw left notes
  // partly of the view before: wait for a frame drawn whole.
  const bool fresh = notes_fresh_;
  step_view_ = view;
  if (!fresh) return;
  const std::vector<control_notes::note> order = reading_order(screen->screen_controls().notes());
  if (order.empty()) return;
  // A new view starts at its top.
  if (view_ != view) {
    view_ = view;
    name_.clear();
  }
  // Where the focus is now: the same control by name, or, when its name has
  // gone, the one in its place.
  int current = -1;
  if (!name_.empty()) {
    current = std::clamp(index_, 0, static_cast<int>(order.size()) - 1);
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i].name == name_) current = static_cast<int>(i);
  }

  using platform::Key;
  const bool tab = input->key_pressed(Key::tab);
  const bool shift = input->key_held(Key::shift);
  const bool arrows = screen->arrows_move_focus();
  int step_by = 0;
  if ((tab && !shift) || (arrows && input->key_pressed(Key::down))) step_by = 1;
  if ((tab && shift) || (arrows && input->key_pressed(Key::up))) step_by = -1;
  const bool enter = input->key_pressed(Key::enter) && !screen->takes_enter();
  const bool activate = enter || input->key_pressed(Key::space);

  if (current < 0) {
    // A new view: the ring, if wanted, starts on its first control that
    // costs nothing (a delivery, the repair kit line, Back), never on one
    // that spends; a focus key shows it there.
    // Where every control spends, the ring waits for a focus key.
    const bool key = step_by != 0 || activate;
    if (!focus_ring_wanted() && !key) return;
    const auto safe = std::find_if(order.begin(), order.end(), [](const control_notes::note& entry) {
      return entry.cost == control_cost::free;
    });
    if (safe == order.end() && !key) return;
    set_focus_ring_wanted(true);
    move_to(order, safe == order.end() ? 0 : static_cast<int>(safe - order.begin()));
    return;
  }
  // The ring stays on what is there: a control that went hands it on.
  if (focus_ring_wanted() && order[static_cast<std::size_t>(current)].name != name_) move_to(order, current);
  if (step_by == 0 && !activate) return;
  if (!focus_ring_wanted()) {
    set_focus_ring_wanted(true);
    move_to(order, current);
    return;
  }
  if (step_by != 0) {
    const int count = static_cast<int>(order.size());
    move_to(order, (current + step_by + count) % count);
    return;
  }
  move_to(order, current);
  const platform::Point at = centre(order[static_cast<std::size_t>(current)].box);
  input->touch_press(0, at.x, at.y);
  holding_ = true;
}

void key_focus::draw() {
  const noted_screen* screen = current_screen();
  notes_fresh_ = !screen || screen->screen_view() == step_view_;
  if (!focus_ring_wanted()) return;
  platform::Gfx* gfx = platform::services().gfx;
  const platform::Box* box = focused_box();
  if (!gfx || !box) return;
  // Kept on the screen where a row reaches to its edges.
  const double reach = ring_air + ring_width;
  const platform::Box shown{std::max(box->left - reach, 0.0), std::max(box->top - reach, 0.0),
                            std::min(box->right + reach, static_cast<double>(room_width)),
                            std::min(box->bottom + reach, static_cast<double>(room_height))};
  const platform::Color colour = gfx->color();
  const double alpha = gfx->alpha();
  gfx->set_alpha(1);
  band(*gfx, shown, 0, ring_dark_outer, ring_dark);
  band(*gfx, shown, ring_dark_outer, ring_bright, ring_light);
  band(*gfx, shown, ring_dark_outer + ring_bright, ring_dark_inner, ring_dark);
  gfx->set_color(colour);
  gfx->set_alpha(alpha);
}
