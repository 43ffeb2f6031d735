// A clear put off until drawing: whatever is landed, covered or left in
// promise, the picture read at the end is the cleared one with the drawing
// on it; and a layer left in promise composes as its colour.
#include <gtest/gtest.h>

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
