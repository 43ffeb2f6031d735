// Drag scrolling driven through real frames, and the scroll thumb.
#include <gtest/gtest.h>

#include <vector>

#include "core/controls.h"
#include "core/scrolling.h"
#include "helpers_support.h"

namespace {

using helpers_support::scoped_room;

// A screen with one control near the middle: it tests the control first and
// updates the scroll state afterwards, as every scrolling screen does.
class CoreHelpersScrolling : public ::testing::Test {
 protected:
  CoreHelpersScrolling() {
    room.controller->on_draw = [this] {
      scroll.scrollable = scrollable;
      if (tap_control(platform::Box{300, 700, 500, 900}, &scroll)) ++taps;
      // Content far taller than the room, laid out from the offset.
      scroll.scrollbar_boty = scroll.originy + content_height;
      calc_scrolling(scroll);
    };
  }

  // Presses at (400, 800), then moves by each offset in turn, one frame per
  // move; the content offset after every move.
  std::vector<double> drag(const std::vector<platform::Point>& moves) {
    room.press(400, 800);
    room.frame();
    std::vector<double> offsets;
    for (const auto& p : moves) {
      room.move(p.x, p.y);
      room.frame();
      offsets.push_back(scroll.originy);
    }
    return offsets;
  }

  helpers_support::scoped_state state;
  scoped_room room;
  scroll_state scroll;
  int scrollable = 1;
  double content_height = 20000;
  int taps = 0;
};

TEST_F(CoreHelpersScrolling, TwentyPixelsChangeNothingNorDoesExactlyThirtyTwo) {
  EXPECT_EQ(drag({{400, 790}, {400, 780}, {400, 768}}), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(scroll.scrolling, 0);
}

TEST_F(CoreHelpersScrolling, FortyPixelsUpAtOnceMoveTheContentFortyAtOnce) {
  EXPECT_EQ(drag({{400, 760}}), (std::vector<double>{-40}));
  EXPECT_EQ(scroll.scrolling, 1);
  EXPECT_DOUBLE_EQ(scroll.starty, 760);  // the anchor followed
}

TEST_F(CoreHelpersScrolling, FivePixelsAFrameJumpThirtyFiveEverySeventhFrame) {
  std::vector<platform::Point> moves;
  for (int i = 1; i <= 21; ++i) moves.push_back({400, 800.0 - 5 * i});
  const std::vector<double> offsets = drag(moves);
  for (int frame = 1; frame <= 21; ++frame) {
    const double expected = -35.0 * (frame / 7);
    EXPECT_DOUBLE_EQ(offsets[static_cast<std::size_t>(frame - 1)], expected) << "frame " << frame;
  }
}

TEST_F(CoreHelpersScrolling, DraggingDownAtTheTopStaysAtTheTopButStillCountsAsADrag) {
  EXPECT_EQ(drag({{400, 900}, {400, 1000}}), (std::vector<double>{0, 0}));
  EXPECT_EQ(scroll.scrolling, 1);
}

TEST_F(CoreHelpersScrolling, SidewaysDragSetsScrollingWithoutMovingTheContent) {
  EXPECT_EQ(drag({{440, 810}}), (std::vector<double>{0}));
  EXPECT_EQ(scroll.scrolling, 1);
  // Then straight up by 40: only the vertical part moves the content.
  room.move(440, 770);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, -40);
}

TEST_F(CoreHelpersScrolling, AViewThatCannotScrollIgnoresTheDrag) {
  scrollable = 0;
  EXPECT_EQ(drag({{400, 700}, {400, 600}}), (std::vector<double>{0, 0}));
  EXPECT_EQ(scroll.scrolling, 0);
}

TEST_F(CoreHelpersScrolling, AStillTapFiresOnReleaseAndADragEndingOnTheControlDoesNot) {
  room.press(400, 800);
  room.frame();
  room.frame();
  EXPECT_EQ(taps, 0);  // pressing and holding fire nothing
  room.release();
  room.frame();
  EXPECT_EQ(taps, 1);
  room.frame();
  EXPECT_EQ(taps, 1);  // only in the release frame

  // Out and back over the control: the drag is under way when it ends.
  drag({{400, 700}, {400, 800}});
  room.release();
  room.frame();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(scroll.scrolling, 0);  // cleared in that same frame, after the controls

  // The next still tap fires again.
  room.press(400, 800);
  room.frame();
  room.release();
  room.frame();
  EXPECT_EQ(taps, 2);
}

TEST_F(CoreHelpersScrolling, AnOffsetAboveTheTopIsPulledBack) {
  scroll.originy = 50;
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, 0);
}

TEST_F(CoreHelpersScrolling, ThePageStopsWithItsEndAtTheBottomEdgeByDragAndWheel) {
  content_height = 1500;  // 134 px to scroll
  EXPECT_EQ(drag({{400, 760}, {400, 700}, {400, 400}}), (std::vector<double>{-40, -100, -134}));
  room.release();
  room.frame();
  // The wheel, a notch at a time: down to the end, then up to the top.
  room.input.wheel_event(1);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, -134 + wheel_step_distance);
  room.input.wheel_event(1);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, 0);
  room.input.wheel_event(-0.5);  // half a notch from a touchpad
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, -wheel_step_distance / 2);
  room.input.wheel_event(-3);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, -134);
  // Content that shrank below the offset pulls the page back to its new end.
  content_height = 1400;
  room.frame();
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, -34);
  // Content no taller than the room does not move at all, nor does a view
  // that cannot scroll.
  content_height = 1000;
  room.frame();
  room.frame();
  room.input.wheel_event(-2);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, 0);
  content_height = 5000;
  scrollable = 0;
  room.input.wheel_event(-2);
  room.frame();
  EXPECT_DOUBLE_EQ(scroll.originy, 0);
}

TEST_F(CoreHelpersScrolling, ScrollingByHandStaysInsideTheBoundsTheLastLayoutFound) {
  content_height = 2366;  // 1000 px to scroll
  room.frame();
  scroll_content(scroll, -600);
  EXPECT_DOUBLE_EQ(scroll.originy, -600);
  scroll_content(scroll, -600);
  EXPECT_DOUBLE_EQ(scroll.originy, -1000);
  scroll_content(scroll, 5000);
  EXPECT_DOUBLE_EQ(scroll.originy, 0);
}

// The thumb for content `height` px tall scrolled to `originy`.
bar_result thumb_for(scroll_state& scroll, double height, double originy) {
  scroll.originy = originy;
  scroll.scrollbar_boty = originy + height;
  bar_result bar;
  draw_scrollbar(scroll, bar, 24, 8);
  return bar;
}

TEST(CoreHelpersScrollbar, ThumbFollowsTheScrollAndStopsAtTheBottomEdge) {
  const struct {
    double height, originy, thumb;
  } cases[] = {
      {3366, 0, 0},        // range 2000, at the top
      {3366, -1000, 683},  // half way
      {3366, -2000, 1366}, // scrolled to the end: the bottom edge
      {3366, -2600, 1366}, // and further: still the bottom edge
      {1000, 0, 0},        // shorter than the room, unscrolled: the top
      {1366, 0, 0},        // exactly one room: range 0, the thumb stays on screen
      {1366, -300, 0},
  };
  for (const auto& c : cases) {
    scroll_state scroll;
    scroll.scrollable = 1;
    const bar_result bar = thumb_for(scroll, c.height, c.originy);
    EXPECT_NEAR(bar.filly, c.thumb, 1e-9) << c.height << " " << c.originy;
    EXPECT_NEAR(bar.endy, 1366, 1e-9);
    EXPECT_DOUBLE_EQ(scroll.scrollbar_boty, c.originy + c.height - 1366);  // kept lowered
  }
}

TEST(CoreHelpersScrollbar, DrawsTheThumbInTheCurrentColourOnlyWhenScrollable) {
  helpers_support::scoped_state state;
  helpers_support::scoped_gfx picture;
  picture.gfx().set_color(platform::Color::hex(0xFFFF00));
  scroll_state scroll;
  scroll.scrollable = 1;
  thumb_for(scroll, 3366, -1000);  // centre at 683, 16 × 48 px at the right edge
  picture.snap();
  EXPECT_EQ(picture.at(755, 683), 0xFFFF00u);
  EXPECT_EQ(picture.at(767, 660), 0xFFFF00u);
  EXPECT_EQ(picture.at(760, 655), 0u);
  EXPECT_EQ(picture.at(745, 683), 0u);
  EXPECT_EQ(picture.at(300, 683), 0u);  // no guide lines outside developer mode

  helpers_support::scoped_gfx second;
  second.gfx().set_color(platform::Color::hex(0xFFFF00));
  scroll.scrollable = 0;
  thumb_for(scroll, 3366, -1000);
  second.snap();
  EXPECT_EQ(second.at(760, 683), 0u);
}

TEST(CoreHelpersScrollbar, DeveloperModeDrawsGuideLinesAtTheThumbAndTheContentBottom) {
  helpers_support::scoped_state state;
  global.dev_mode = 1;
  helpers_support::scoped_gfx picture;
  scroll_state scroll;
  scroll.scrollable = 1;
  thumb_for(scroll, 2166, -200);  // range 800: thumb at 341.5, content bottom 1966 - 1366 = 600
  picture.snap();
  // 1 px lines: the row on either side of the exact y may carry them.
  EXPECT_TRUE(picture.lit(300, 341) || picture.lit(300, 342));
  EXPECT_TRUE(picture.lit(300, 599) || picture.lit(300, 600));
  EXPECT_FALSE(picture.lit(300, 470));
}

}  // namespace
