// Drawing on the headless image: text extents, sprites, primitives, layers
// and blend modes, checked on real pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cstdint>
#include <vector>

#include "platform/gfx.h"

namespace {

using namespace platform;

std::uint32_t pixel(const std::vector<std::uint32_t>& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * view_width + x];
}
int red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
int green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
int blue(std::uint32_t argb) { return argb & 0xFF; }

class GfxTest : public ::testing::Test {
 protected:
  std::unique_ptr<Gfx> gfx = Gfx::create_headless();
};

TEST_F(GfxTest, TextExtentsGrowWithTextAndWrapIntoLines) {
  const Font* font = gfx->load_font("Lato", "Regular", 32);
  ASSERT_NE(font, nullptr);
  gfx->set_font(font);
  const double one = gfx->text_width("Mush");
  EXPECT_GT(one, 40);
  EXPECT_GT(gfx->text_width("Mush Mush"), one * 2);
  EXPECT_DOUBLE_EQ(gfx->text_height("Mush"), font->height);

  // Wrapped at a width that holds two words: three lines, none wider than the width.
  const char* text = "Mush mush mush mush mush mush";
  const double two_words = gfx->text_width("Mush mush");
  EXPECT_LE(gfx->text_width(text, -1, two_words), two_words);
  EXPECT_DOUBLE_EQ(gfx->text_height(text, 40, two_words), font->height + 2 * 40);
  // An explicit line break always breaks; a word wider than the width stands alone.
  EXPECT_DOUBLE_EQ(gfx->text_height("a\nb", 50, -1), font->height + 50);
  EXPECT_GT(gfx->text_width("Kwigillingok", -1, 10), 10);
}

TEST_F(GfxTest, UnknownFontFamilyIsRefusedRatherThanSilentlyReplaced) {
  EXPECT_EQ(gfx->load_font("No Such Family Anywhere", "Regular", 20), nullptr);
}

TEST_F(GfxTest, TextLandsWhereItsAlignmentSays) {
  gfx->set_font(gfx->load_font("League Spartan", "Bold", 48));
  gfx->clear(c_black);
  gfx->set_color(c_white);
  gfx->set_halign(HAlign::right);
  gfx->draw_text(400, 100, "HHHH");
  const auto pixels = gfx->read_pixels();
  int lit_left = 0, lit_right = 0;
  for (int y = 100; y < 160; ++y)
    for (int x = 0; x < view_width; ++x)
      if (red(pixel(pixels, x, y)) > 128) (x < 400 ? lit_left : lit_right)++;
  EXPECT_GT(lit_left, 100);
  EXPECT_EQ(lit_right, 0);
}

TEST_F(GfxTest, SpritesDrawScaledTintedAndTranslucent) {
  std::vector<std::uint32_t> white(4 * 4, 0xFFFFFFFF);
  const Sprite* square = gfx->sprite_from_pixels("square", 4, 4, 1, white.data(), 2, 2);
  gfx->clear(c_black);
  gfx->draw_sprite_ext(square, 0, 100, 100, 10, 10, 0, Color::hex(0xFF0000), 0.5);
  const auto pixels = gfx->read_pixels();
  EXPECT_NEAR(red(pixel(pixels, 100, 100)), 128, 2);  // half of red over black
  EXPECT_EQ(green(pixel(pixels, 100, 100)), 0);
  EXPECT_NEAR(red(pixel(pixels, 81, 81)), 128, 2);  // 20 × 20 around the origin
  EXPECT_EQ(red(pixel(pixels, 78, 100)), 0);
  EXPECT_EQ(red(pixel(pixels, 122, 100)), 0);
}

TEST_F(GfxTest, FramesComeFromTheirOwnPartOfTheStrip) {
  std::vector<std::uint32_t> strip = {0xFFFF0000, 0xFF00FF00};  // two frames of 1 × 1
  const Sprite* frames = gfx->sprite_from_pixels("frames", 1, 1, 2, strip.data(), 0, 0);
  gfx->clear(c_black);
  gfx->draw_sprite_ext(frames, 1, 10, 10, 8, 8, 0, c_white, 1);
  gfx->draw_sprite_ext(frames, 2, 30, 10, 8, 8, 0, c_white, 1);  // wraps to frame 0
  const auto pixels = gfx->read_pixels();
  EXPECT_EQ(pixel(pixels, 14, 14) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(pixel(pixels, 34, 14) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(GfxTest, WideLinesRectanglesAndCirclesCoverTheirArea) {
  gfx->clear(c_black);
  gfx->set_color(c_white);
  gfx->draw_line(0, 50, 768, 50, 8);
  gfx->draw_rectangle(100, 200, 199, 299, false);
  gfx->draw_circle(400, 400, 50, false);
  const auto pixels = gfx->read_pixels();
  EXPECT_GT(red(pixel(pixels, 300, 47)), 200);
  EXPECT_GT(red(pixel(pixels, 300, 53)), 200);
  EXPECT_EQ(red(pixel(pixels, 300, 58)), 0);
  EXPECT_GT(red(pixel(pixels, 150, 250)), 200);
  EXPECT_EQ(red(pixel(pixels, 201, 250)), 0);
  EXPECT_GT(red(pixel(pixels, 400, 400)), 200);
  EXPECT_GT(red(pixel(pixels, 440, 400)), 200);
  EXPECT_EQ(red(pixel(pixels, 460, 400)), 0);
}

TEST_F(GfxTest, ColourGradedEllipseShadesFromCentreToEdge) {
  gfx->clear(c_black);
  gfx->draw_ellipse_color(200, 300, 400, 400, Color::hex(0xFFFFFF), Color::hex(0x0000FF), false);
  const auto pixels = gfx->read_pixels();
  EXPECT_GT(red(pixel(pixels, 300, 350)), 240);
  EXPECT_LT(red(pixel(pixels, 395, 350)), 60);
  EXPECT_GT(blue(pixel(pixels, 395, 350)), 200);
}

TEST_F(GfxTest, LayerDrawsOverTheViewAtItsOpacityAndBlendModesCombine) {
  Layer* layer = gfx->layer_create(view_width, view_height);
  ASSERT_TRUE(gfx->layer_exists(layer));
  gfx->set_target(layer);
  gfx->clear(c_black, 0.5);
  gfx->reset_target();
  gfx->clear(Color::hex(0xC8C8C8));
  gfx->draw_layer(layer, 0, 0, 1);
  // Two opacities multiply: a layer of half-black drawn at full opacity halves the grey.
  auto pixels = gfx->read_pixels();
  EXPECT_NEAR(red(pixel(pixels, 10, 10)), 100, 2);

  std::vector<std::uint32_t> white(16, 0xFFFFFFFF);
  const Sprite* square = gfx->sprite_from_pixels("square", 4, 4, 1, white.data(), 0, 0);
  gfx->clear(Color::hex(0x404040));
  gfx->set_blend(Blend::additive);
  gfx->draw_sprite_ext(square, 0, 0, 0, 1, 1, 0, Color::hex(0x404040), 1);
  gfx->set_blend(Blend::multiply);
  gfx->draw_sprite_ext(square, 0, 10, 0, 1, 1, 0, Color::hex(0x808080), 1);
  gfx->set_blend(Blend::normal);
  pixels = gfx->read_pixels();
  EXPECT_NEAR(red(pixel(pixels, 1, 1)), 0x80, 1);
  EXPECT_NEAR(red(pixel(pixels, 11, 1)), 0x20, 1);

  // A dropped layer is known to be gone; drawing it is harmless.
  gfx->drop_layers();
  EXPECT_FALSE(gfx->layer_exists(layer));
  gfx->draw_layer(layer, 0, 0, 1);
}

// A clear of the image waits for the next drawing; whatever comes next,
// shapes, pictures, a layer or reading the pixels, finds it in place.
TEST_F(GfxTest, AClearIsInPlaceBeforeWhateverIsDrawnNext) {
  std::vector<std::uint32_t> white(16, 0xFFFFFFFF);
  const Sprite* square = gfx->sprite_from_pixels("square", 4, 4, 1, white.data(), 0, 0);
  Layer* layer = gfx->layer_create(8, 8);
  gfx->set_target(layer);
  gfx->clear(Color::hex(0x00FF00));
  gfx->reset_target();
  gfx->clear(Color::hex(0xFF0000));
  gfx->clear(Color::hex(0x0000FF));  // the later clear wins
  gfx->set_color(c_white);
  gfx->draw_rectangle(10, 10, 13, 13, false);
  gfx->draw_sprite(square, 0, 20, 10);
  gfx->draw_layer(layer, 30, 10, 1);
  auto pixels = gfx->read_pixels();
  EXPECT_EQ(pixel(pixels, 0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(pixel(pixels, 11, 11) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixel(pixels, 21, 11) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixel(pixels, 31, 11) & 0xFFFFFF, 0x00FF00u);

  // A clear with nothing drawn after it still shows.
  gfx->clear(Color::hex(0x804020));
  pixels = gfx->read_pixels();
  EXPECT_EQ(pixel(pixels, 11, 11) & 0xFFFFFF, 0x804020u);
}

// Filled rectangles on the software image are our own loop; they must land
// where, and leave exactly the pixels that, SDL's software renderer does.
TEST_F(GfxTest, FilledRectanglesLeaveThePixelsOfTheSoftwareRenderer) {
  struct Case {
    double x1, y1, x2, y2;
    std::uint32_t rgb;
    double alpha;
  };
  const Case cases[] = {{10.4, 20.6, 57.2, 33.9, 0xE0C030, 0.45}, {-5, -3, 12, 8, 0x2050A0, 0.8},
                        {700, 1300, 800, 1400, 0xFFFFFF, 0.3},     {30, 40, 30, 40, 0x10FF80, 1},
                        {100, 50, 60, 10, 0x000000, 0.6},          {5, 90, 300, 91.5, 0x804020, 0.05}};
  SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(reference, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(reference);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // A background that varies in every channel, opacity included.
  std::vector<std::uint32_t> background(static_cast<std::size_t>(view_width) * view_height);
  for (std::size_t i = 0; i < background.size(); ++i)
    background[i] = static_cast<std::uint32_t>((i * 2654435761u) ^ (i >> 3)) | 0x40000000u;
  const Sprite* backdrop =
      gfx->sprite_from_pixels("backdrop", view_width, view_height, 1, background.data(), 0, 0);
  gfx->clear(c_black, 0);
  gfx->set_blend(Blend::normal);
  gfx->draw_sprite(backdrop, 0, 0, 0);
  const auto start = gfx->read_pixels();
  std::memcpy(reference->pixels, start.data(), start.size() * 4);
  for (const Case& c : cases) {
    gfx->set_color(Color::hex(c.rgb));
    gfx->set_alpha(c.alpha);
    gfx->draw_rectangle(c.x1, c.y1, c.x2, c.y2, false);
    const SDL_Color colour = {static_cast<Uint8>(c.rgb >> 16), static_cast<Uint8>(c.rgb >> 8),
                              static_cast<Uint8>(c.rgb), static_cast<Uint8>(std::lround(c.alpha * 255))};
    SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
    const SDL_FRect rect{static_cast<float>(std::min(c.x1, c.x2)), static_cast<float>(std::min(c.y1, c.y2)),
                         static_cast<float>(std::abs(c.x2 - c.x1) + 1), static_cast<float>(std::abs(c.y2 - c.y1) + 1)};
    SDL_RenderFillRectF(sdl, &rect);
  }
  SDL_RenderFlush(sdl);
  const auto ours = gfx->read_pixels();
  const auto* theirs = static_cast<const std::uint32_t*>(reference->pixels);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != theirs[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_NE(ours, start);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(reference);
}

// A shaded shape drawn again as before is kept as SDL filled it and only
// blended: over a background that varies in every channel the
// colour-graded ellipse, kept, and a wide line and a circle of one colour,
// left to SDL, leave the pixels of SDL's own drawing in every frame.
TEST_F(GfxTest, ShapesDrawnAgainAreKeptAndLeaveTheSamePixels) {
  std::vector<std::uint32_t> background(static_cast<std::size_t>(view_width) * view_height);
  for (std::size_t i = 0; i < background.size(); ++i)
    background[i] = static_cast<std::uint32_t>((i * 2654435761u) ^ (i >> 5)) | 0x50000000u;
  const Sprite* backdrop = gfx->sprite_from_pixels("backdrop", view_width, view_height, 1, background.data(), 0, 0);
  const auto frame = [&] {
    gfx->clear(c_black, 0);
    gfx->draw_sprite(backdrop, 0, 0, 0);
    gfx->set_alpha(0.7);
    gfx->draw_ellipse_color(480.3, 80.6, 760.2, 140.1, Color::hex(0xFFF050), Color::hex(0xFFC800), false);
    gfx->set_color(Color::hex(0x3080F0));
    gfx->set_alpha(0.45);
    gfx->draw_line(752.5, 1366, 752.5 + 1e-14, 0, 16);
    gfx->set_color(Color::hex(0xE0E0E0));
    gfx->draw_circle(200.25, 300.75, 33.3, false);
    gfx->set_alpha(1);
    auto pixels = gfx->read_pixels();
    gfx->frame_done();
    return pixels;
  };
  const auto drawn_by_sdl = frame();
  EXPECT_EQ(gfx->kept_shape_count(), 0u);
  for (int again = 0; again < 3; ++again) {
    const auto kept = frame();
    std::size_t differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i] != drawn_by_sdl[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differing;
      }
    EXPECT_EQ(differing, 0u) << "frame " << again + 2 << ", first at x " << first % view_width << " y "
                             << first / view_width << ": " << std::hex << (first >= 0 ? kept[first] : 0) << " against "
                             << (first >= 0 ? drawn_by_sdl[first] : 0);
  }
  EXPECT_EQ(gfx->kept_shape_count(), 1u);
}

TEST_F(GfxTest, TheSoftwareImageCannotComposeCustomBlendModes) {
  // The software renderer has only the fixed modes; lighting must not rely on `cut` there.
  EXPECT_TRUE(gfx->supports(Blend::additive));
  EXPECT_FALSE(gfx->supports(Blend::cut));
}

TEST_F(GfxTest, DisabledGfxAcceptsEveryCallAndDrawsNothing) {
  auto off = Gfx::create_disabled();
  EXPECT_FALSE(off->enabled());
  off->clear(c_white);
  off->draw_line(0, 0, 10, 10, 3);
  off->draw_text(0, 0, "nothing");
  EXPECT_TRUE(off->read_pixels().empty());
}

}  // namespace
