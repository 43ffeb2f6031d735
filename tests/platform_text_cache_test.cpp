// Texts prepared once: a text seen in an earlier frame is neither laid out
// nor rendered again, and yet draws the same pixels; what changes its look
// (colour, wrap width) is prepared afresh; idle entries and entries past the
// byte budget go, least recently used first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/text/text_cache.h"

namespace {

using namespace platform;

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gfx, nullptr);
    font = gfx->load_font("Lato", "Regular", 32);
    ASSERT_NE(font, nullptr);
    gfx->set_font(font);
  }
  // One frame of a small screen: a heading and a wrapped paragraph.
  std::vector<std::uint32_t> draw_screen(Color colour) {
    gfx->clear(c_black);
    gfx->set_color(colour);
    gfx->draw_text(20, 20, "Food: 65/65");
    gfx->draw_text_ext(20, 80, "Average delivery to Kwethluk, pay $225.10", -1, 300);
    auto pixels = gfx->read_pixels();
    gfx->frame_done();
    return pixels;
  }
  std::unique_ptr<Gfx> gfx = Gfx::create_headless();
  const Font* font = nullptr;
};

TEST_F(TextCacheTest, TextsSeenBeforeAreNeitherLaidOutNorRenderedAgain) {
  const auto first = draw_screen(c_white);
  const TextCache& cache = gfx->text_cache();
  const auto blocks = cache.blocks_made(), images = cache.images_made();
  const std::size_t lines = cache.images();
  EXPECT_GE(lines, 3u) << "the heading and the paragraph's wrapped lines";

  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(draw_screen(c_white), first);
  EXPECT_EQ(cache.blocks_made(), blocks);
  EXPECT_EQ(cache.images_made(), images);
  // Measuring a text already drawn reads its layout.
  EXPECT_GT(gfx->text_width("Food: 65/65"), 100);
  EXPECT_EQ(cache.blocks_made(), blocks);

  // Another colour renders the lines again but keeps their layout.
  const auto yellow = draw_screen(Color::hex(0xFFD24A));
  EXPECT_NE(yellow, first);
  EXPECT_EQ(cache.blocks_made(), blocks);
  EXPECT_EQ(cache.images_made(), images + lines);
  // Another wrap width lays the paragraph out again.
  gfx->draw_text_ext(20, 80, "Average delivery to Kwethluk, pay $225.10", -1, 500);
  EXPECT_EQ(cache.blocks_made(), blocks + 1);
}

TEST_F(TextCacheTest, EntriesIdleForFiveSecondsGoWhileTextsInUseStay) {
  gfx->draw_text(20, 20, "Mush");
  gfx->draw_text(20, 80, "Whoa");
  for (int frame = 0; frame < 400; ++frame) {
    gfx->draw_text(20, 20, "Mush");
    gfx->frame_done();
  }
  EXPECT_EQ(gfx->text_cache().images(), 1u);
  EXPECT_EQ(gfx->text_cache().blocks(), 1u);
  const auto made = gfx->text_cache().images_made();
  gfx->draw_text(20, 20, "Mush");
  EXPECT_EQ(gfx->text_cache().images_made(), made);
}

TEST(TextCacheBudget, PastItsBudgetTheLeastRecentlyUsedGoFirst) {
  TextCache cache;
  const auto image_of = [](int width) {
    TextImage image;
    image.image = SpanImage(std::vector<std::uint32_t>(static_cast<std::size_t>(width) * 10, 0xFFFFFFFFu), width, 10,
                            0, 0);
    image.width = width;
    image.height = 10;
    return image;
  };
  const auto key = [](const char* line) { return TextCache::image_key(nullptr, 255, 255, 255, line); };
  cache.add_image(key("old"), image_of(100));
  cache.frame_done();
  cache.add_image(key("used"), image_of(100));
  cache.frame_done();
  cache.add_image(key("new"), image_of(100));
  ASSERT_NE(cache.find_image(key("used")), nullptr);  // now the most recently used
  const std::size_t budget = cache.bytes() - 1;
  cache.set_budget(budget);
  cache.frame_done();
  EXPECT_LE(cache.bytes(), budget);
  EXPECT_EQ(cache.find_image(key("old")), nullptr);
  EXPECT_NE(cache.find_image(key("used")), nullptr);
  EXPECT_NE(cache.find_image(key("new")), nullptr);

  cache.set_budget(0);
  cache.frame_done();
  EXPECT_EQ(cache.images(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TextCacheKeys, FontColourWrapAndStringAllTellEntriesApart) {
  int fonts[2];
  const std::string base = TextCache::image_key(&fonts[0], 1, 2, 3, "ab");
  EXPECT_NE(base, TextCache::image_key(&fonts[1], 1, 2, 3, "ab"));
  EXPECT_NE(base, TextCache::image_key(&fonts[0], 1, 2, 4, "ab"));
  EXPECT_NE(base, TextCache::image_key(&fonts[0], 1, 2, 3, "abc"));
  const std::string block = TextCache::block_key(&fonts[0], 300, "ab");
  EXPECT_NE(block, TextCache::block_key(&fonts[0], -1, "ab"));
  EXPECT_NE(block, TextCache::block_key(&fonts[1], 300, "ab"));
  EXPECT_NE(block, TextCache::block_key(&fonts[0], 300, "a"));
}

}  // namespace
