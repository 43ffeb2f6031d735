#include "core/more_below.h"

#include <algorithm>
#include <iterator>

#include "core/control_notes.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/room.h"
#include "core/scrolling.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

// The lowest a fade ever starts: three fade heights above the bottom edge.
constexpr double lowest_fade_top = room_height - 3 * more_below::fade_height;
// Air kept between a shown item and the edges (or the next fade), px.
constexpr double item_air = 24;

}  // namespace

bool more_below::tapped(scroll_state& scroll) {
  if (top < 0) return false;
  if (!tap_control(platform::Box{0, top, static_cast<double>(room_width), static_cast<double>(room_height)},
                   &scroll))
    return false;
  // Up until the item's foot clears where the next fade could begin, unless
  // that would lift its head off the top.
  const double lift = std::min(cut_item.bottom - (lowest_fade_top - item_air), cut_item.top - item_air);
  scroll_content(scroll, -std::max(lift, 0.0));
  return true;
}

bool more_below::covers_pointer() const {
  return top >= 0 && cursor_overlaps({0, top, static_cast<double>(room_width), static_cast<double>(room_height)});
}

void more_below::draw(const std::vector<platform::Box>& items, platform::Color background,
                      control_notes& controls) {
  top = -1;
  const auto cut = std::find_if(items.begin(), items.end(), [](const platform::Box& item) {
    return item.bottom > room_height;
  });
  if (cut == items.end()) return;
  cut_item = *cut;
  // Just above the cut item, but never lower than leaves the fade and its
  // chevron in sight, for an item that starts below the edge; and never up
  // over the item before the cut one.
  const double above_bottom = cut == items.begin() ? 0 : std::prev(cut)->bottom;
  top = std::clamp(cut_item.top - fade_height, lowest_fade_top, room_height - 2 * fade_height);
  top = std::max(top, above_bottom);
  controls.add(more_below_text, {0, top, static_cast<double>(room_width), static_cast<double>(room_height)});
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  const platform::Color colour = graphics->color();
  const double alpha = graphics->alpha();
  constexpr int steps = 10;
  graphics->set_color(background);
  for (int step = 0; step < steps; ++step) {
    graphics->set_alpha((step + 1) / static_cast<double>(steps));
    graphics->draw_rectangle(0, top + step * fade_height / steps, room_width, top + (step + 1) * fade_height / steps,
                             false);
  }
  graphics->set_alpha(1);
  graphics->draw_rectangle(0, top + fade_height, room_width, room_height, false);
  graphics->set_color(platform::c_white);
  const double centre = room_width / 2.0, tip = room_height - 24;
  graphics->draw_line(centre - 28, tip - 22, centre, tip, 6);
  graphics->draw_line(centre, tip, centre + 28, tip - 22, 6);
  graphics->set_color(colour);
  graphics->set_alpha(alpha);
}
