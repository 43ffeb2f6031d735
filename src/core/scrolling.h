#pragma once
// Drag scrolling of a screen's content and its scroll thumb. The screen
// controller owns a `scroll_state`, lays its content out from `originy`,
// tests its controls, and then calls `calc_scrolling` once per frame: in the
// release frame that ends a drag the controls still see `scrolling` at 1 and
// do not fire, and the flag clears afterwards in that same frame. The mouse
// wheel scrolls a scrollable view too, and nothing scrolls past the
// content's end.
//
// The content moves in steps: nothing happens until the pointer is more than
// 32 px from the anchor, then the whole vertical part of that move is applied
// at once and the anchor jumps to the pointer.
#include "core/draw_bar.h"

struct scroll_state {
  int scrollable = 0;  // 1 if the view shown may be dragged; the screen sets it every frame
  int scrolling = 0;   // 1 from the first scroll step of a drag until the pointer comes up
  // px the content is shifted; after an update never above 0, nor below
  // `lowest_originy`
  double originy = 0;
  double startx = 0, starty = 0;      // drag anchor: the press point, then the point of each step
  double currentx = 0, currenty = 0;  // pointer during the drag
  // Screen y of the bottom of the content (so it already includes `originy`);
  // the screen sets it every frame after its layout. `draw_scrollbar` lowers
  // it by the room height.
  double scrollbar_boty = 0;
  // The lowest `originy` the content allows: its end at the room's bottom
  // edge, or 0 for content no taller than the room. Found from each frame's
  // layout, so a page never scrolls past its end into blank screen.
  double lowest_originy = 0;
};

// Moves the content by `distance` px (below 0: up, showing what is further
// down), kept between its end and its top as the last layout found them.
// For the wheel, the focus and anything else that scrolls a page.
void scroll_content(scroll_state& scroll, double distance);

// Distance the pointer must move from the anchor before the content follows, px.
inline constexpr double scroll_step_distance = 32;
// How far one notch of the mouse wheel moves the content, px.
inline constexpr double wheel_step_distance = 96;

void calc_scrolling(scroll_state& scroll);

// The thumb at the right edge, `half_width` × 2 wide and `half_height` × 2
// tall, in the current drawing colour, placed by how far the content is
// scrolled; `bar` holds the invisible track's results afterwards (`endy` the
// room height, `filly` the thumb centre). Drawn only while the view is
// scrollable, with guide lines in developer mode.
void draw_scrollbar(scroll_state& scroll, bar_result& bar, double half_height, double half_width);
