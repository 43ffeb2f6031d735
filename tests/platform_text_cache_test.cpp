// Texts prepared once: a text seen in an earlier frame is neither laid out
// nor rendered again, and yet draws the same pixels; what changes its look
// (colour, wrap width) is prepared afresh; idle entries and entries past the
// byte budget go, least recently used first.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/draw/software/software_canvas.h"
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

// What SDL_ttf renders for the line in that colour, premultiplied: the
// picture a line shaped and rendered afresh for each colour has.
std::vector<std::uint32_t> rendered_afresh(const Font* font, const std::string& line, Color colour, int& width) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font->ttf, line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  std::vector<std::uint32_t> pixels;
  for (int row = 0; row < argb->h; ++row)
    for (int column = 0; column < argb->w; ++column)
      pixels.push_back(premultiply(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                           row * argb->pitch)[column]));
  width = argb->w;
  SDL_FreeSurface(argb);
  return pixels;
}

std::vector<std::uint32_t> pixels_of(const TextImage& image) {
  const FrameSource source = image.image.source();
  std::vector<std::uint32_t> pixels;
  for (int row = 0; row < source.height; ++row)
    for (int column = 0; column < source.width; ++column) pixels.push_back(source.pixels[row * source.pitch + column]);
  return pixels;
}

TEST_F(TextCacheTest, ALineIsShapedOnceForItsWidthAndEveryColourAndDrawsAsRenderedAfresh) {
  const TextCache& cache = gfx->text_cache();
  const std::string line = "Kwethluk 12.4 km, $1,225";
  const auto shapes = cache.shapes_made();
  const double width = gfx->text_width(line);
  const Color colours[] = {c_white, Color::hex(0xFFD24A), c_black, Color::hex(0x3A7BD5)};
  for (const Color colour : colours) {
    gfx->set_color(colour);
    gfx->draw_text(10, 10, line);
  }
  EXPECT_EQ(cache.shapes_made(), shapes + 1) << "measured and drawn in four colours, shaped once";
  int w = 0, h = 0;
  TTF_SizeUTF8(font->ttf, line.c_str(), &w, &h);
  EXPECT_EQ(width, w) << "the width taken from the shaped line is the measured one";
  for (const Color colour : colours) {
    // Finding an entry only marks it used.
    const TextImage* image = const_cast<TextCache&>(cache).find_image(
        TextCache::image_key(font, colour.r, colour.g, colour.b, line));
    ASSERT_NE(image, nullptr);
    int afresh_width = 0;
    const auto afresh = rendered_afresh(font, line, colour, afresh_width);
    EXPECT_EQ(image->width, afresh_width);
    EXPECT_EQ(pixels_of(*image), afresh) << "colour " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
  }
  // A changed string is shaped anew, with its own width.
  const std::string changed = "Kwethluk 12.5 km, $1,225";
  gfx->draw_text(10, 10, changed);
  EXPECT_EQ(cache.shapes_made(), shapes + 2);
  TTF_SizeUTF8(font->ttf, changed.c_str(), &w, &h);
  EXPECT_EQ(gfx->text_width(changed), w);
  // Text wrapped at a width keeps the widths of its lines right.
  const std::string paragraph = "Average delivery to Kwethluk, pay $225.10";
  const auto wrapped = gfx->wrapped_lines(paragraph, 300);
  ASSERT_GE(wrapped.size(), 2u);
  double widest = 0;
  for (const std::string& piece : wrapped) {
    TTF_SizeUTF8(font->ttf, piece.c_str(), &w, &h);
    widest = std::max<double>(widest, w);
  }
  EXPECT_EQ(gfx->text_width(paragraph, -1, 300), widest);
}

// Lines asked for ahead are shaped at the end of later frames, one a
// frame and none in an unseen frame; a frame that then draws them shapes
// nothing more and draws what it would have drawn unreadied.
TEST_F(TextCacheTest, LinesAskedForAheadAreShapedOneAFrameAndThenDrawnAsUnreadied) {
  const TextCache& cache = gfx->text_cache();
  const auto shapes = cache.shapes_made();
  gfx->prepare_text_ahead(font, "Cash: $500");
  gfx->prepare_text_ahead(font, "Sled: 4/4");
  EXPECT_EQ(cache.shapes_made(), shapes) << "nothing shaped at once";
  EXPECT_FALSE(gfx->prepared_ahead());
  gfx->set_unseen(true);
  gfx->frame_done();
  gfx->set_unseen(false);
  EXPECT_EQ(cache.shapes_made(), shapes) << "nothing in an unseen frame";
  gfx->frame_done();
  EXPECT_EQ(cache.shapes_made(), shapes + 1);
  gfx->frame_done();
  EXPECT_EQ(cache.shapes_made(), shapes + 2);
  EXPECT_TRUE(gfx->prepared_ahead());

  const auto draw = [](Gfx& g, const Font* f) {
    g.set_font(f);
    g.clear(c_black);
    g.draw_text(30, 40, "Cash: $500");
    g.draw_text(30, 120, "Sled: 4/4");
    return g.read_pixels();
  };
  const auto readied = draw(*gfx, font);
  EXPECT_EQ(cache.shapes_made(), shapes + 2) << "drawn from the lines shaped ahead";
  auto straight = Gfx::create_headless();
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(readied, draw(*straight, straight->load_font("Lato", "Regular", 32)));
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
