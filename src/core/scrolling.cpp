/*
 * Moves a screen's content by touch or wheel and draws the thumb that shows how far it has gone.
 * `calc_scrolling` works out the limit from the frame's layout, applies the input and corrects
 * `scrollbar_boty` by the distance moved. `draw_scrollbar` then reads that corrected value, so it
 * has to come second.
 */
#include "core/scrolling.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/services.h"

namespace {

// The inner minimum keeps the lower bound at or below 0, since `std::clamp` needs its bounds in
// order.
void keep_in_bounds(scroll_state& scroll) {
  scroll.originy = std::clamp(scroll.originy, std::min(scroll.lowest_originy, 0.0), 0.0);
}

}  // namespace

void scroll_content(scroll_state& scroll, double distance) {
  scroll.originy += distance;
  keep_in_bounds(scroll);
}

void calc_scrolling(scroll_state& scroll) {
  // This frame's layout: the content ends at `scrollbar_boty` when laid out
  // from `originy`.
  const double laid_out_from = scroll.originy;
  // With the content ending at 1400 in a room 1000 tall, laid out from -100, this gives -100 +
  // 1000 - 1400 = -500: the content is 1500 tall, so 500 px of it can be scrolled away.
  if (scroll.scrollable == 1)
    scroll.lowest_originy = std::min(0.0, scroll.originy + room_height - scroll.scrollbar_boty);
  if (const platform::Input* input = platform::services().input) {
    const platform::TouchPoint& touch = input->touch(0);
    if (input->pointer_released()) scroll.scrolling = 0;
    if (touch.pressed) {
      scroll.startx = touch.x;
      scroll.starty = touch.y;
    }
    if (touch.held && scroll.scrollable == 1) {
      scroll.currentx = touch.x;
      scroll.currenty = touch.y;
      if (platform::point_distance(scroll.startx, scroll.starty, scroll.currentx, scroll.currenty) >
          scroll_step_distance) {
        // A press at y 500 moved straight to 540 is 40 px, over the 32 needed, so the content
        // moves 40 and the next step is measured from 540.
        scroll.originy += scroll.currenty - scroll.starty;
        scroll.startx = scroll.currentx;
        scroll.starty = scroll.currenty;
        scroll.scrolling = 1;
      }
    }
    if (scroll.scrollable == 1 && input->wheel() != 0) scroll.originy += input->wheel() * wheel_step_distance;
  }
  if (scroll.scrollable == 1)
    keep_in_bounds(scroll);
  else if (scroll.originy > 0)
    scroll.originy = 0;
  // The thumb below goes by where the content now ends.
  scroll.scrollbar_boty += scroll.originy - laid_out_from;
}

void draw_scrollbar(scroll_state& scroll, bar_result& bar, double half_height, double half_width) {
  // This changes the caller's state, so a second call without a new layout would subtract the room
  // height twice.
  scroll.scrollbar_boty -= room_height;
  // The content's height minus the room height, whatever the scroll.
  const double range = std::abs(scroll.originy) + scroll.scrollbar_boty;
  // The invisible track down the right edge; its fill end is the thumb centre.
  draw_bar(bar, room_width, 0, 270, room_height, std::abs(scroll.originy), range, 0, 0, platform::c_white,
           platform::c_white, 1, 1);
  bar.filly = std::min(bar.filly, static_cast<double>(room_height));
  const double thumb_y = bar.filly;

  // Leaving only here means `bar` is refreshed even for a view that does not scroll.
  if (scroll.scrollable != 1) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  if (global.dev_mode == 1) {
    gfx->draw_line(room_width - half_width, thumb_y, room_width - half_width - room_width, thumb_y);
    gfx->draw_line(room_width - half_width, scroll.scrollbar_boty, 0, scroll.scrollbar_boty);
  }
  gfx->draw_rectangle(room_width - 2 * half_width, thumb_y - half_height, room_width, thumb_y + half_height, false);
}
