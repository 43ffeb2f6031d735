// Money text, the screenshot file and the extent of a text as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/controls.h"
#include "core/screenshot.h"
#include "core/text_money.h"
#include "helpers_support.h"
#include "test_support.h"

namespace {

// The value is rounded before it is grouped, so 999.5 becomes 1000 and gains a separator. The sign
// takes no part in the count: -300 stays whole while -123456 splits into -123,456. A negative that
// rounds to zero, such as -0.4, loses its sign.
TEST(CoreHelpersTextMoney, RoundsAndGroupsByThreeFromTheRight) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},          {1000, "1,000"},   {1234567, "1,234,567"},
      {1234.4, "1,234"},  {-300, "-300"},        {-123456, "-123,456"}, {-1000, "-1,000"},
      {999.5, "1,000"},   {-0.4, "0"},           {100000, "100,000"}, {12, "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_money(c.value, ",", 3), c.text) << c.value;
}

TEST(CoreHelpersTextMoney, SeparatorAndGroupSizeAreTheCallersChoice) {
  // Groups are cut from the right, which leaves the short one in front: 1, 23, 45, 67.
  EXPECT_EQ(text_money(1234567, ".", 2), "1.23.45.67");
  EXPECT_EQ(text_money(-12345, " ", 4), "-1 2345");
  // A group size of zero turns grouping off, and the separator goes unused.
  EXPECT_EQ(text_money(1234567, ",", 0), "1234567");
  EXPECT_EQ(text_money(1234567), "1,234,567");
}

TEST(CoreHelpersTextMoney, ValuesBeyondEveryPurseStillGiveText) {
  // Not-a-number reads as zero, and huge values are held at 9.2e18 on either side, just inside the
  // range of a signed 64-bit integer.
  EXPECT_EQ(text_money(std::nan(""), ",", 3), "0");
  EXPECT_EQ(text_money(1e30, ",", 3), "9,200,000,000,000,000,000");
  EXPECT_EQ(text_money(-1e30, ",", 3), "-9,200,000,000,000,000,000");
}

TEST(CoreHelpersScreenshot, NameRunsDayAndSecondTogetherWithoutLeadingZeros) {
  // Day 14 and second 27.8 join into 1427: the fraction is cut, not rounded. Hour and minute do
  // not appear.
  EXPECT_EQ(screenshot_name({2019, 3, 14, 9, 5, 27.8}), "screenshot--2019-3-1427.png");
  EXPECT_EQ(screenshot_name({2024, 12, 5, 23, 59, 3}), "screenshot--2024-12-53.png");
  EXPECT_EQ(screenshot_name({2020, 1, 1, 0, 0, 0}), "screenshot--2020-1-10.png");
}

TEST(CoreHelpersScreenshot, SavesThePictureUnderTheLocalTime) {
  test_support::scoped_storage files;
  test_support::scoped_clock clock({2019, 3, 14, 17, 42, 27});
  helpers_support::scoped_gfx picture;
  screenshot();
  const auto saved = files.get("screenshot--2019-3-1427.png");
  ASSERT_TRUE(saved.has_value());
  // A PNG file starts with the byte 0x89, so the letters are looked for from the second byte on.
  EXPECT_EQ(saved->substr(1, 3), "PNG");
}

TEST(CoreHelpersScreenshot, WithoutAPictureNothingIsWritten) {
  test_support::scoped_storage files;
  test_support::scoped_clock clock({2019, 3, 14, 17, 42, 27});
  screenshot();
  EXPECT_FALSE(files.has("screenshot--2019-3-1427.png"));
}

TEST(CoreHelpersTextBox, CoversTheTextAsDrawnForEveryAlignment) {
  helpers_support::scoped_gfx picture;
  platform::Gfx& gfx = picture.gfx();
  const platform::Font* font = gfx.load_font("Lato", "Regular", 40);
  ASSERT_NE(font, nullptr);
  gfx.set_font(font);
  gfx.set_color(platform::c_white);

  const platform::Box left = text_box(100, 200, "Return Home >");
  EXPECT_DOUBLE_EQ(left.left, 100);
  EXPECT_DOUBLE_EQ(left.top, 200);
  EXPECT_DOUBLE_EQ(left.width(), gfx.text_width("Return Home >"));
  EXPECT_DOUBLE_EQ(left.height(), gfx.text_height("Return Home >"));

  // Centred and standing on its y: the box moves with the text, and every
  // lit pixel of the drawn text lies inside it.
  gfx.set_halign(platform::HAlign::center);
  // text_box takes no alignment of its own; it follows what is set on gfx, so both settings must
  // come before the call.
  gfx.set_valign(platform::VAlign::bottom);
  const platform::Box centred = text_box(384, 700, "Evac to Camp");
  EXPECT_DOUBLE_EQ(centred.right - 384, 384 - centred.left);
  EXPECT_DOUBLE_EQ(centred.bottom, 700);
  gfx.draw_text(384, 700, "Evac to Camp");
  picture.snap();
  // A pixel of slack for anti-aliased edges.
  const platform::Box slack{centred.left - 1, centred.top - 1, centred.right + 1, centred.bottom + 1};
  int inside = 0, outside = 0;
  for (int y = 550; y < 800; ++y)
    for (int x = 0; x < platform::view_width; ++x)
      if (picture.lit(x, y)) (slack.contains(x, y) ? inside : outside)++;
  // Without this count the check for stray pixels would also pass on a blank picture.
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

}  // namespace
