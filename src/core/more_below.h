#pragma once
// "More below": the foot of a page that goes on past the bottom edge. From
// just above the first item the edge would cut, the page fades into its
// background and a chevron points down, so nothing stands there cut in half
// and a new player sees there is more to scroll to. A tap on the fade
// brings that item up into view, whole, and never past the page's end. Gone
// once the item is in view.
#include <vector>

#include "platform/draw/geometry.h"

struct scroll_state;
class control_notes;

inline constexpr const char* more_below_text = "More below";

struct more_below {
  static constexpr double fade_height = 40;  // px of fade above the cut item

  double top = -1;          // the fade's top in the last frame drawn; below 0 when not shown
  platform::Box cut_item{};  // the item it stood over then

  // Before the page is laid out: true when this frame's release taps the
  // fade; the page has then moved to show the cut item.
  bool tapped(scroll_state& scroll);
  // After it: over the first of `items` (in page order) that the bottom edge
  // cuts, the fade in the page's background colour, noted as "More below".
  void draw(const std::vector<platform::Box>& items, platform::Color background, control_notes& controls);
  // Whether the pointer is on the fade as last drawn: what the fade hides
  // takes no touch there.
  bool covers_pointer() const;
};
