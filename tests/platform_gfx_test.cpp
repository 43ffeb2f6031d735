// Drawing on the headless image: text extents, sprites, primitives, layers
// and blend modes, checked on real pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"

namespace {

using namespace platform;

std::uint32_t pixel(const std::vector<std::uint32_t>& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * view_width + x];
}
int red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
int green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
int blue(std::uint32_t argb) { return argb & 0xFF; }

// SDL's own software renderer on an image of its own, which starts as a copy
// of the headless image after a background that varies in every channel,
// opacity included, is drawn there: what our shortcuts are held to.
class SdlReference {
 public:
  SdlReference(Gfx& gfx, std::uint32_t seed_shift, std::uint32_t opacity) {
    std::vector<std::uint32_t> background(static_cast<std::size_t>(view_width) * view_height);
    for (std::size_t i = 0; i < background.size(); ++i)
      background[i] = static_cast<std::uint32_t>((i * 2654435761u) ^ (i >> seed_shift)) | opacity;
    const Sprite* backdrop = gfx.sprite_from_pixels("backdrop", view_width, view_height, 1, background.data(), 0, 0);
    gfx.clear(c_black, 0);
    gfx.set_blend(Blend::normal);
    gfx.draw_sprite(backdrop, 0, 0, 0);
    start = gfx.read_pixels();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) return;
    std::memcpy(surface_->pixels, start.data(), start.size() * 4);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~SdlReference() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SdlReference(const SdlReference&) = delete;
  SdlReference& operator=(const SdlReference&) = delete;

  // Pixels of `ours` unlike SDL's, and where the first of them lies.
  std::size_t differing(const std::vector<std::uint32_t>& ours, std::string& first) {
    SDL_RenderFlush(renderer);
    const auto* theirs = static_cast<const std::uint32_t*>(surface_->pixels);
    std::size_t count = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
      if (ours[i] != theirs[i] && count++ == 0)
        first = "x " + std::to_string(i % view_width) + " y " + std::to_string(i / view_width);
    return count;
  }

  SDL_Renderer* renderer = nullptr;
  std::vector<std::uint32_t> start;  // the headless image with the background

 private:
  SDL_Surface* surface_ = nullptr;
};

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
  // An explicit line break always breaks.
  EXPECT_DOUBLE_EQ(gfx->text_height("a\nb", 50, -1), font->height + 50);
}

TEST_F(GfxTest, AWordWiderThanItsBoxIsBrokenInsideItAtWholeCharacters) {
  gfx->set_font(gfx->load_font("Lato", "Bold", 34));
  // A notice title of 120 bytes without a space, as a file may hand one in,
  // in the banner's 672 px; and one with letters of two bytes.
  const std::string plain(120, 'W');
  std::string accented;
  while (accented.size() < 120) accented += "\xC3\xA5";
  for (const std::string& word : {plain, "Dog " + accented + " hungry"}) {
    const auto lines = gfx->wrapped_lines(word, 672);
    ASSERT_GE(lines.size(), 2u) << word;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(gfx->text_width(line), 672) << line;
      EXPECT_FALSE(line.empty());
      // No line starts inside a character.
      EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << line;
      joined += line;
    }
    std::string letters = word;
    std::erase(letters, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, letters) << "nothing lost but the spaces at the breaks";
  }
  // A width narrower than one letter still makes progress, a letter a line.
  EXPECT_EQ(gfx->wrapped_lines("Kwigillingok", 10).size(), 12u);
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

// A picture readied as a room starts is made then, once, and its first
// frame draws exactly what drawing it unreadied draws, for a floor tile
// scaled up, a tinted one and a plain one.
TEST_F(GfxTest, APictureReadiedAheadDrawsAsOneDrawnStraight) {
  std::vector<std::uint32_t> tile(48 * 80);
  for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
  const auto frame = [&](Gfx& g, bool ready) {
    const Sprite* floor = g.sprite_from_pixels("floor", 48, 80, 1, tile.data(), 24, 40);
    if (ready) {
      g.prepare_sprite(floor, 0, 4, 4, 0, c_white, 1);
      g.prepare_sprite(floor, 0, 4, 4, 0, Color::hex(0x404040), 1);
      g.prepare_sprite(floor, 0, 1, 1, 0, c_white, 1);
      EXPECT_EQ(g.baked_count(), 2u) << "the scaled ones, made at once";
    }
    g.clear(c_black);
    g.draw_sprite_ext(floor, 0, 300.5, 400.25, 4, 4, 0, c_white, 1);
    g.draw_sprite_ext(floor, 0, 500, 900, 4, 4, 0, Color::hex(0x404040), 1);
    g.draw_sprite(floor, 0, 100, 1200);
    if (ready) EXPECT_EQ(g.baked_count(), 2u) << "nothing more to make in the first frame";
    return g.read_pixels();
  };
  auto straight = Gfx::create_headless();
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(frame(*gfx, true), frame(*straight, false));
}

// Pictures asked for ahead are made a band at a time over the frames that
// follow, never at once and never in an unseen frame; once made they draw
// what a picture drawn straight draws, and they outlast the ten seconds
// after which an unused prepared picture is let go.
TEST_F(GfxTest, PicturesAskedForAheadAreMadeOverLaterFramesAndKept) {
  std::vector<std::uint32_t> tile(192 * 184);
  for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
  const Sprite* floor = gfx->sprite_from_pixels("floor", 192, 184, 1, tile.data(), 96, 184);
  std::vector<std::uint32_t> flakes(2 * 20 * 30, 0);  // two frames side by side
  for (std::size_t i = 0; i < flakes.size(); i += 7) flakes[i] = 0xC0C0C0C0u;
  const Sprite* snow = gfx->sprite_from_pixels("snow", 20, 30, 2, flakes.data(), 20, 30);
  gfx->prepare_sprite_ahead(floor, 0, 4, 4, 0, c_white, 1);
  gfx->prepare_sprite_ahead(floor, 0, 4, 4, 0, c_white, 1);  // asked twice: made once
  gfx->prepare_sprite_ahead(snow, 1, 4, 4, 0, Color::hex(0x404040), 1);
  gfx->prepare_sprite_ahead(floor, 0, 1, 1, 0, c_white, 1);  // copied plainly: nothing to make
  EXPECT_EQ(gfx->baked_count(), 0u) << "nothing made at once";
  gfx->set_unseen(true);
  gfx->frame_done();
  gfx->set_unseen(false);
  EXPECT_FALSE(gfx->prepared_ahead());
  int frames = 0;
  while (!gfx->prepared_ahead() && frames < 100) {
    gfx->frame_done();
    ++frames;
  }
  EXPECT_GT(frames, 2) << "a floor tile at 4x is spread over several frames";
  EXPECT_LT(frames, 100);
  EXPECT_EQ(gfx->baked_count(), 2u);
  for (int i = 0; i < 700; ++i) gfx->frame_done();
  EXPECT_EQ(gfx->baked_count(), 2u) << "kept past the ten seconds";
  const auto draw = [&](Gfx& g, const Sprite* f, const Sprite* s) {
    g.clear(c_black);
    g.draw_sprite_ext(f, 0, 300.5, 800.25, 4, 4, 0, c_white, 1);
    g.draw_sprite_ext(s, 1, 500, 900, 4, 4, 0, Color::hex(0x404040), 1);
    return g.read_pixels();
  };
  const auto ahead = draw(*gfx, floor, snow);
  EXPECT_EQ(gfx->baked_count(), 2u) << "drawn from what was made ahead";
  auto straight = Gfx::create_headless();
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(ahead, draw(*straight, straight->sprite_from_pixels("floor", 192, 184, 1, tile.data(), 96, 184),
                        straight->sprite_from_pixels("snow", 20, 30, 2, flakes.data(), 20, 30)));
}

// First draws asked for ahead: at values the kept picture rounds (an
// opacity, an angle and scales off its steps), the first draw paints the
// picture straight and the next ones copy the kept one. Readied ahead, the
// same frames paint the same pixels and work nothing out; pictures drawn at
// other values are drawn as before.
TEST_F(GfxTest, FirstDrawsAskedForAheadPaintWhatTheyWouldAndWorkNothingOut) {
  std::vector<std::uint32_t> art(40 * 30);
  for (std::size_t i = 0; i < art.size(); ++i)
    art[i] = (static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu) | static_cast<std::uint32_t>(i * 37 % 256) << 24;
  const auto frames = [&](Gfx& g, bool readied) {
    const Sprite* shape = g.sprite_from_pixels("shape", 40, 30, 1, art.data(), 3, 15);
    const Color tint = Color::hex(0xFFE040);
    if (readied) {
      g.prepare_first_draws_ahead(shape, 0, 3.3, 2.7, 31.7, tint, 0.1125);
      g.prepare_first_draws_ahead(shape, 0, 3.3, 2.7, 31.7, tint, 0.1125);  // asked twice: made once
      for (int i = 0; i < 50 && !g.prepared_ahead(); ++i) g.frame_done();
      EXPECT_TRUE(g.prepared_ahead());
    }
    const std::uint64_t before = g.turned_pixels_drawn();
    std::vector<std::vector<std::uint32_t>> shown;
    for (int f = 0; f < 4; ++f) {
      g.clear(c_black);
      g.draw_sprite_ext(shape, 0, 300 + std::max(0, f - 1), 400, 3.3, 2.7, 31.7, tint, 0.1125);
      shown.push_back(g.read_pixels());
      g.frame_done();
    }
    const std::uint64_t worked_out = g.turned_pixels_drawn() - before;
    g.clear(c_black);
    g.draw_sprite_ext(shape, 0, 300, 400, 3.3, 2.7, 31.7, tint, 0.5);  // not asked for
    shown.push_back(g.read_pixels());
    return std::pair{shown, worked_out};
  };
  auto straight = Gfx::create_headless();
  ASSERT_NE(straight, nullptr);
  const auto [readied, readied_work] = frames(*gfx, true);
  const auto [unreadied, unreadied_work] = frames(*straight, false);
  ASSERT_EQ(readied.size(), unreadied.size());
  EXPECT_NE(unreadied[0], unreadied[1]) << "the first draw differs from the kept picture's";
  for (std::size_t f = 0; f < readied.size(); ++f) EXPECT_EQ(readied[f], unreadied[f]) << "frame " << f + 1;
  EXPECT_GT(unreadied_work, 0u);
  EXPECT_EQ(readied_work, 0u);
}

// Two draws of a frame turned and scaled alike in two tints, one into a
// layer and one over the image, as the night's light map draws a light:
// readied together they paint what each paints on its own, frame for frame,
// while it turns (painted straight), once it holds (kept from a later
// frame on) and where the left edge cuts it, and work its samples out once.
TEST_F(GfxTest, DrawsTintedAlikeShareTheirSamplesAndPaintWhatTheyWould) {
  std::vector<std::uint32_t> art(40 * 30);
  for (std::size_t i = 0; i < art.size(); ++i)
    art[i] = (static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu) | static_cast<std::uint32_t>(i * 53 % 256) << 24;
  struct step {
    double x, angle;
  };
  const step steps[] = {{300, 31.7}, {300, 33.1}, {301, 34.05}, {301, 34.05}, {302, 34.05},
                        {302, 34.05}, {12, 50.3},  {12, 50.3},   {12, 50.3},   {640, 121.9}};
  const Color grey{230, 230, 230}, tint = Color::hex(0xFFE040);
  const auto frames = [&](Gfx& g, bool readied) {
    const Sprite* shape = g.sprite_from_pixels("shape", 40, 30, 1, art.data(), 3, 15);
    Layer* layer = g.layer_create(768, 600);
    const std::uint64_t before = g.turned_pixels_drawn();
    std::vector<std::vector<std::uint32_t>> shown;
    for (const step& at : steps) {
      if (readied) g.prepare_tinted_draws(shape, 0, at.x, 3.3, 2.7, at.angle, {{grey, 1}, {tint, 0.1125}});
      g.set_target(layer);
      g.clear(Color{200, 200, 200});
      g.draw_sprite_ext(shape, 0, at.x, 300, 3.3, 2.7, at.angle, grey, 1);
      g.reset_target();
      g.clear(c_black);
      g.draw_layer(layer, 0, 100, 1);
      g.set_blend(Blend::additive);
      g.draw_sprite_ext(shape, 0, at.x, 400, 3.3, 2.7, at.angle, tint, 0.1125);
      g.set_blend(Blend::normal);
      shown.push_back(g.read_pixels());
      g.frame_done();
    }
    return std::pair{shown, g.turned_pixels_drawn() - before};
  };
  auto straight = Gfx::create_headless();
  ASSERT_NE(straight, nullptr);
  const auto [readied, readied_work] = frames(*gfx, true);
  const auto [unreadied, unreadied_work] = frames(*straight, false);
  ASSERT_EQ(readied.size(), unreadied.size());
  for (std::size_t f = 0; f < readied.size(); ++f) EXPECT_EQ(readied[f], unreadied[f]) << "frame " << f + 1;
  EXPECT_LT(readied_work, unreadied_work * 3 / 4);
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

// A picture that is not smooth grows pixel by pixel: at 2x, 3x and 4x every
// drawn pixel is its source pixel, straight or prepared for drawing again,
// and turned it shows only its own colours. A smooth one mixes them.
TEST_F(GfxTest, AnEnlargedFlatPictureRepeatsItsSourcePixelsExactly) {
  constexpr int w = 5, h = 3;
  std::vector<std::uint32_t> source(w * h);
  for (int i = 0; i < w * h; ++i) source[static_cast<std::size_t>(i)] = 0xFF000000u | (0x3311u * (i + 1) * 977u & 0xFFFFFFu);
  const Sprite* flat = gfx->sprite_from_pixels("flat", w, h, 1, source.data(), 0, 0);
  const Sprite* soft = gfx->sprite_from_pixels("soft", w, h, 1, source.data(), 0, 0);
  gfx->set_sprite_smooth(flat, false);
  const auto is_source_colour = [&](std::uint32_t p) {
    return std::find(source.begin(), source.end(), p | 0xFF000000u) != source.end();
  };
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    for (int frame = 0; frame < 4; ++frame) {  // the later draws come from the prepared copy
      gfx->clear(c_black);
      gfx->draw_sprite_ext(flat, 0, 10, 10, scale, scale, 0, c_white, 1);
      gfx->draw_sprite_ext(soft, 0, 10, 100, scale, scale, 0, c_white, 1);
      const auto pixels = gfx->read_pixels();
      int mixed = 0;
      for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
          ASSERT_EQ(pixel(pixels, 10 + x, 10 + y) & 0xFFFFFF,
                    source[static_cast<std::size_t>(y / scale * w + x / scale)] & 0xFFFFFF)
              << x << ", " << y << " in frame " << frame;
          if (!is_source_colour(pixel(pixels, 10 + x, 100 + y))) ++mixed;
        }
      EXPECT_GT(mixed, 0) << "the smooth picture mixes neighbours";
    }
  }
  gfx->clear(c_black);
  gfx->draw_sprite_ext(flat, 0, 200, 200, 4, 4, 90, c_white, 1);
  const auto pixels = gfx->read_pixels();
  int drawn = 0;
  for (int y = 150; y < 250; ++y)
    for (int x = 150; x < 250; ++x) {
      const std::uint32_t p = pixel(pixels, x, y);
      if ((p & 0xFFFFFF) == 0) continue;
      ++drawn;
      ASSERT_TRUE(is_source_colour(p)) << x << ", " << y;
    }
  EXPECT_EQ(drawn, w * h * 16) << "turned a quarter, still 4 x 4 px for each source pixel";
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
  SdlReference reference(*gfx, 3, 0x40000000u);
  ASSERT_NE(reference.renderer, nullptr);
  SDL_Renderer* sdl = reference.renderer;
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
  const auto ours = gfx->read_pixels();
  std::string first;
  EXPECT_EQ(reference.differing(ours, first), 0u) << "first at " << first;
  EXPECT_NE(ours, reference.start);
}

// The vertices and fan `Gfx` hands SDL for a filled ellipse or circle.
void ellipse_fan(double cx, double cy, double rx, double ry, SDL_Color inner, SDL_Color outer,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int segments = std::clamp(static_cast<int>(std::max(rx, ry) / 2), 16, 96);
  vertices.assign(1, SDL_Vertex{{static_cast<float>(cx), static_cast<float>(cy)}, inner, {0, 0}});
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * 3.14159265358979323846 * i / segments;
    vertices.push_back(SDL_Vertex{{static_cast<float>(cx + rx * std::cos(a)), static_cast<float>(cy + ry * std::sin(a))},
                                  outer, {0, 0}});
  }
  indices.clear();
  for (int i = 0; i < segments; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
}

// Shaded shapes, and translucent ones SDL draws as triangles, go through a
// scratch picture of ours when drawn once and are kept as SDL filled them
// when drawn again. Over a background that varies in every channel, frame
// after frame, they leave the pixels of SDL's software renderer drawing the
// same vertices: a colour-graded ellipse that stays put (kept) and one that
// wobbles (drawn once each frame), a wide line a hair off upright as the
// HUD's progress bar comes out (kept), a translucent triangle that moves
// (drawn once), and a circle of one colour, left to SDL.
TEST_F(GfxTest, ShapesDrawnOnceOrAgainLeaveThePixelsOfTheSoftwareRenderer) {
  const SDL_Color glow_in{0xFF, 0xF0, 0x50, 179}, glow_out{0xFF, 0xC8, 0x00, 179};
  for (int frame = 0; frame < 4; ++frame) {
    SdlReference reference(*gfx, 5, 0x50000000u);
    ASSERT_NE(reference.renderer, nullptr);
    SDL_Renderer* sdl = reference.renderer;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto by_sdl = [&] {
      SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    };
    gfx->set_alpha(0.7);
    gfx->draw_ellipse_color(480.3, 80.6, 760.2, 140.1, Color::hex(0xFFF050), Color::hex(0xFFC800), false);
    ellipse_fan((480.3 + 760.2) / 2, (80.6 + 140.1) / 2, (760.2 - 480.3) / 2, (140.1 - 80.6) / 2, glow_in, glow_out,
                vertices, indices);
    by_sdl();
    const double wobble = 0.37 * frame;
    gfx->draw_ellipse_color(100 - wobble, 500, 260 + wobble, 560.5, Color::hex(0xFFF050), Color::hex(0xFFC800), false);
    ellipse_fan((100 - wobble + 260 + wobble) / 2, (500 + 560.5) / 2, (260 + wobble - (100 - wobble)) / 2,
                (560.5 - 500) / 2, glow_in, glow_out, vertices, indices);
    by_sdl();
    gfx->set_color(Color::hex(0x3080F0));
    gfx->set_alpha(0.45);
    gfx->draw_line(752.5, 1366, 752.5 + 1e-13, 0, 16);
    {
      // The quad of the line's width about it, as `draw_line` makes it.
      const double x1 = 752.5, y1 = 1366, x2 = 752.5 + 1e-13, y2 = 0, length = std::hypot(x2 - x1, y2 - y1);
      const double nx = -(y2 - y1) / length * 8, ny = (x2 - x1) / length * 8;
      const SDL_Color c{0x30, 0x80, 0xF0, 115};
      vertices = {SDL_Vertex{{static_cast<float>(x1 + nx), static_cast<float>(y1 + ny)}, c, {0, 0}},
                  SDL_Vertex{{static_cast<float>(x2 + nx), static_cast<float>(y2 + ny)}, c, {0, 0}},
                  SDL_Vertex{{static_cast<float>(x2 - nx), static_cast<float>(y2 - ny)}, c, {0, 0}},
                  SDL_Vertex{{static_cast<float>(x1 - nx), static_cast<float>(y1 - ny)}, c, {0, 0}}};
      indices = {0, 1, 2, 0, 2, 3};
      by_sdl();
    }
    const float shift = 3.25f * static_cast<float>(frame);
    gfx->draw_triangle(300.5 + shift, 700.25, 420 + shift, 760.75, 310 + shift, 900.5, false);
    vertices = {SDL_Vertex{{300.5f + shift, 700.25f}, {0x30, 0x80, 0xF0, 115}, {0, 0}},
                SDL_Vertex{{420.f + shift, 760.75f}, {0x30, 0x80, 0xF0, 115}, {0, 0}},
                SDL_Vertex{{310.f + shift, 900.5f}, {0x30, 0x80, 0xF0, 115}, {0, 0}}};
    indices = {0, 1, 2};
    by_sdl();
    gfx->set_color(Color::hex(0xE0E0E0));
    gfx->draw_circle(200.25, 300.75, 33.3, false);
    // A circle is a polygon of the ellipse's points, fanned from the first.
    const SDL_Color white_ish{0xE0, 0xE0, 0xE0, 115};
    ellipse_fan(200.25, 300.75, 33.3, 33.3, white_ish, white_ish, vertices, indices);
    vertices.erase(vertices.begin());
    indices.clear();
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    by_sdl();
    gfx->set_alpha(1);
    const auto ours = gfx->read_pixels();
    gfx->frame_done();
    std::string first;
    EXPECT_EQ(reference.differing(ours, first), 0u) << "frame " << frame << ", first at " << first;
  }
  // The ellipse that stays put and the line; not the wobbling ellipse, the
  // moving triangle or the circle.
  EXPECT_EQ(gfx->kept_shape_count(), 2u);
}

// Shapes drawn again are blended on by our own loop: partly off the image
// at each edge, translucent and colour-graded, over an opaque image and
// over one whose opacity varies (clear pixels among them), frame after
// frame, they leave the pixels of SDL's software renderer.
TEST_F(GfxTest, KeptShapesOffTheEdgesLeaveThePixelsOfTheSoftwareRenderer) {
  for (const std::uint32_t opacity : {0xFF000000u, 0x00000000u}) {
    gfx = Gfx::create_headless();
    for (int frame = 0; frame < 4; ++frame) {
      SdlReference reference(*gfx, 6, opacity);
      ASSERT_NE(reference.renderer, nullptr);
      std::vector<SDL_Vertex> vertices;
      std::vector<int> indices;
      const auto by_sdl = [&] {
        SDL_RenderGeometry(reference.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
      };
      struct Ellipse {
        double x1, y1, x2, y2, alpha;
      };
      const Ellipse ellipses[] = {{-40.3, -25.6, 90.2, 60.1, 0.7},            // off the top left
                                  {700.4, 1320.2, 820.7, 1400.9, 0.45},       // off the bottom right
                                  {300.5, 1340.25, 420.75, 1380.5, 0.05}};   // off the bottom, faint
      for (const Ellipse& e : ellipses) {
        gfx->set_alpha(e.alpha);
        gfx->draw_ellipse_color(e.x1, e.y1, e.x2, e.y2, Color::hex(0x20F0A0), Color::hex(0xFF3000), false);
        const auto a = static_cast<Uint8>(std::lround(e.alpha * 255));
        ellipse_fan((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2, (e.x2 - e.x1) / 2, (e.y2 - e.y1) / 2,
                    SDL_Color{0x20, 0xF0, 0xA0, a}, SDL_Color{0xFF, 0x30, 0x00, a}, vertices, indices);
        by_sdl();
      }
      gfx->set_color(Color::hex(0x3080F0));
      gfx->set_alpha(0.45);
      gfx->draw_triangle(740.5, 600.25, 800, 650.75, 730, 700.5, false);  // off the right
      vertices = {SDL_Vertex{{740.5f, 600.25f}, {0x30, 0x80, 0xF0, 115}, {0, 0}},
                  SDL_Vertex{{800.f, 650.75f}, {0x30, 0x80, 0xF0, 115}, {0, 0}},
                  SDL_Vertex{{730.f, 700.5f}, {0x30, 0x80, 0xF0, 115}, {0, 0}}};
      indices = {0, 1, 2};
      by_sdl();
      gfx->set_alpha(1);
      const auto ours = gfx->read_pixels();
      gfx->frame_done();
      std::string first;
      EXPECT_EQ(reference.differing(ours, first), 0u)
          << "opacity " << opacity << ", frame " << frame << ", first at " << first;
    }
    EXPECT_EQ(gfx->kept_shape_count(), 4u) << "opacity " << opacity;
  }
}

// Shapes of one colour on the software image take shortcuts of our own: an
// opaque one is filled straight into the image, and two triangles that SDL
// would take for an upright rectangle are filled by our rectangle loop. Over
// a background that varies in every channel, opacity included, they must
// leave exactly the pixels of SDL's software renderer drawing the same
// vertices: wide lines across, down and aslant, opaque and translucent, on
// fractions of pixels and partly off the image, and triangles, frame after
// frame as those drawn again are kept.
TEST_F(GfxTest, ShapesOfOneColourLeaveThePixelsOfTheSoftwareRenderer) {
  struct Line {
    double x1, y1, x2, y2, width;
    std::uint32_t rgb;
    double alpha;
  };
  const Line lines[] = {
      {0, 180.5, 768, 180.5, 64, 0xE9E4BC, 1},          // a bar across, as the hold controls draw it
      {0, 180.5, 300.25, 180.5, 64, 0xF4D03F, 1},       // its filled part
      {12.5, 400, 700.75, 400, 9, 0x3080F0, 0.45},      // translucent, across
      {752.5, 1366, 752.5, 0, 16, 0x3080F0, 0.45},      // down the whole image: SDL's rectangle
      {40.3, 20.6, 40.3, 300.2, 7.5, 0x20C040, 1},      // down, opaque
      {-30, 600, 900, 640, 21, 0x804020, 1},            // aslant, past both edges
      {100, 1300, 160, 1400, 12, 0xFFFFFF, 0.7},        // aslant, past the bottom
      {500, -20, 500, 50, 30, 0x101010, 1},             // down, from above the image
  };
  struct Triangle {
    float xy[6];
    std::uint32_t rgb;
    double alpha;
  };
  const Triangle triangles[] = {{{300.5f, 700.25f, 420.f, 760.75f, 310.f, 900.5f}, 0xC03060, 1},
                                {{600.f, 1000.f, 620.f, 1000.f, 600.f, 1100.f}, 0x40A0FF, 1},
                                {{10.f, 1200.f, 200.f, 1180.f, 90.f, 1330.f}, 0xFFE000, 0.3}};
  for (int frame = 0; frame < 3; ++frame) {
    SdlReference reference(*gfx, 4, 0x30000000u);
    ASSERT_NE(reference.renderer, nullptr);
    SDL_Renderer* sdl = reference.renderer;
    const auto colour = [](std::uint32_t rgb, double alpha) {
      return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                       static_cast<Uint8>(std::lround(alpha * 255))};
    };
    const auto sdl_shape = [&](const float* xy, int points, SDL_Color c) {
      std::vector<SDL_Vertex> vertices;
      for (int i = 0; i < points; ++i) vertices.push_back(SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}});
      std::vector<int> indices;
      for (int i = 1; i + 1 < points; ++i) indices.insert(indices.end(), {0, i, i + 1});
      SDL_RenderGeometry(sdl, nullptr, vertices.data(), points, indices.data(), static_cast<int>(indices.size()));
    };
    for (const Line& line : lines) {
      gfx->set_color(Color::hex(line.rgb));
      gfx->set_alpha(line.alpha);
      gfx->draw_line(line.x1, line.y1, line.x2, line.y2, line.width);
      // The quad of the line's width about it, with flat ends.
      const double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
      const double nx = -(line.y2 - line.y1) / length * line.width / 2, ny = (line.x2 - line.x1) / length * line.width / 2;
      const float quad[8] = {static_cast<float>(line.x1 + nx), static_cast<float>(line.y1 + ny),
                             static_cast<float>(line.x2 + nx), static_cast<float>(line.y2 + ny),
                             static_cast<float>(line.x2 - nx), static_cast<float>(line.y2 - ny),
                             static_cast<float>(line.x1 - nx), static_cast<float>(line.y1 - ny)};
      sdl_shape(quad, 4, colour(line.rgb, line.alpha));
    }
    for (const Triangle& triangle : triangles) {
      gfx->set_color(Color::hex(triangle.rgb));
      gfx->set_alpha(triangle.alpha);
      const float* p = triangle.xy;
      gfx->draw_triangle(p[0], p[1], p[2], p[3], p[4], p[5], false);
      sdl_shape(p, 3, colour(triangle.rgb, triangle.alpha));
    }
    gfx->set_alpha(1);
    const auto ours = gfx->read_pixels();
    gfx->frame_done();
    std::string first;
    EXPECT_EQ(reference.differing(ours, first), 0u) << "frame " << frame << ", first at " << first;
    EXPECT_NE(ours, reference.start);
  }
  // Drawn again, those SDL fills triangle by triangle are kept: the line
  // aslant and the triangles, opaque or not, and the translucent line past
  // the bottom; the rectangles are not.
  EXPECT_EQ(gfx->kept_shape_count(), 5u);
}

// The image's clear lands row by row as draws reach the rows. Whatever is
// drawn after it, the frame is the one a clear landed at once would give;
// and a still of the view taken before anything is drawn holds the whole
// last frame, one taken after a draw the cleared frame.
TEST_F(GfxTest, AClearLandedRowByRowGivesTheFrameOfAClearLandedAtOnce) {
  auto lazy = Gfx::create_headless();
  ASSERT_NE(lazy, nullptr);
  std::vector<std::uint32_t> opaque(static_cast<std::size_t>(view_width) * view_height);
  for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
  std::vector<std::uint32_t> dots(32 * 24);
  for (std::size_t i = 0; i < dots.size(); ++i) dots[i] = i % 3 ? 0xC0F08040u : 0;
  const auto frame_of = [&](Gfx& g, bool land_first) {
    const Sprite* backdrop = g.sprite_from_pixels("backdrop", view_width, view_height, 1, opaque.data(), 0, 0);
    const Sprite* sprite = g.sprite_from_pixels("dots", 32, 24, 1, dots.data(), 16, 12);
    g.set_font(g.load_font("Lato", "Regular", 32));
    Layer* still = g.layer_create(view_width, view_height);
    // Last frame: the backdrop everywhere.
    g.clear(c_black);
    g.draw_sprite(backdrop, 0, 0, 0);
    g.frame_done();
    // This frame.
    g.clear(Color::hex(0x203040));
    g.layer_capture_view(still);
    if (land_first) (void)g.read_pixels();
    std::vector<std::vector<std::uint32_t>> frames;
    g.set_color(c_white);
    g.draw_text(40, 300, "Mush");
    g.draw_sprite(sprite, 0, 200.4, 700.6);
    g.draw_sprite_ext(sprite, 0, 400, 1300, 3, -2, 30, Color::hex(0xFF8080), 0.6);
    g.draw_sprite_part_ext(sprite, 0, 4, 4, 20, 10, 600, 20, 1, 1, c_white, 1);
    g.draw_rectangle(10, 1000, 120, 1040, false);
    g.draw_line(0, 500, 768, 500, 10);
    g.draw_ellipse_color(300, 900, 500, 1000, Color::hex(0xFFFFFF), Color::hex(0x0000FF), false);
    g.frame_done();
    frames.push_back(g.read_pixels());
    // The still holds the last frame: drawn over a fresh clear, it covers it.
    g.clear(c_black);
    g.draw_layer(still, 0, 0, 1);
    frames.push_back(g.read_pixels());
    // A still taken after a draw holds the cleared frame and that draw.
    g.clear(Color::hex(0x405060));
    g.draw_rectangle(0, 0, 9, 9, false);
    g.layer_capture_view(still);
    g.clear(c_black);
    g.draw_layer(still, 0, 0, 1);
    frames.push_back(g.read_pixels());
    return frames;
  };
  const auto at_once = frame_of(*gfx, true);
  const auto row_by_row = frame_of(*lazy, false);
  ASSERT_EQ(at_once.size(), row_by_row.size());
  for (std::size_t i = 0; i < at_once.size(); ++i) {
    std::size_t differing = 0;
    for (std::size_t p = 0; p < at_once[i].size(); ++p) differing += at_once[i][p] != row_by_row[i][p];
    EXPECT_EQ(differing, 0u) << "picture " << i;
  }
  EXPECT_EQ(pixel(row_by_row[0], 700, 1200) & 0xFFFFFF, 0x203040u);
  EXPECT_EQ(row_by_row[1][5000], opaque[5000]);
  EXPECT_EQ(pixel(row_by_row[2], 700, 1200) & 0xFFFFFF, 0x405060u);
}

TEST_F(GfxTest, TheSoftwareImageCannotComposeCustomBlendModes) {
  // The software renderer has only the fixed modes; lighting must not rely on `cut` there.
  EXPECT_TRUE(gfx->supports(Blend::additive));
  EXPECT_FALSE(gfx->supports(Blend::cut));
}

// A step made unseen (one a late display frame owed) leaves the view as the
// last shown frame left it, whatever it draws, and what it draws into a
// layer is there for the next shown frame.
TEST_F(GfxTest, AnUnseenFrameLeavesTheViewAsShownAndStillFillsLayers) {
  const Font* font = gfx->load_font("Lato", "Bold", 24);
  gfx->set_font(font);
  gfx->clear(Color::hex(0x336699));
  gfx->frame_done();
  const auto shown = gfx->read_pixels();

  Layer* layer = gfx->layer_create(view_width, view_height);
  std::vector<std::uint32_t> white(16, 0xFFFFFFFF);
  const Sprite* square = gfx->sprite_from_pixels("square", 4, 4, 1, white.data(), 0, 0);
  gfx->set_unseen(true);
  gfx->clear(c_white);
  gfx->set_color(c_black);
  gfx->draw_rectangle(0, 0, 100, 100, false);
  gfx->draw_circle(200, 200, 50, false);
  gfx->draw_line(0, 0, 700, 700, 5);
  gfx->draw_triangle(0, 0, 50, 0, 0, 50, false);
  gfx->draw_ellipse_color(300, 300, 400, 350, c_white, c_black, false);
  gfx->draw_sprite_ext(square, 0, 10, 10, 20, 20, 30, c_white, 1);
  gfx->draw_sprite_part_ext(square, 0, 0, 0, 2, 2, 40, 40, 10, 10, c_white, 1);
  gfx->draw_text(20, 500, "unseen");
  gfx->set_target(layer);
  gfx->clear(Color::hex(0x808080));
  gfx->reset_target();
  gfx->draw_layer(layer, 0, 0, 1);
  gfx->frame_done();
  gfx->set_unseen(false);
  EXPECT_TRUE(gfx->read_pixels() == shown);

  gfx->draw_layer(layer, 0, 0, 1);
  EXPECT_EQ(red(pixel(gfx->read_pixels(), 5, 5)), 0x80);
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
