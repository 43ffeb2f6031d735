// Bars, dividers and stacked-slice models on the headless picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/draw_bar.h"
#include "core/draw_model.h"
#include "helpers_support.h"

namespace {

using platform::Color;

constexpr Color red = Color::hex(0xFF0000);
constexpr Color green = Color::hex(0x00FF00);

TEST(CoreHelpersDrawBar, ResultsFollowValueOverTotalWithoutClamping) {
  const struct {
    double x, y, direction, length, value, total;
    bar_result expected;
  } cases[] = {
      // Half full across the room.
      {0, 100, 0, 768, 5, 10, {768, 100, 384, 384, 100}},
      // 15 of 10 overshoots the far end by half the length.
      {100, 500, 0, 200, 15, 10, {300, 500, 300, 400, 500}},
      // A negative value points backwards; 90 is up the screen.
      {100, 500, 90, 200, -5, 10, {100, 300, -100, 100, 600}},
      // Straight down, as the scroll track runs.
      {768, 0, 270, 1366, 500, 1000, {768, 1366, 683, 768, 683}},
      // A total of 0 fills nothing.
      {50, 60, 0, 100, 7, 0, {150, 60, 0, 50, 60}},
  };
  for (const auto& c : cases) {
    bar_result bar;
    draw_bar(bar, c.x, c.y, c.direction, c.length, c.value, c.total, 1, 1, green, red, 10, 4);
    EXPECT_NEAR(bar.endx, c.expected.endx, 1e-9) << c.value;
    EXPECT_NEAR(bar.endy, c.expected.endy, 1e-9) << c.value;
    EXPECT_NEAR(bar.fill_dist, c.expected.fill_dist, 1e-9) << c.value;
    EXPECT_NEAR(bar.fillx, c.expected.fillx, 1e-9) << c.value;
    EXPECT_NEAR(bar.filly, c.expected.filly, 1e-9) << c.value;
  }
}

TEST(CoreHelpersDrawBar, OvershootingFillDrawsPastTheBackLayer) {
  helpers_support::scoped_gfx picture;
  platform::Gfx& gfx = picture.gfx();
  gfx.set_color(Color::hex(0x123456));
  gfx.set_alpha(0.25);
  bar_result bar;
  // Back 14 px wide (thickness 10 + padding 4), fill 10 px wide, 1.5 lengths long.
  draw_bar(bar, 100, 500, 0, 200, 15, 10, 1, 1, green, red, 10, 4);
  picture.snap();
  EXPECT_EQ(picture.at(150, 500), 0x00FF00u);
  EXPECT_EQ(picture.at(350, 500), 0x00FF00u);  // past the far end
  EXPECT_EQ(picture.at(398, 500), 0x00FF00u);
  EXPECT_EQ(picture.at(403, 500), 0u);
  EXPECT_EQ(picture.at(150, 506), 0xFF0000u);  // the back shows around the fill
  EXPECT_EQ(picture.at(350, 506), 0u);         // but only over its own length
  EXPECT_EQ(picture.at(150, 509), 0u);
  // Opacity back at 1, the caller's colour untouched.
  EXPECT_DOUBLE_EQ(gfx.alpha(), 1);
  EXPECT_EQ(gfx.color(), Color::hex(0x123456));
}

TEST(CoreHelpersDrawBar, OpacitiesApplyPerLayer) {
  helpers_support::scoped_gfx picture;
  bar_result bar;
  draw_bar(bar, 0, 300, 0, 768, 2, 10, 0.5, 0, green, red, 8, 2);
  picture.snap();
  EXPECT_NEAR((picture.at(100, 300) >> 8) & 0xFF, 128, 2);  // half-green fill
  EXPECT_EQ(picture.at(500, 300), 0u);                      // invisible back layer
}

TEST(CoreHelpersDrawBreak, DrawsAFullWidthDividerCentredOnItsY) {
  helpers_support::scoped_gfx picture;
  picture.gfx().set_color(red);
  draw_break(0, 700, 0, 768, 8, platform::c_white);
  picture.snap();
  for (double x : {2.0, 384.0, 765.0}) {
    EXPECT_EQ(picture.at(x, 697), 0xFFFFFFu) << x;
    EXPECT_EQ(picture.at(x, 702), 0xFFFFFFu) << x;
    EXPECT_EQ(picture.at(x, 694), 0u) << x;
    EXPECT_EQ(picture.at(x, 706), 0u) << x;
  }
  EXPECT_EQ(picture.gfx().color(), red);
}

// A model of `frames` slices, each a single pixel of its own colour.
const platform::Sprite* slices(platform::Gfx& gfx, int frames, std::vector<std::uint32_t>& colours) {
  colours.clear();
  for (int k = 0; k < frames; ++k) colours.push_back(0xFF000000u | static_cast<std::uint32_t>(0x101010 * (k + 1)));
  return gfx.sprite_from_pixels("slices", 1, 1, frames, colours.data(), 0, 0);
}

TEST(CoreHelpersDrawModel, TwelveSlicesAtScaleFourSpanFortyFourPxUpward) {
  helpers_support::scoped_gfx picture;
  std::vector<std::uint32_t> colours;
  const platform::Sprite* model = slices(picture.gfx(), 12, colours);
  draw_model(200, 300, model, 4, 0);
  picture.snap();
  // Slice k is a 4 × 4 block whose top-left is at (200, 300 - 4k).
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(picture.at(201, 300 - 4 * k + 1), colours[static_cast<std::size_t>(k)] & 0xFFFFFF) << k;
    EXPECT_EQ(picture.at(203, 300 - 4 * k + 3), colours[static_cast<std::size_t>(k)] & 0xFFFFFF) << k;
  }
  EXPECT_EQ(picture.at(201, 300 - 44 - 1), 0u);
  EXPECT_EQ(picture.at(201, 304), 0u);
  EXPECT_EQ(picture.at(204, 290), 0u);
}

TEST(CoreHelpersDrawModel, UpperSlicesCoverLowerOnesAndTurnAboutTheOrigin) {
  helpers_support::scoped_gfx picture;
  std::vector<std::uint32_t> colours;
  const platform::Sprite* model = slices(picture.gfx(), 3, colours);
  // Slices 8 px tall but only 4 px apart: each covers the top of the one below.
  draw_model(100, 100, model, 8, 0);
  picture.snap();
  EXPECT_EQ(picture.at(102, 85), colours[2] & 0xFFFFFF);
  EXPECT_EQ(picture.at(102, 90), colours[2] & 0xFFFFFF);
  EXPECT_EQ(picture.at(102, 94), colours[1] & 0xFFFFFF);
  EXPECT_EQ(picture.at(102, 104), colours[0] & 0xFFFFFF);

  // A bar-shaped slice turned by 90 degrees stands up from its origin.
  std::vector<std::uint32_t> long_slice(8, 0xFFFFFFFF);
  const platform::Sprite* bar = picture.gfx().sprite_from_pixels("bar", 8, 1, 1, long_slice.data(), 0, 0);
  draw_model(400, 600, bar, 4, 90);
  picture.snap();
  EXPECT_TRUE(picture.lit(401, 580));
  EXPECT_FALSE(picture.lit(420, 601));
}

TEST(CoreHelpersDrawModel, ExtendedFormTakesItsOwnSpacingTintAndOpacity) {
  helpers_support::scoped_gfx picture;
  std::vector<std::uint32_t> white(3, 0xFFFFFFFF);
  const platform::Sprite* model = picture.gfx().sprite_from_pixels("white", 1, 1, 3, white.data(), 0, 0);
  draw_model_ext(300, 400, model, 2, 3, 10, 0, red, 0.5);
  picture.snap();
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t pixel = picture.at(301, 400 - 10 * k + 2);
    EXPECT_NEAR(pixel >> 16, 128, 2) << k;
    EXPECT_EQ(pixel & 0xFFFF, 0u) << k;
  }
  EXPECT_EQ(picture.at(301, 395), 0u);   // the gap between slices
  EXPECT_EQ(picture.at(302, 401), 0u);   // 2 px wide
  EXPECT_EQ(picture.at(301, 403), 0u);   // 3 px tall
}

}  // namespace
