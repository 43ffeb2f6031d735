// A software window skips showing a frame only when it is the very picture
// the window shows already, in a window of the same size, and not for ever.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/draw/software/shown_frame.h"

namespace {

using platform::ShownFrame;

struct window {
  ShownFrame shown;
  int presented = 0;
  // One frame through the window: shown unless unchanged.
  void frame(const std::vector<std::uint32_t>& pixels, int w = 100, int h = 200) {
    if (shown.unchanged(pixels.data(), pixels.size(), w, h)) return;
    ++presented;
    shown.shown(pixels.data(), pixels.size(), w, h);
  }
};

TEST(ShownFrameTest, AQuietScreenIsShownOnceAndThenOnlyNowAndThen) {
  window win;
  const std::vector<std::uint32_t> quiet(64, 0xFF336699u);
  for (int frame = 0; frame < 300; ++frame) win.frame(quiet);
  // The first frame, and one every 31 since.
  EXPECT_EQ(win.presented, 1 + 299 / (ShownFrame::show_anyway_after + 1));
  // A window of a new size shows it at once.
  const int before = win.presented;
  win.frame(quiet, 120, 200);
  EXPECT_EQ(win.presented, before + 1);
}

TEST(ShownFrameTest, AnyChangedPixelIsShownAndABusyScreenIsNeverSkipped) {
  window win;
  std::vector<std::uint32_t> pixels(64, 0xFF000000u);
  win.frame(pixels);
  for (int frame = 1; frame <= 100; ++frame) {
    pixels[static_cast<std::size_t>(frame % 64)] = 0xFF000000u + static_cast<std::uint32_t>(frame);
    win.frame(pixels);
    EXPECT_EQ(win.presented, frame + 1);
  }
  // Two pictures taking turns: each frame differs from the one shown, even
  // where the copy kept is of the other.
  const std::vector<std::uint32_t> a(64, 1), b(64, 2);
  const int before = win.presented;
  for (int frame = 0; frame < 40; ++frame) win.frame(frame % 2 ? a : b);
  EXPECT_EQ(win.presented, before + 40);
  // Once it stands still, it stops being shown within a few frames.
  const int settled = win.presented;
  for (int frame = 0; frame < 20; ++frame) win.frame(a);
  EXPECT_LE(win.presented, settled + ShownFrame::copy_every);
}

TEST(ShownFrameTest, AFrameKnownToBeTheLastIsSkippedAsAnUnchangedOneIs) {
  window win;
  // Never shown: nothing to skip.
  EXPECT_FALSE(win.shown.unchanged_again(100, 200));
  const std::vector<std::uint32_t> pixels(64, 0xFF123456u);
  win.frame(pixels);  // shown, and not copied: a changing screen's frame
  int presented = win.presented;
  for (int frame = 0; frame < 300; ++frame) {
    if (win.shown.unchanged_again(100, 200)) continue;
    ++presented;
    win.shown.shown(pixels.data(), pixels.size(), 100, 200);
  }
  // Shown anyway now and then, as an unchanged frame is.
  EXPECT_EQ(presented, win.presented + 300 / (ShownFrame::show_anyway_after + 1));
  // A window of a new size is shown it at once.
  EXPECT_FALSE(win.shown.unchanged_again(120, 200));
}

}  // namespace
