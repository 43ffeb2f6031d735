// The cursor's linger, taps and holds, driven through real frames.
#include <gtest/gtest.h>

#include <vector>

#include "core/controls.h"
#include "core/cursor.h"
#include "core/instance_create.h"
#include "helpers_support.h"

namespace {

using helpers_support::scoped_room;

// Feeds presses, moves and releases to a small room, runs real frames, and then reads the pointer,
// the counters or the hint. Controls are called from the controller's on_draw, so they see the
// input of the frame being run. After a lift the cursor stays at the last touch point for a few
// frames before it parks off the screen, and the hold counts checked after a release follow from
// that. Tests that loop over cases build a new room and hold for each one, so no counter or
// pending input carries over.
class CoreHelpersControls : public ::testing::Test {
 protected:
  // Declared before the room, so it is built first and destroyed last, and the room lives wholly
  // within it.
  helpers_support::scoped_state state;
  scoped_room room;
};

TEST_F(CoreHelpersControls, CursorStartsAtTheOriginInFrontOfEverythingAndParksWhenIdle) {
  ASSERT_EQ(cursor_instance(), room.pointer);
  EXPECT_EQ(room.pointer->depth, -1920);
  EXPECT_EQ(room.pointer->x, 0);
  EXPECT_EQ(room.pointer->y, 0);
  EXPECT_EQ(room.pointer->glerp, 0);
  room.frame();
  // One frame without a touch is enough to park the cursor, at x -120, left of the screen.
  EXPECT_EQ(room.pointer->x, -120);
  EXPECT_EQ(room.pointer->y, 0);
}

TEST_F(CoreHelpersControls, CursorFollowsTheFingerAndLingersForTheReleaseFrameAndThreeMore) {
  room.press(300, 400);
  room.frame();
  room.move(320, 410);
  room.frame();
  EXPECT_EQ(room.pointer->x, 320);
  EXPECT_EQ(room.pointer->y, 410);
  room.release();
  room.move(600, 900);  // a move reported with the lift is not followed
  // The release frame and three more stay at 320, and the fifth frame parks the cursor. The 600 of
  // the late move must never appear.
  const double expected_x[] = {320, 320, 320, 320, -120, -120};
  for (int frame = 0; frame < 6; ++frame) {
    room.frame();
    EXPECT_EQ(room.pointer->x, expected_x[frame]) << "frame " << frame << " after the release";
  }
  EXPECT_EQ(room.pointer->y, 0);
}

// The box reaches four px from the touch point at 300, 400. A control starting at 304 is touched
// and one starting at 305 is not; one ending at y 396 is touched and one ending at 395 is not.
TEST_F(CoreHelpersControls, CursorBoxIsASmallBoxAroundTheTouchPoint) {
  room.press(300, 400);
  room.frame();
  EXPECT_TRUE(cursor_overlaps({304, 404, 340, 440}));
  EXPECT_TRUE(cursor_overlaps({260, 380, 296, 396}));
  EXPECT_FALSE(cursor_overlaps({305, 400, 340, 440}));
  EXPECT_FALSE(cursor_overlaps({280, 380, 320, 395}));
  // Parked, it touches no full-width row of the screen, not even the top one.
  room.release();
  // Five frames outlast the linger of four. The parked cursor has y 0, so only its x off the
  // screen keeps it out of the top row.
  room.frames(5);
  EXPECT_FALSE(cursor_overlaps(row_box(0, 20)));
}

TEST_F(CoreHelpersControls, TapFiresOnceInTheReleaseFrameAndClearingInputHidesItFromLaterControls) {
  const platform::Box button{250, 350, 350, 450};
  int first = 0, second = 0;
  bool change_view = false;
  // The lambda captures by reference, so setting change_view later alters what the same controls
  // do in the second half.
  room.controller->on_draw = [&] {
    if (tap_control(button)) {
      ++first;
      if (change_view) clear_pending_input();
    }
    // This second control has the same box and is asked after the first, so it shows whether a tap
    // is still there for controls drawn later in the frame.
    if (tap_control(button)) ++second;
  };
  room.press(300, 400);
  room.frames(3);
  room.release();
  room.frames(3);
  // One tap after three held frames and three frames from the release on: it fires neither while
  // the finger is down nor again while the cursor lingers.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  change_view = true;
  room.press(300, 400);
  room.frame();
  room.release();
  room.frame();
  EXPECT_EQ(first, 2);
  // The first control cleared the input before the second was asked, so the second stays at 1
  // while the first goes to 2.
  EXPECT_EQ(second, 1);

  // A release away from the control fires nothing.
  room.press(600, 1000);
  room.frame();
  room.release();
  room.frame();
  EXPECT_EQ(first, 2);
}

TEST_F(CoreHelpersControls, HoldKeepsCountingWhileTheCursorLingersThenFallsToZero) {
  hold_control hold;
  // Far above the 14 frames counted here, so the hold cannot fire and reset the counter.
  hold.maximum = 45;
  room.controller->on_draw = [&] { hold.update(platform::Box{250, 350, 350, 450}); };
  room.press(300, 400);
  room.frames(10);
  EXPECT_EQ(hold.counter, 10);
  room.release();
  // The counter follows the cursor and not the finger: it gains four during the linger and drops
  // to zero once the cursor parks.
  const int expected[] = {11, 12, 13, 14, 0, 0};
  for (int frame = 0; frame < 6; ++frame) {
    room.frame();
    EXPECT_EQ(hold.counter, expected[frame]) << "frame " << frame << " after the release";
  }
}

TEST_F(CoreHelpersControls, HoldFiresByItsComparisonAndTreatsTheCounterByItsRule) {
  // With a maximum of 45, passing fires at 46 and reaching at 45. After a reset the rest of the 48
  // frames count from zero, leaving 2 or 3; with keep the counter runs on and the hold fires again
  // in each later frame.
  const struct {
    hold_fires comparison;
    hold_after after;
    std::vector<int> firing_frames;  // of 48 held frames
    int counter_after;
  } cases[] = {
      {hold_fires::passing, hold_after::reset, {46}, 2},
      {hold_fires::reaching, hold_after::reset, {45}, 3},
      {hold_fires::passing, hold_after::keep, {46, 47, 48}, 48},
  };
  for (const auto& c : cases) {
    scoped_room screen;
    hold_control hold{0, 45, c.comparison, c.after};
    int frame = 0;
    std::vector<int> fired;
    screen.controller->on_draw = [&] {
      ++frame;
      if (hold.update(platform::Box{0, 600, 768, 700})) fired.push_back(frame);
    };
    screen.press(384, 650);
    screen.frames(48);
    EXPECT_EQ(fired, c.firing_frames);
    EXPECT_EQ(hold.counter, c.counter_after);
  }
}

TEST_F(CoreHelpersControls, HoldDropsToZeroWhenItsConditionFailsOrThePointerLeaves) {
  hold_control hold;
  bool enough_money = true;
  room.controller->on_draw = [&] { hold.update(platform::Box{250, 350, 350, 450}, enough_money); };
  room.press(300, 400);
  room.frames(5);
  EXPECT_EQ(hold.counter, 5);
  enough_money = false;
  room.frame();
  // A failed condition clears the counter and does not pause it, so the next three frames end at 3
  // and not at 8.
  EXPECT_EQ(hold.counter, 0);
  enough_money = true;
  room.frames(3);
  EXPECT_EQ(hold.counter, 3);
  room.move(300, 600);
  room.frame();
  EXPECT_EQ(hold.counter, 0);
}

// A hold let go too soon says how it works, at the control, for a second;
// one that fired, one left by sliding off, and one refused say nothing.
TEST_F(CoreHelpersControls, AHoldLetGoBeforeItFiresShowsTheHoldHintForASecond) {
  const platform::Box control{250, 350, 350, 450};
  const struct {
    const char* name;
    int held_frames;
    double release_y;  // where the finger is when it lifts
    bool condition;
    bool hint;
  } cases[] = {
      {"a tap", 1, 400, true, true},
      {"a short hold", 20, 400, true, true},
      {"a hold that fired", 50, 400, true, false},
      {"slid off first", 20, 700, true, false},
      {"refused (no money)", 20, 400, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scoped_room screen;
    hold_control hold{0, 45};
    screen.controller->on_draw = [&] { hold.update(control, c.condition); };
    screen.press(300, 400);
    screen.frames(c.held_frames);
    // The finger moves and one more frame runs before the lift, so a hold that slid off has
    // already dropped to zero and leaves nothing to hint at. In the cases that stay at y 400 this
    // is one more held frame.
    screen.move(300, c.release_y);
    screen.frame();
    screen.release();
    screen.frame();
    // A reference, so the checks further down read the count as it stands after later frames.
    const hold_hint& hint = screen.pointer->hint;
    EXPECT_EQ(hint.frames > 0, c.hint);
    if (!c.hint) continue;
    const platform::Box label = hint.label_box();
    EXPECT_GE(label.left, control.right) << "beside the control";
    EXPECT_GE(label.top, control.top) << "level with it, so nothing above or below is hidden";
    EXPECT_LE(label.bottom, control.bottom);
    // The hint must still show two frames short of its full time and be gone two frames later.
    screen.frames(hold_hint::shown_frames - 2);
    EXPECT_GT(hint.frames, 0);
    screen.frames(2);
    EXPECT_EQ(hint.frames, 0) << "gone after about a second";
  }
}

// Where the label stands for controls of every shape: never over the line
// just above or below a control (a kit count, a total), always on the screen.
TEST(CoreHelpersHoldHint, TheLabelCoversNothingAboveOrBelowItsControl) {
  // The label is placed from the control's box alone, so no room or pointer is needed. The two
  // rows as wide as the screen leave no space beside them, and there the label has to fit within
  // the height of the row.
  const struct {
    const char* what;
    platform::Box control;
  } cases[] = {
      {"a short text near the left", {64, 600, 220, 660}},
      {"a short text at the right", {560, 600, 740, 660}},
      {"a tall row as wide as the screen", {0, 1000, 768, 1128}},
      {"a tall row at the bottom edge", {0, 1238, 768, 1366}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hold_hint hint;
    hint.show(c.control);
    const platform::Box label = hint.label_box();
    EXPECT_GE(label.top, c.control.top);
    EXPECT_LE(label.bottom, c.control.bottom);
    EXPECT_GE(label.left, 0);
    EXPECT_LE(label.right, 768);
    EXPECT_LE(label.bottom, 1366);
  }
}

TEST_F(CoreHelpersControls, HoldWithItsOwnCountingRuleUsesTheSameFiringCheck) {
  hold_control sale{0, 120, hold_fires::passing, hold_after::reset};
  // The counter is set by hand to stand for a control that does its own counting and calls only
  // check. At 120 passing does not fire yet and the counter is left alone; at 121 it fires and the
  // reset applies.
  sale.counter = 120;
  EXPECT_FALSE(sale.check());
  EXPECT_EQ(sale.counter, 120);
  ++sale.counter;
  EXPECT_TRUE(sale.check());
  EXPECT_EQ(sale.counter, 0);
}

// A hold that fires has changed what lies under the finger: the finger
// taps nothing when it lifts, neither a control drawn after it in that
// frame nor one the next frame puts there. Every screen's holds go through
// here (the counted ones and those with a counting rule of their own).
TEST_F(CoreHelpersControls, AHoldThatFiresClearsPendingInput) {
  for (bool own_rule : {false, true}) {
    SCOPED_TRACE(own_rule ? "own counting rule" : "update");
    scoped_room screen;
    hold_control hold{0, 10};
    const platform::Box box{250, 350, 350, 450};
    int taps = 0, fired = 0;
    screen.controller->on_draw = [&] {
      bool now = false;
      if (own_rule) {
        if (cursor_overlaps(box)) ++hold.counter;
        now = hold.check();
      } else {
        now = hold.update(box);
      }
      if (now) ++fired;
      // Asked after the hold in the same draw and over the same box, so a tap left over from the
      // finger that fired the hold would be counted here.
      if (tap_control(box)) ++taps;
    };
    screen.press(300, 400);
    // The eleventh frame takes the counter past the maximum of 10 with the finger still down.
    screen.frames(11);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(screen.input.pointer_held()) << "the finger is forgotten until it lifts";
    screen.release();
    // Covers the release frame, where a tap would normally fire, and two frames of the usual
    // linger.
    screen.frames(3);
    EXPECT_EQ(taps, 0);
  }
}

TEST_F(CoreHelpersControls, HoldBarShowsCounterOverMaximum) {
  hold_control hold{9, 45};
  bar_result bar;
  hold.draw(bar, 0, 1000, 0, 768, 1, 1, platform::Color::hex(0x008000), platform::c_black, 64, 0);
  // A counter of 9 out of 45 fills a fifth of the 768 px, 153.6, while endx stays at the full
  // width.
  EXPECT_DOUBLE_EQ(bar.fill_dist, 768.0 * 9 / 45);
  EXPECT_DOUBLE_EQ(bar.endx, 768);
}

TEST_F(CoreHelpersControls, CreatedInstancesStandJustInFrontOfTheirCreator) {
  helpers_support::probe* child = nullptr;
  room.controller->depth = 40;
  room.controller->on_step = [&] {
    // on_step runs in each frame, so the null check keeps it to a single child.
    if (!child) child = instance_create<helpers_support::probe>(12, 34);
  };
  room.frame();
  ASSERT_NE(child, nullptr);
  // The child gets its creator's depth less one, 40 to 39; a lower depth is nearer the front.
  EXPECT_EQ(child->depth, 39);
  EXPECT_EQ(child->x, 12);
  EXPECT_EQ(child->y, 34);
}

}  // namespace
