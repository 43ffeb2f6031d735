// The game's icon at the sizes a phone's home screen asks for: rounded for
// the desktop and the browser tab, full-bleed for a phone to cut to its own
// shape with the scene inside the part every cut keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "assets/icon_art.h"

namespace {

std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }

TEST(AssetsIcon, EachShapeAtEachSizeFillsWhatItShould) {
  const struct {
    int asked, made;
    assets::icon_shape shape;
  } cases[] = {
      {48, 48, assets::icon_shape::rounded},        {192, 192, assets::icon_shape::rounded},
      {512, 512, assets::icon_shape::full_bleed},   {180, 180, assets::icon_shape::full_bleed},
      {4, assets::icon_size_min, assets::icon_shape::rounded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto pixels = assets::paint_icon(c.asked, c.shape);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.made) * c.made);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * c.made + x]; };
    const int last = c.made - 1;
    if (c.shape == assets::icon_shape::full_bleed) {
      // A cut may keep any part of the square: none of it is clear.
      for (const std::uint32_t p : pixels) ASSERT_EQ(alpha(p), 255u);
    } else {
      for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(alpha(at(x, y)), 0u);
      EXPECT_EQ(alpha(at(c.made / 2, c.made / 2)), 255u);
    }
  }
}

TEST(AssetsIcon, TheFullBleedSceneStandsInsideTheCircleEveryPhoneKeeps) {
  // The dog is the darkest grey on the snow: every pixel of its coat lies
  // within the middle circle (80 % of the side across).
  constexpr int size = 256;
  const auto pixels = assets::paint_icon(size, assets::icon_shape::full_bleed);
  int coat = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
      if (p != 0xFF4A4F58u) continue;
      ++coat;
      EXPECT_LE(std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0), size * 0.4) << x << "," << y;
    }
  EXPECT_GT(coat, 100);
}

}  // namespace
