// A web page's copy of the picture: in the page's byte order and opaque, and
// the rows a frame changed, so the page redraws those and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/page_picture.h"

namespace platform {
std::ostream& operator<<(std::ostream& out, const RowBand& band) { return out << "[" << band.top << ", " << band.bottom << ")"; }
}  // namespace platform

namespace {

using platform::PagePicture;
using platform::RowBand;

// A view 13 pixels wide (not a whole number of four-pixel groups), rows
// `pitch` apart.
struct view {
  int width = 13, height = 240, pitch = 16;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(pitch) * height, 0xFF102030u);
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
  std::vector<RowBand> into(PagePicture& picture) { return picture.take(pixels.data(), pitch, width, height); }
};

using bands = std::vector<RowBand>;

TEST(PagePictureTest, TheFirstFrameIsWholeInThePagesByteOrderAndOpaque) {
  view v;
  v.at(0, 0) = 0x00112233u;   // no opacity: the page shows it opaque
  v.at(12, 5) = 0xFFAABBCCu;  // the last pixel of a row, past the groups of four
  PagePicture picture;
  EXPECT_EQ(v.into(picture), (bands{{0, v.height}}));
  const std::uint32_t* rgba = picture.rgba();
  EXPECT_EQ(rgba[0], 0xFF332211u);
  EXPECT_EQ(rgba[5 * v.width + 12], 0xFFCCBBAAu);
  EXPECT_EQ(rgba[1], 0xFF302010u);
  // The same frame again changes nothing.
  EXPECT_TRUE(v.into(picture).empty());
}

TEST(PagePictureTest, OnlyTheChangedRowsGoAndNearOnesJoin) {
  struct change_case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // x, y changed
    bands expected;
  };
  const int gap = PagePicture::joined_gap;
  const std::vector<change_case> cases = {
      {"one pixel in a group of four", {{2, 40}}, {{40, 41}}},
      {"one pixel past the groups", {{12, 119}}, {{119, 120}}},
      {"rows far apart", {{0, 3}, {5, 3 + gap + 2}}, {{3, 4}, {3 + gap + 2, 3 + gap + 3}}},
      {"rows close together", {{0, 3}, {5, 3 + gap}}, {{3, 4 + gap}}},
      {"a block", {{4, 60}, {4, 61}, {4, 62}}, {{60, 63}}},
      {"more bands than are sent: one from first to last",
       {{0, 5}, {0, 25}, {0, 45}, {0, 65}, {0, 85}, {0, 105}, {0, 125}, {0, 145}, {0, 165}, {0, 185}},
       {{5, 186}}},
  };
  for (const change_case& c : cases) {
    view v;
    PagePicture picture;
    v.into(picture);
    for (const auto& [x, y] : c.pixels) v.at(x, y) ^= 0x00010000u;
    EXPECT_EQ(v.into(picture), c.expected) << c.what;
    // What the page gets is the new picture, everywhere.
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(picture.rgba()[y * v.width + x], 0xFF302011u) << c.what;
    EXPECT_TRUE(v.into(picture).empty()) << c.what;
  }
}

TEST(PagePictureTest, AForgottenPictureOrANewSizeGoesWhole) {
  view v;
  PagePicture picture;
  v.into(picture);
  picture.forget();
  EXPECT_EQ(v.into(picture), (bands{{0, v.height}}));
  v.height = 100;
  EXPECT_EQ(v.into(picture), (bands{{0, 100}}));
  v.width = 9;
  EXPECT_EQ(v.into(picture), (bands{{0, 100}}));
  EXPECT_TRUE(v.into(picture).empty());
  v.width = 0;
  EXPECT_TRUE(v.into(picture).empty());
}

}  // namespace
