// The loop's real-time rule on a clock of our own: whatever the display's
// rate or a frame's cost, the game makes 60 steps a second, drawing only the
// last of the steps a display frame owes, and catches up at most four steps
// at a time, so a stall never fast-forwards the game.
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/frame_pacer.h"

namespace {

using platform::FramePacer;

struct played {
  int steps = 0;
  int shown = 0;
  std::vector<int> batches;  // steps per display frame that made any
};

// `seconds` of display frames every `display_ms`, each drawing costing
// `draw_ms` more (the display's next frame waits for it).
played play(double seconds, double display_ms, double draw_ms) {
  played out;
  double now = 1000.0;
  FramePacer pacer(now);
  const double end = now + seconds * 1000.0;
  while (now < end) {
    int batch = 0;
    double spent = 0;
    platform::run_owed_steps(pacer, now, [&](bool shown) {
      ++out.steps;
      ++batch;
      if (shown) {
        ++out.shown;
        spent += draw_ms;
      }
      return true;
    });
    if (batch) out.batches.push_back(batch);
    now += std::max(display_ms, spent);
  }
  return out;
}

TEST(FramePacerTest, SixtyStepsASecondAtAnyDisplayRateOrFrameCost) {
  struct rate {
    double display_ms, draw_ms;
    int most_batch;
  };
  for (const rate& r : std::vector<rate>{{1000.0 / 60, 2, 1},    // a 60 Hz display, a cheap frame
                                         {1000.0 / 144, 1, 1},   // a fast display: frames with no step
                                         {1000.0 / 30, 2, 2},    // 30 Hz
                                         {1000.0 / 60, 43.6, 3},  // a slow phone's drawing
                                         {1000.0 / 60, 25, 2},
                                         {1000.0 / 60, 66, 4}}) {
    SCOPED_TRACE(testing::Message() << "display " << r.display_ms << " ms, drawing " << r.draw_ms << " ms");
    const played p = play(10, r.display_ms, r.draw_ms);
    EXPECT_NEAR(p.steps, 600, 2);
    // One drawing a display frame that stepped: the last step of each batch.
    EXPECT_EQ(p.shown, static_cast<int>(p.batches.size()));
    EXPECT_LE(*std::max_element(p.batches.begin(), p.batches.end()), r.most_batch);
  }
}

TEST(FramePacerTest, BelowFifteenFramesASecondTheGameSlowsInsteadOfLurching) {
  const played p = play(10, 1000.0 / 60, 100);  // 10 frames a second
  EXPECT_EQ(p.shown, 100);
  // After the first, four steps a frame, no more.
  for (std::size_t frame = 1; frame < p.batches.size(); ++frame) EXPECT_EQ(p.batches[frame], 4);
}

TEST(FramePacerTest, ALongStallIsNotMadeUp) {
  FramePacer pacer(0);
  EXPECT_EQ(pacer.steps_due(0), 1);
  EXPECT_EQ(pacer.steps_due(2000), FramePacer::most_steps);
  // From there on, real time again from the stall's end: one step a frame.
  double now = 2000;
  for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(pacer.steps_due(now += FramePacer::step_ms), 1);
  // A restart (the page shown again) owes nothing from before.
  pacer.restart(10000);
  EXPECT_EQ(pacer.steps_due(10000), 1);
  EXPECT_EQ(pacer.steps_due(10001), 0);
}

TEST(FramePacerTest, AJitteringSixtyHertzDisplayStepsOnceEveryFrame) {
  FramePacer pacer(0);
  double now = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const double wobble = (frame % 2 ? 3.0 : -3.0);
    EXPECT_EQ(pacer.steps_due(now + wobble), 1) << "frame " << frame;
    now += FramePacer::step_ms;
  }
}

TEST(FramePacerTest, TheLastFrameEndsTheBatchAtOnce) {
  FramePacer pacer(0);
  int calls = 0;
  EXPECT_FALSE(platform::run_owed_steps(pacer, 3 * FramePacer::step_ms, [&](bool) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
