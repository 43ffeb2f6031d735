// Steering by touch and by keyboard, and the heading that follows it.
#include <gtest/gtest.h>

#include "catalogue/dog_catalogue.h"
#include "core/room.h"
#include "core/save_files.h"
#include "new_game.h"
#include "run_sled_support.h"
#include "team/team_stats.h"

namespace {

using platform::Key;
using run_support::run_test;
using run_support::test_delivery;

// Checks how far the sled moves and which way it heads when touches, the mouse or the arrow keys
// are fed in before a frame. An input sets x and point_intent at once, while point_dir eases after
// the intent over several frames and the harness is laid out from a heading. Headings are in
// degrees: 90 is straight up the trail, 80 leans right and 100 leans left. Tests that loop over
// cases share one input object, so they let go of what they pressed and run a frame before the
// next case.
class RunSledSteering : public run_test {
 protected:
  // A quiet run with the sled at x; agility 5 + the team's (5 for "No Dog"s).
  void start_at(double x, bool android) {
    input.set_android(android);
    start_run(test_delivery(1e9));
    // This comes last because the run's sled exists only once start_run has entered the room;
    // earlier, sled() would give the previous run's sled or none.
    sled().x = x;
  }
};

TEST_F(RunSledSteering, OneFingerTouchSteersByAgilityOutsideSixteenPixels) {
  const struct {
    double offset;  // of the touch from the sled, px
    double moved;
    double intent;
  } cases[] = {
      {300, 10, 80}, {17, 10, 80}, {16, 0, 90}, {0, 0, 90}, {-16, 0, 90}, {-17, -10, 100}, {-390, -10, 100},
  };
  // The step does not grow with the distance: 17 px and 300 px to the right both move the sled 10,
  // from 400 to 410. At 16 px or less it keeps its place and heads straight.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    start_at(400, true);
    input.touch_press(0, 400 + c.offset, 500);
    frame();
    EXPECT_DOUBLE_EQ(sled().myagility, 10);
    EXPECT_DOUBLE_EQ(sled().x, 400 + c.moved);
    EXPECT_DOUBLE_EQ(sled().point_intent, c.intent);
    input.touch_release(0);
    frame();
  }
}

TEST_F(RunSledSteering, TwoFingerTouchSteersByScreenHalfAndTheMiddleDoesNotSteer) {
  global.control_style = 1;
  const struct {
    double touch_x;
    double moved;
  } cases[] = {{385, 10}, {384, 0}, {383, -10}, {700, 10}, {10, -10}};
  // The sled stands at 200, so a touch at 383 lies to its right and still steers left, to 190. In
  // this scheme the side is judged from the screen's middle at 384, not from the sled.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touch_x);
    start_at(200, true);
    input.touch_press(0, c.touch_x, 900);
    frame();
    EXPECT_DOUBLE_EQ(sled().x, 200 + c.moved);
    input.touch_release(0);
    frame();
  }
}

TEST_F(RunSledSteering, TwoTouchesAddUpOrCancelAndTheHeadingFollowsTheSecond) {
  start_at(384, true);
  // Each touch adds its own step of 10, so two on the right give 384 + 20 = 404. Once touch 1
  // moves to the left the steps are +10 and -10.
  input.touch_press(0, 700, 900);
  input.touch_press(1, 700, 900);
  frame();
  EXPECT_DOUBLE_EQ(sled().x, 404);
  input.touch_move(1, 10, 900);
  const double before = sled().x;
  frame();
  EXPECT_DOUBLE_EQ(sled().x, before) << "opposite sides cancel";
  EXPECT_DOUBLE_EQ(sled().point_intent, 100) << "touch 1 acts last";
}

TEST_F(RunSledSteering, TheSledStopsAtItsMarginsClearOfTheEdgeAndTheProgressBar) {
  // Steering by screen half does not depend on where the sled is, so the finger at 700 goes on
  // pushing until the margin stops the sled. In the other scheme it would stop pushing within 16
  // px of the finger.
  global.control_style = 1;
  // A real team, the widest dogs of the catalogue on the outside places.
  int widest = 1;
  // The strict comparison keeps the lowest id among equally wide dogs.
  for (int id = 1; id <= totaldogs; ++id)
    if (get_dog(id).dog_width > get_dog(widest).dog_width) widest = id;
  global.dog_lead_id = 1;
  global.dog_swing1_id = global.dog_swing2_id = global.dog_wheel1_id = global.dog_wheel2_id = widest;
  io_export_dogs();
  for (const bool android : {true, false}) {
    SCOPED_TRACE(android);
    start_at(600, android);
    input.touch_press(0, 700, 900);
    if (!android) input.key_event(Key::right, true);
    // Far more frames than the way needs at 10 px each, so the sled is resting against the margin
    // when it is measured.
    frames(120);
    const double right_margin = sled().maxx;
    EXPECT_DOUBLE_EQ(sled().x, right_margin) << "stopped at the margin, not a step past it";
    // The team's right-hand dogs and the sled keep clear of the progress
    // bar, which covers the last 17 px of the trail.
    const double bar_left = room_width - 17;
    // Harness points are the middles of the dogs, so 12 px is added for the half of the dog that
    // reaches toward the edge.
    for (const platform::Point& dog : {sled().harness.swing_right, sled().harness.wheel_right})
      EXPECT_LE(dog.x + 12, bar_left) << "a dog under the progress bar";
    EXPECT_LE(sled().x + 20, bar_left) << "the sled under the progress bar";
    // A knock from an obstacle does not carry it past the margin either.
    sled().x += 30;
    // The finger still pushes right here, so this frame has to undo the knock as well as refuse
    // the step.
    frame();
    EXPECT_LE(sled().x, right_margin);

    input.touch_move(0, 10, 900);
    if (!android) {
      input.key_event(Key::right, false);
      input.key_event(Key::left, true);
    }
    frames(200);
    EXPECT_DOUBLE_EQ(sled().x, sled().minx);
    for (const platform::Point& dog : {sled().harness.swing_left, sled().harness.wheel_left})
      EXPECT_GE(dog.x - 12, 0) << "a dog off the left edge";
    input.touch_release(0);
    if (!android) input.key_event(Key::left, false);
    frame();
  }
}

TEST_F(RunSledSteering, KeyboardStepGrowsByIntelligenceUpToAgility) {
  start_at(384, false);
  sled().intelligence = 3;
  input.key_event(Key::right, true);
  // Steps 5, 8, 11 (past the agility of 10), then it stays.
  const double expected[] = {5, 8, 11, 11};
  // The step grows from its base of 2 before the sled moves, so the first frame gives 2 + 3 = 5.
  // Growth depends on the step so far: 8 is below 10 and becomes 11, and 11 no longer grows. The
  // sled goes through 389, 397, 408 and 419.
  double x = 384;
  for (double step : expected) {
    frame();
    x += step;
    EXPECT_DOUBLE_EQ(sled().agilaccell, step);
    EXPECT_DOUBLE_EQ(sled().x, x);
    EXPECT_DOUBLE_EQ(sled().point_intent, 80);
  }
  input.key_event(Key::right, false);
  frame();
  EXPECT_DOUBLE_EQ(sled().agilaccell, 2) << "back to the base when no key is down";
  EXPECT_DOUBLE_EQ(sled().x, x);
}

// A new player's team must steer usefully with the keys: the prepared lead's
// intelligence grows the step to the full agility within a few frames.
TEST_F(RunSledSteering, ThePreparedTeamsKeyboardStepReachesTheAgilityWithinTenFrames) {
  write_new_game();
  // The step grows by the intelligence, so at 0 it would stay at its base of 2 and never reach the
  // agility.
  EXPECT_GT(calc_dogintel(), 0);
  start_run(test_delivery(1e9));
  sled().x = 100;
  input.key_event(Key::right, true);
  // Stays -1 if the agility is not reached in ten frames, which fails the check below; otherwise
  // the loop ends at the first frame that reaches it.
  int frames_to_full = -1;
  for (int frame_count = 1; frame_count <= 10 && frames_to_full < 0; ++frame_count) {
    frame();
    if (sled().agilaccell >= sled().myagility) frames_to_full = frame_count;
  }
  EXPECT_GT(frames_to_full, 0) << "step " << sled().agilaccell << " of " << sled().myagility;
}

// On a desktop the held left mouse button steers as a finger on a phone, in
// either scheme, alongside the keys.
TEST_F(RunSledSteering, TheHeldMouseSteersOnADesktopInBothSchemes) {
  const struct {
    int style;
    double sled_x, mouse_x;
    double moved;
  } cases[] = {
      {0, 400, 700, 10}, {0, 400, 410, 0}, {0, 400, 100, -10},  // One Finger: beside the sled
      {1, 200, 700, 10}, {1, 600, 100, -10}, {1, 200, 384, 0},  // Two Finger: the screen's halves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " mouse " << c.mouse_x);
    global.control_style = c.style;
    start_at(c.sled_x, false);
    // The held mouse button comes in as touch 0, even with the Android flag off.
    input.touch_press(0, c.mouse_x, 900);
    frame();
    EXPECT_DOUBLE_EQ(sled().x, c.sled_x + c.moved);
    frame();
    EXPECT_DOUBLE_EQ(sled().x, c.sled_x + 2 * c.moved) << "for as long as it is held";
    input.touch_release(0);
    frame();
    EXPECT_DOUBLE_EQ(sled().x, c.sled_x + 2 * c.moved) << "and no further once let go";
  }
}

TEST_F(RunSledSteering, KeyboardWithNegativeIntelligenceNeverMovesAgainstTheKey) {
  // Without a floor at the base of 2, an intelligence of -2 would bring the step to 0 in the first
  // frame and below 0 in the next, pushing the sled against the key.
  const double intelligences[] = {-2, -0.5, 0};
  for (double intelligence : intelligences) {
    for (Key key : {Key::left, Key::right}) {
      SCOPED_TRACE(intelligence);
      start_at(384, false);
      sled().intelligence = intelligence;
      input.key_event(key, true);
      double previous = sled().x;
      // At 2 px a frame, 400 frames cover 800 px, enough to reach either margin from 384.
      for (int i = 0; i < 400; ++i) {
        frame();
        const double moved = sled().x - previous;
        previous = sled().x;
        EXPECT_GE(sled().agilaccell, 2);
        if (key == Key::right) {
          // A move shorter than 2 px is allowed only where the margin cuts the step off.
          EXPECT_TRUE(moved == 2 || (moved >= 0 && sled().x == sled().maxx)) << moved;
        } else {
          EXPECT_TRUE(moved == -2 || (moved <= 0 && sled().x == sled().minx)) << moved;
        }
        // One wrong step would otherwise be reported again for hundreds of frames.
        if (::testing::Test::HasFailure()) break;
      }
      // The held key's margin stops it: the sled stays on the trail.
      EXPECT_DOUBLE_EQ(sled().x, key == Key::right ? sled().maxx : sled().minx);
      input.key_event(key, false);
      frame();
    }
  }
}

TEST_F(RunSledSteering, BothArrowKeysBothApply) {
  start_at(384, false);
  // Both keys share one step, which grows once for each key within the frame. Opposite keys
  // therefore do not cancel as opposite touches do: +3 and -4 leave the sled 1 px to the left, and
  // the left key, acting last, sets the heading.
  sled().intelligence = 1;
  input.key_event(Key::right, true);
  input.key_event(Key::left, true);
  frame();
  // Right: step 3, x 387; left: step 4, x 383.
  EXPECT_DOUBLE_EQ(sled().x, 383);
  EXPECT_DOUBLE_EQ(sled().agilaccell, 4);
  EXPECT_DOUBLE_EQ(sled().point_intent, 100);
}

TEST_F(RunSledSteering, HeadingEasesTowardTheIntentAndSnapsWithinOneDegree) {
  start_at(384, false);
  input.key_event(Key::right, true);
  frame();
  EXPECT_NEAR(sled().point_dir, 87, 1e-9);  // 90 + 0.3 x (80 - 90)
  frame();
  // 87 + 0.3 x (80 - 87): each frame closes three tenths of the gap that is left.
  EXPECT_NEAR(sled().point_dir, 84.9, 1e-9);
  // Easing alone would only come ever nearer to 80. The gap of 10 shrinks to 0.7 of itself each
  // frame and falls below 1 after the seventh, where the snap makes the heading exact.
  frames(20);
  EXPECT_DOUBLE_EQ(sled().point_dir, 80);
  input.key_event(Key::right, false);
  frames(30);
  EXPECT_DOUBLE_EQ(sled().point_dir, 90);
}

TEST_F(RunSledSteering, HarnessFollowsTheHeading) {
  // Facing up, ahead means a smaller y: the lead is 256 px in front of the sled, the swing dogs
  // 192 and the wheel dogs 96, each pair 24 px to either side, and the musher stands 48 px behind.
  const harness_layout up = calc_harness(384, 1000, 90);
  EXPECT_NEAR(up.lead.x, 384, 1e-9);
  EXPECT_NEAR(up.lead.y, 744, 1e-9);
  EXPECT_NEAR(up.swing_left.x, 360, 1e-9);
  EXPECT_NEAR(up.swing_left.y, 808, 1e-9);
  EXPECT_NEAR(up.swing_right.x, 408, 1e-9);
  EXPECT_NEAR(up.wheel_left.x, 360, 1e-9);
  EXPECT_NEAR(up.wheel_left.y, 904, 1e-9);
  EXPECT_NEAR(up.musher.x, 384, 1e-9);
  EXPECT_NEAR(up.musher.y, 1048, 1e-9);
  // Heading 0 points right, so the same 96 px ahead now falls on x and the 24 px to the left on y.
  const harness_layout right = calc_harness(0, 0, 0);
  EXPECT_NEAR(right.wheel_left.x, 96, 1e-9);
  EXPECT_NEAR(right.wheel_left.y, -24, 1e-9) << "left of a team heading right is up the screen";
  EXPECT_NEAR(right.musher.x, -48, 1e-9);
}

TEST_F(RunSledSteering, DeveloperKeyDSwitchesDeveloperModeInBothSchemes) {
  for (bool android : {false, true}) {
    start_at(384, android);
    global.dev_mode = 0;
    input.key_event(Key::d, true);
    frame();
    EXPECT_EQ(global.dev_mode, 1);
    // The key is let go for a frame so that the next key-down is a new press, and each press flips
    // the mode once.
    input.key_event(Key::d, false);
    frame();
    input.key_event(Key::d, true);
    frame();
    EXPECT_EQ(global.dev_mode, 0);
    input.key_event(Key::d, false);
    frame();
  }
}

TEST_F(RunSledSteering, BackKeyOnAndroidEndsTheProgram) {
  start_at(384, true);
  // The phone's back key is fed in as backspace.
  input.key_event(Key::backspace, true);
  frame();
  EXPECT_TRUE(runtime.ended());
}

}  // namespace
