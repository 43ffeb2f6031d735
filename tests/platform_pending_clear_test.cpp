// A clear put off until drawing: whatever is landed, covered or left in
// promise, the picture read at the end is the cleared one with the drawing
// on it; and a layer left in promise composes as its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pending_clear.h"

namespace {

using platform::Canvas;
using platform::PendingClear;
using platform::PixelRect;

constexpr std::uint32_t stale = 0xFF0BAD00u, cleared = 0xFF203040u, drawn = 0xFFEEEEEEu;

TEST(PendingClear, LandsWhereDrawnAndEverywhereAtTheEndWithoutTouchingCoveredPixels) {
  std::vector<std::uint32_t> pixels(12 * 5, stale);
  const Canvas canvas{pixels.data(), 12, 5, 12};
  PendingClear clear;
  clear.start(canvas, cleared);
  EXPECT_EQ(pixels[0], stale) << "nothing written yet";
  clear.land(canvas, PixelRect{2, 1, 4, 2});
  EXPECT_EQ(pixels[12 + 2], cleared);
  EXPECT_EQ(pixels[12 + 4], stale);
  // A second span of the row further on fills the gap between the two.
  clear.land(canvas, PixelRect{7, 1, 9, 2});
  EXPECT_EQ(pixels[12 + 5], cleared);
  EXPECT_EQ((clear.real(1).from), 2);
  EXPECT_EQ((clear.real(1).to), 9);
  // Covered pixels are the caller's to write: left alone, but real.
  clear.cover(canvas, 3, 0, 12);
  EXPECT_EQ(pixels[3 * 12 + 5], stale);
  for (int x = 0; x < 12; ++x) pixels[3 * 12 + x] = drawn;
  // Covering part of a row with real pixels fills only around the cover.
  clear.cover(canvas, 1, 0, 3);
  EXPECT_EQ(pixels[12 + 0], stale);
  clear.land(canvas, PixelRect{-5, 4, 40, 9});  // past every edge
  clear.land_all(canvas);
  EXPECT_FALSE(clear.active());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 12; ++x) {
      const std::uint32_t expected = y == 3 ? drawn : (y == 1 && x < 2) ? stale : cleared;
      ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 12 + x], expected) << x << ", " << y;
    }
}

// A clear of the colour the last one left writes only the blocks drawn on
// since; any other clear, or drawing it did not see, writes everything.
TEST(PendingClear, AClearOfTheSameColourWritesOnlyWhatWasDrawnSince) {
  constexpr int width = 128, height = 4;
  std::vector<std::uint32_t> pixels(width * height, stale);
  const Canvas canvas{pixels.data(), width, height, width};
  const auto at = [&](int x, int y) -> std::uint32_t& { return pixels[static_cast<std::size_t>(y) * width + x]; };
  const auto draw = [&](PendingClear& clear, PixelRect rect) {
    clear.land(canvas, rect);
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) at(x, y) = drawn;
  };
  PendingClear clear;
  clear.start(canvas, cleared);
  draw(clear, PixelRect{10, 1, 20, 2});
  clear.land_all(canvas);
  // A pixel far from anything drawn, changed behind the clear's back, shows
  // whether the next clear writes there.
  const std::uint32_t marker = 0xFF123456u;
  at(100, 3) = marker;
  clear.start(canvas, cleared);
  draw(clear, PixelRect{100, 0, 104, 1});
  clear.land_all(canvas);
  EXPECT_EQ(at(100, 3), marker) << "a pixel the last clear left clean is not written again";
  EXPECT_EQ(at(15, 1), cleared) << "what was drawn last time is cleared";
  EXPECT_EQ(at(101, 0), drawn);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!(y == 3 && x == 100) && !(y == 0 && x >= 100 && x < 104)) ASSERT_EQ(at(x, y), cleared) << x << ", " << y;
  struct Case {
    const char* what;
    std::uint32_t colour;
    bool drawn_unseen;
  };
  for (const Case& c : {Case{"another colour", 0xFF000000u, false}, Case{"drawing it did not see", cleared, true}}) {
    at(100, 3) = marker;
    if (c.drawn_unseen) clear.forget_clean();
    clear.start(canvas, c.colour);
    clear.land_all(canvas);
    EXPECT_EQ(at(100, 3), c.colour) << c.what;
    EXPECT_EQ(at(101, 0), c.colour) << c.what;
  }
}

// Once every row is real and drawn on from edge to edge (a floor over the
// whole picture) the clear is settled: landing writes nothing more, and the
// next clear of the same colour writes every pixel, all having been drawn.
TEST(PendingClear, RowsDrawnOnFromEdgeToEdgeSettleItAndAllClearNextTime) {
  constexpr int width = 100, height = 3;
  std::vector<std::uint32_t> pixels(width * height, stale);
  const Canvas canvas{pixels.data(), width, height, width};
  PendingClear clear;
  clear.start(canvas, cleared);
  clear.cover(canvas, 0, 0, width);
  clear.cover(canvas, 1, -4, width + 4);
  clear.cover(canvas, 2, 0, 60);
  EXPECT_FALSE(clear.settled()) << "a row still promises the colour";
  clear.land(canvas, PixelRect{60, 2, width, 3});
  EXPECT_EQ(pixels[2 * width + 70], cleared);
  EXPECT_TRUE(clear.settled());
  std::fill(pixels.begin(), pixels.end(), drawn);
  clear.land(canvas, PixelRect{0, 0, width, height});
  clear.cover(canvas, 1, 10, 20);
  clear.land_all(canvas);
  for (const std::uint32_t pixel : pixels) ASSERT_EQ(pixel, drawn);
  clear.start(canvas, cleared);
  EXPECT_FALSE(clear.settled());
  clear.land_all(canvas);
  for (const std::uint32_t pixel : pixels) ASSERT_EQ(pixel, cleared);
}

// Frame after frame on the software image, whatever moves, and with SDL's
// own renderer drawing outlines between: each frame reads as the same
// drawing on an image fresh from its start.
TEST(PendingClear, QuietFramesReadAsDrawnOnAFreshImage) {
  auto kept = platform::Gfx::create_headless();
  ASSERT_TRUE(kept);
  const platform::Color background = platform::Color::hex(0x203040);
  const auto frame = [&](platform::Gfx& gfx, int n) {
    gfx.clear(platform::c_black);
    gfx.clear(background);
    gfx.set_color(platform::Color::hex(0xE0C000));
    gfx.set_alpha(0.5);
    gfx.draw_rectangle(30 + 40 * n, 100, 99 + 40 * n, 149, false);
    gfx.set_alpha(1);
    gfx.draw_rectangle(600, 10 * n, 700, 10 * n + 5, false);
    // Last, so nothing drawn after it is what tells.
    if (n % 2 == 1) gfx.draw_rectangle(300, 500 + n, 420, 640, true);
  };
  for (int n = 0; n < 5; ++n) {
    frame(*kept, n);
    const std::vector<std::uint32_t> pixels = kept->read_pixels();
    kept->frame_done();
    auto fresh = platform::Gfx::create_headless();
    ASSERT_TRUE(fresh);
    frame(*fresh, n);
    ASSERT_TRUE(pixels == fresh->read_pixels()) << "frame " << n;
  }
}

// Through the software image: a frame cleared, a layer cleared to grey with
// one lit square, multiplied over the view, reads as drawn in full.
TEST(PendingClear, TheSoftwareImageAndItsLayersReadAsIfClearedAtOnce) {
  auto gfx = platform::Gfx::create_headless();
  ASSERT_TRUE(gfx);
  platform::Layer* layer = gfx->layer_create(platform::view_width, platform::view_height);
  ASSERT_TRUE(layer);
  gfx->clear(platform::Color::hex(0xC08040));
  gfx->set_target(layer);
  gfx->clear(platform::Color::hex(0x808080));
  gfx->set_color(platform::c_white);
  gfx->draw_rectangle(100, 200, 149, 219, false);
  gfx->reset_target();
  gfx->set_color(platform::Color::hex(0x00FF00));
  gfx->draw_rectangle(0, 0, 9, 9, false);
  gfx->set_blend(platform::Blend::multiply);
  gfx->draw_layer(layer, 0, 0, 1);
  gfx->set_blend(platform::Blend::normal);
  const std::vector<std::uint32_t> pixels = gfx->read_pixels();
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * platform::view_width + x]; };
  EXPECT_EQ(at(5, 5), 0xFF008000u) << "green, halved";
  EXPECT_EQ(at(120, 210), 0xFFC08040u) << "under the lit square";
  EXPECT_EQ(at(99, 210), 0xFF604020u) << "beside it, in the same rows";
  EXPECT_EQ(at(700, 1300), 0xFF604020u) << "a row the layer never drew on";
}

}  // namespace
