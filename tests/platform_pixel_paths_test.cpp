// The wide forms of the software image's loops (SSE2, AVX2) against the
// plain ones, pixel for pixel: odd lengths and sizes, every edge of a
// scaled copy, weights at their ends, clips. A level the processor lacks is
// skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_math.h"
#include "platform/draw/software/pixel_rows.h"
#include "platform/draw/software/simd_level.h"
#include "platform/draw/software/software_canvas.h"

namespace {

using platform::Blend;
using platform::Canvas;
using platform::PixelRect;
using platform::SimdLevel;

std::vector<std::uint32_t> noise(std::size_t count, std::uint32_t seed, bool premultiplied = false) {
  std::vector<std::uint32_t> pixels(count);
  for (auto& pixel : pixels) {
    seed = seed * 1664525u + 1013904223u;
    pixel = seed ^ (seed >> 13);
    // Now and then the ends of a channel's range, where wrong rounding shows.
    if ((seed >> 7) % 5 == 0) pixel |= 0xFF00FF00u;
    if ((seed >> 9) % 7 == 0) pixel &= 0x00FF00FFu;
    if (premultiplied) pixel = platform::premultiply(pixel);
  }
  return pixels;
}

// Runs `draw` at the plain level and at each wider one the processor has,
// and expects the same pixels from each.
template <class Draw>
void expect_every_level_alike(const char* what, Draw draw) {
  platform::use_simd_level(SimdLevel::plain);
  const std::vector<std::uint32_t> plain = draw();
  for (const SimdLevel level : {SimdLevel::sse2, SimdLevel::avx2}) {
    if (level > platform::best_simd_level()) continue;
    platform::use_simd_level(level);
    EXPECT_EQ(draw(), plain) << what << " at level " << static_cast<int>(level);
  }
  platform::use_simd_level(platform::best_simd_level());
}

TEST(PixelPaths, ScaledCopiesMatchThePlainOneAtEverySizeAndEdge) {
  const struct {
    int source_w, source_h;
    PixelRect box;
    int canvas_w, canvas_h;
  } cases[] = {
      {768, 1366, {0, 0, 729, 1296}, 729, 1296},    // the view into Xvfb's window
      {768, 1366, {276, 0, 1004, 1294}, 1280, 1294},  // a wide window: bars left and right
      {768, 1366, {0, 37, 385, 722}, 385, 760},     // half size, bars above and below
      {37, 23, {-5, -3, 24, 14}, 20, 12},           // off the canvas's top and left edges
      {37, 23, {3, 2, 32, 19}, 30, 18},             // off its right and bottom edges
      {10, 7, {1, 1, 34, 22}, 36, 24},              // enlarged
      {100, 50, {0, 0, 13, 9}, 13, 9},              // shrunk past two to one
      {2, 2, {0, 0, 9, 5}, 9, 5},                   // the smallest picture
      {41, 17, {0, 0, 40, 16}, 40, 16},             // a pixel short each way
  };
  for (const auto& c : cases) {
    const std::vector<std::uint32_t> source = noise(static_cast<std::size_t>(c.source_w) * c.source_h, 7);
    const auto draw = [&] {
      // Pixels outside the box keep their marker.
      std::vector<std::uint32_t> out(static_cast<std::size_t>(c.canvas_w) * c.canvas_h, 0x12345678u);
      platform::draw_scaled_copy(Canvas{out.data(), c.canvas_w, c.canvas_h, c.canvas_w}, c.box, source.data(),
                                 c.source_w, c.source_w, c.source_h);
      return out;
    };
    expect_every_level_alike("scaled copy", draw);
    const std::vector<std::uint32_t> out = draw();
    for (int y = 0; y < c.canvas_h; ++y)
      for (int x = 0; x < c.canvas_w; ++x) {
        const bool inside = x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom;
        const std::uint32_t pixel = out[static_cast<std::size_t>(y) * c.canvas_w + x];
        if (inside)
          ASSERT_EQ(pixel >> 24, 0xFFu) << "opaque inside, " << c.source_w << " at " << x << ", " << y;
        else
          ASSERT_EQ(pixel, 0x12345678u) << "untouched outside, " << c.source_w << " at " << x << ", " << y;
      }
  }
}

TEST(PixelPaths, ScaledCopiesKeepTheCornersOfThePicture) {
  // A shrunk copy's outer pixels lie between the picture's outer pixels and
  // the next in; a one-colour edge stays its colour exactly.
  std::vector<std::uint32_t> source = noise(64 * 48, 3);
  for (int x = 0; x < 64; ++x) source[x] = source[x + 64] = 0xFF10E030u;
  for (int y = 0; y < 48; ++y) source[y * 64 + 63] = source[y * 64 + 62] = 0xFFC02080u;
  std::vector<std::uint32_t> out(61 * 45, 0);
  platform::draw_scaled_copy(Canvas{out.data(), 61, 45, 61}, PixelRect{0, 0, 61, 45}, source.data(), 64, 64, 48);
  for (int x = 0; x < 58; ++x) EXPECT_EQ(out[x], 0xFF10E030u) << x;
  for (int y = 2; y < 45; ++y) EXPECT_EQ(out[y * 61 + 60], 0xFFC02080u) << y;
}

TEST(PixelPaths, RowMixesMatchThePlainOneAtEveryLengthAndWeight) {
  const std::vector<std::uint32_t> a = noise(70, 11), b = noise(70, 12);
  for (const std::uint32_t t : {0u, 1u, 77u, 128u, 255u, 256u})
    for (const std::size_t count : {1u, 3u, 4u, 7u, 8u, 9u, 15u, 17u, 70u})
      expect_every_level_alike("lerp_rows", [&] {
        std::vector<std::uint32_t> out(count + 1, 0xABCDEF01u);
        platform::lerp_rows(a.data(), b.data(), t, out.data(), count);
        return out;
      });
}

TEST(PixelPaths, BlendedAndAddedRunsMatchThePlainOneAtEveryLengthAndFade) {
  const std::vector<std::uint32_t> source = noise(40, 21, true), under = noise(40, 22);
  for (const std::uint32_t fade : {255u, 254u, 128u, 1u})
    for (const int count : {1, 4, 5, 8, 11, 16, 23, 40}) {
      expect_every_level_alike("over_span", [&] {
        std::vector<std::uint32_t> out = under;
        platform::over_span(out.data(), source.data(), count, fade);
        return out;
      });
      expect_every_level_alike("add_span", [&] {
        std::vector<std::uint32_t> out = under;
        platform::add_span(out.data(), source.data(), count, fade);
        return out;
      });
    }
}

// A translucent rectangle over the canvas at every opacity's ends and
// between, every width about the wide steps, cut by the canvas's edges.
TEST(PixelPaths, RectanglesFilledOverMatchThePlainOneAtEveryWidthAndOpacity) {
  const int w = 37, h = 5;
  const std::vector<std::uint32_t> under = noise(static_cast<std::size_t>(w) * h, 41);
  for (const std::uint8_t a : {std::uint8_t{1}, std::uint8_t{128}, std::uint8_t{217}, std::uint8_t{254}})
    for (const int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 33, 40})
      expect_every_level_alike("fill_rect_over", [&] {
        std::vector<std::uint32_t> out = under;
        platform::fill_rect_over(Canvas{out.data(), w, h, w}, PixelRect{-2, 1, width - 2, h + 3}, 0xF0, 0x3C, 0x07, a);
        return out;
      });
}

// A frame turned, scaled (mirrored too), tinted and faded, sampled smoothly
// or at its nearest pixel, partly off the canvas and clear in places, in
// every blend mode.
TEST(PixelPaths, TurnedPicturesMatchThePlainOneAtEveryTurnTintAndEdge) {
  const int fw = 13, fh = 9, w = 40, h = 30;
  std::vector<std::uint32_t> frame = noise(static_cast<std::size_t>(fw) * fh * 2, 51, true);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) frame[static_cast<std::size_t>(y) * fw * 2 + x] = 0;  // a clear corner
  const std::vector<std::uint32_t> scene = noise(static_cast<std::size_t>(w) * h, 52);
  struct Case {
    double xscale, yscale, angle;
    platform::Color tint;
    double alpha;
    bool smooth;
  };
  const Case cases[] = {{1, 1, 33, platform::c_white, 1, true},
                        {1.7, 0.6, 200.5, platform::Color::hex(0x808080), 1, true},
                        {-1.3, 1.1, 77, platform::c_white, 0.45, true},
                        {2.2, 2.2, 12, platform::Color::hex(0xF03C07), 0.8, false}};
  for (const Case& c : cases)
    for (const Blend mode : {Blend::normal, Blend::additive, Blend::multiply})
      for (const int at : {20, 2}) {
        // The second frame of the strip, so both of its side edges border
        // pixels that are not its own.
        const platform::FrameSource source{frame.data(), fw * 2, fw, 0, fw, fh, 6.5, 4, c.smooth};
        const platform::Transform how{at, at + 3, c.xscale, c.yscale, c.angle, c.tint, c.alpha};
        expect_every_level_alike("draw_transformed", [&] {
          std::vector<std::uint32_t> out = scene;
          platform::draw_transformed(Canvas{out.data(), w, h, w}, source, how, mode, PixelRect{0, 0, w, h});
          return out;
        });
      }
}

// A shape's straight-colour picture blended on at every level gives the
// pixels of SDL's own blended blit of it: every opacity of the shape's
// pixel against every value of a channel, over what is there in every
// channel, clear and opaque included.
TEST(PixelPaths, ShapeBlendsGiveThePixelsOfSdlsBlit) {
#if !defined(__x86_64__) && !defined(__i386__)
  GTEST_SKIP() << "SDL blends by other sums off x86";
#endif
  constexpr int side = 256;
  std::vector<std::uint32_t> shape(side * side);
  for (std::uint32_t a = 0; a < side; ++a)
    for (std::uint32_t v = 0; v < side; ++v) shape[a * side + v] = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5A);
  for (const std::uint32_t seed : {41u, 42u, 43u}) {
    std::vector<std::uint32_t> under = noise(shape.size(), seed);
    // Clear and opaque rows under the shape as well.
    for (int x = 0; x < side; ++x) {
      under[static_cast<std::size_t>(seed) * side + x] &= 0x00FFFFFFu;
      under[static_cast<std::size_t>(seed + 100) * side + x] |= 0xFF000000u;
    }
    std::vector<std::uint32_t> sdls = under;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(shape.data(), side, side, 32, side * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(sdls.data(), side, side, 32, side * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(from && onto);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0);
    SDL_FreeSurface(from);
    SDL_FreeSurface(onto);
    const auto ours = [&] {
      std::vector<std::uint32_t> out = under;
      // Rows of odd lengths, so every level's last narrow steps come in.
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side;) {
          const int count = std::min(side - x, 1 + (y * 7 + x) % 29);
          platform::blit_blend_span(out.data() + y * side + x, shape.data() + y * side + x, count);
          x += count;
        }
      return out;
    };
    expect_every_level_alike("blit_blend_span", ours);
    EXPECT_EQ(ours(), sdls) << "under seed " << seed;
  }
}

// SDL's plain C blit (a web page's) four pixels at a time: every opacity
// over every channel value, on noise and on clear and opaque rows, gives
// the scalar loop's pixels, wrapping sums included.
TEST(PixelPaths, ShapeBlendsFourAtATimeGiveTheSumsOfSdlsPlainLoop) {
  constexpr int side = 256;
  std::vector<std::uint32_t> shape(side * side);
  for (std::uint32_t a = 0; a < side; ++a)
    for (std::uint32_t v = 0; v < side; ++v) shape[a * side + v] = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5A);
  for (const std::uint32_t seed : {51u, 52u}) {
    std::vector<std::uint32_t> under = noise(shape.size(), seed);
    for (int x = 0; x < side; ++x) {
      under[static_cast<std::size_t>(seed) * side + x] &= 0x00FFFFFFu;
      under[static_cast<std::size_t>(seed + 100) * side + x] |= 0xFF000000u;
    }
    std::vector<std::uint32_t> scalar = under, spans = under;
    for (std::size_t i = 0; i < shape.size(); ++i) scalar[i] = platform::pixel::c_blit_blend(under[i], shape[i]);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side;) {
        const int count = std::min(side - x, 1 + (y * 7 + x) % 29);
        platform::c_blit_blend_span(spans.data() + y * side + x, shape.data() + y * side + x, count);
        x += count;
      }
    EXPECT_EQ(spans, scalar) << "under seed " << seed;
  }
  // The loop's own sums at a few points: half-covered red over blue (blue's
  // fall borrows from red's field of the word, and comes out even).
  EXPECT_EQ(platform::pixel::c_blit_blend(0xFF0000FFu, 0x80FF0000u), 0xFE7F007Fu);
  EXPECT_EQ(platform::pixel::c_blit_blend(0x00000000u, 0x01FFFFFFu), 0x01000000u);
  EXPECT_EQ(platform::pixel::c_blit_blend(0x12345678u, 0x00FFFFFFu), 0x12345678u);
  EXPECT_EQ(platform::pixel::c_blit_blend(0x12345678u, 0xFFABCDEFu), 0xFFABCDEFu);
}

// A layer multiplied into a row from another (the floor still waiting), by
// blocks of sixteen taken from there or in place: at every level as the
// plain sums, and as multiplying in place what was copied first.
TEST(PixelPaths, LightMultipliedFromAWaitingFloorMatchesTheFloorCopiedFirst) {
  const std::vector<std::uint32_t> floor = noise(100, 31), layer = noise(100, 32), drawn = noise(100, 33);
  for (const std::uint64_t from_floor : {std::uint64_t{0}, std::uint64_t{0x5}, std::uint64_t{0x3F}, ~std::uint64_t{0}})
    for (const int count : {1, 8, 15, 16, 23, 40, 100}) {
      const auto blocks = [&] {
        std::vector<std::uint32_t> out = drawn;
        platform::multiply_blocks(out.data(), floor.data(), layer.data(), count, from_floor & ~std::uint64_t{0x2},
                                  from_floor & 0x2);
        return out;
      };
      expect_every_level_alike("multiply_blocks", blocks);
      std::vector<std::uint32_t> copied_first = drawn;
      for (int i = 0; i < count; ++i)
        if ((from_floor >> (i / 16)) & 1) copied_first[static_cast<std::size_t>(i)] = floor[static_cast<std::size_t>(i)];
      platform::multiply_span(copied_first.data(), layer.data(), count);
      // The block left alone keeps what was drawn.
      if (from_floor & 0x2)
        for (int i = 16; i < std::min(count, 32); ++i)
          copied_first[static_cast<std::size_t>(i)] = drawn[static_cast<std::size_t>(i)];
      EXPECT_EQ(blocks(), copied_first) << count << " pixels, blocks " << from_floor;
    }
  // A whole night row and more: blocks left alone, from the floor and in
  // place all through it, and pixels past the sixty-fourth block.
  const std::vector<std::uint32_t> wide_floor = noise(1040, 34), wide_layer = noise(1040, 35), wide_drawn = noise(1040, 36);
  for (const int count : {767, 768, 1024, 1040})
    expect_every_level_alike("multiply_blocks across a row", [&] {
      std::vector<std::uint32_t> out = wide_drawn;
      platform::multiply_blocks(out.data(), wide_floor.data(), wide_layer.data(), count, 0x0F0F00FF0F0F3C3Cull,
                                0xA050A0A5A0500242ull);
      return out;
    });
}

TEST(PixelPaths, PicturesAndLayersMatchThePlainOneInEveryBlendMode) {
  const int w = 29, h = 9;
  const std::vector<std::uint32_t> picture = noise(static_cast<std::size_t>(w) * h, 31, true);
  const std::vector<std::uint32_t> layer = noise(static_cast<std::size_t>(w) * h, 32);
  const std::vector<std::uint32_t> scene = noise(static_cast<std::size_t>(w + 4) * (h + 2), 33);
  const platform::SpanImage image(picture.data(), w, w, h, 0, 0);
  for (const Blend mode : {Blend::normal, Blend::additive, Blend::multiply}) {
    for (const std::uint32_t fade : {255u, 100u})
      expect_every_level_alike("span image", [&] {
        std::vector<std::uint32_t> out = scene;
        image.draw(Canvas{out.data(), w + 4, h + 2, w + 4}, 1, 1, mode, fade, PixelRect{2, 0, w + 2, h + 2});
        return out;
      });
    expect_every_level_alike("layer", [&] {
      std::vector<std::uint32_t> out = scene;
      platform::compose_layer(out.data() + w + 5, w + 4, layer.data(), w, w - 1, h, 0.6, mode);
      return out;
    });
  }
}

}  // namespace
