// The software image's own pixel loops: copies by runs, turned and scaled
// drawing (straight or prepared once, which must agree to the pixel), the
// blend modes' arithmetic and layer composing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_math.h"
#include "platform/draw/software/software_canvas.h"

namespace {

using platform::Blend;
using platform::Canvas;
using platform::FrameSource;
using platform::PixelRect;
using platform::SpanImage;
using platform::Transform;

struct Picture {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  Canvas canvas() { return Canvas{pixels.data(), width, height, width}; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// A 12 × 4 strip: an opaque red run of 9, a transparent gap, two
// half-covering green pixels; the rows below it a blue run of 3.
Picture mixed_strip() {
  Picture strip(12, 4, 0);
  for (int x = 0; x < 9; ++x) strip.at(x, 0) = 0xFFFF0000u;
  strip.at(10, 0) = strip.at(11, 0) = platform::premultiply(0x8000FF00u);
  for (int y = 1; y < 4; ++y)
    for (int x = 4; x < 7; ++x) strip.at(x, y) = 0xFF0000FFu;
  return strip;
}

TEST(SoftwareCanvas, RunsCopyOpaqueBlendTranslucentAndSkipTransparentPixels) {
  Picture strip = mixed_strip();
  const SpanImage image(strip.pixels.data(), strip.width, strip.width, strip.height, 0, 0);
  Picture view(20, 8, 0xFF404040u);
  image.draw(view.canvas(), 2, 1, Blend::normal, 255, view.canvas().bounds());
  EXPECT_EQ(view.at(2, 1), 0xFFFF0000u);
  EXPECT_EQ(view.at(10, 1), 0xFFFF0000u);
  EXPECT_EQ(view.at(11, 1), 0xFF404040u) << "the gap leaves what was there";
  // Half green over grey: green 0x80 + 0x40 × (1 - 0.5), red and blue halved.
  EXPECT_NEAR(channel(view.at(12, 1), 8), 0x80 + 0x20, 1);
  EXPECT_NEAR(channel(view.at(12, 1), 16), 0x20, 1);
  EXPECT_EQ(view.at(7, 3), 0xFF0000FFu);
  EXPECT_EQ(view.at(5, 3), 0xFF404040u);
  EXPECT_EQ(view.at(1, 1), 0xFF404040u);
}

TEST(SoftwareCanvas, CopiesAreClippedToTheWindowAndTheCanvasEdges) {
  Picture strip = mixed_strip();
  const SpanImage image(strip.pixels.data(), strip.width, strip.width, strip.height, 0, 0);
  Picture view(8, 3, 0);
  // Half off the left and bottom edges, and through a window of x 1 to 3.
  image.draw(view.canvas(), -3, 1, Blend::normal, 255, PixelRect{1, 0, 4, 3});
  EXPECT_EQ(view.at(0, 1), 0u);
  EXPECT_EQ(view.at(1, 1), 0xFFFF0000u);
  EXPECT_EQ(view.at(3, 1), 0xFFFF0000u);
  EXPECT_EQ(view.at(4, 1), 0u);
  EXPECT_EQ(view.at(1, 2), 0xFF0000FFu) << "x 4 of the strip lands at 1";
}

TEST(SoftwareCanvas, AddingStopsEachChannelAtFullWithoutSpillingIntoTheNext) {
  Picture strip(1, 1, 0xFF30F010u);
  const SpanImage image(strip.pixels.data(), 1, 1, 1, 0, 0);
  Picture view(1, 1, 0xFFF020F8u);
  image.draw(view.canvas(), 0, 0, Blend::additive, 255, view.canvas().bounds());
  EXPECT_EQ(view.at(0, 0), 0xFFFFFFFFu);
  Picture dim(1, 1, 0xFF000000u);
  image.draw(dim.canvas(), 0, 0, Blend::additive, 128, dim.canvas().bounds());
  EXPECT_NEAR(channel(dim.at(0, 0), 8), 0x78, 1);
  EXPECT_NEAR(channel(dim.at(0, 0), 16), 0x18, 1);
}

// Translucent runs are blended four pixels at a time, the rest one by one,
// and may be rounded up over the transparent pixels after them: every run
// length, fade and clip must still give each pixel exactly
// source + what was there × (1 - source opacity), and nothing past the clip.
TEST(SoftwareCanvas, BlendedRunsGiveTheOverFormulaAtEveryLengthFadeAndClip) {
  const auto round255 = [](std::uint32_t x) { return static_cast<std::uint32_t>(std::lround(x / 255.0)); };
  for (const std::uint32_t fade : {255u, 200u, 77u}) {
    for (int length = 1; length <= 11; ++length) {
      for (const int clip_right : {40, 6 + length, 5 + length}) {
        Picture strip(32, 1, 0);
        for (int x = 0; x < length; ++x)
          strip.at(2 + x, 0) = platform::premultiply((static_cast<std::uint32_t>(30 + 20 * x) << 24) | 0x00E08040u);
        // An opaque pixel right after the run may be reached by its rounding up.
        strip.at(3 + length, 0) = 0xFF112233u;
        const SpanImage image(strip.pixels.data(), strip.width, strip.width, 1, 0, 0);
        Picture view(40, 1, 0);
        for (int x = 0; x < 40; ++x) view.at(x, 0) = 0xFF000000u | (static_cast<std::uint32_t>(x * 6) << 16) | 0x3070u;
        const Picture before = view;
        image.draw(view.canvas(), 4, 0, Blend::normal, fade, PixelRect{0, 0, clip_right, 1});
        for (int x = 0; x < 40; ++x) {
          const std::uint32_t d = before.pixels[static_cast<std::size_t>(x)];
          std::uint32_t expected = d;
          const int from = x - 4;
          if (x < clip_right && from >= 0 && from < strip.width && strip.at(from, 0) != 0) {
            std::uint32_t s = 0;
            for (int shift = 0; shift < 32; shift += 8)
              s |= round255(((strip.at(from, 0) >> shift) & 0xFF) * fade) << shift;
            expected = 0;
            for (int shift = 0; shift < 32; shift += 8)
              expected |= (((s >> shift) & 0xFF) + round255(((d >> shift) & 0xFF) * (255 - (s >> 24)))) << shift;
          }
          ASSERT_EQ(view.pixels[static_cast<std::size_t>(x)], expected)
              << "x " << x << ", run of " << length << ", fade " << fade << ", clip " << clip_right;
        }
      }
    }
  }
}

// Letters are translucent pixels between short clear gaps, which a draw
// may blend through as one run: in every blend mode and fade, each pixel is
// still its own sum, and a clear one keeps what was there.
TEST(SoftwareCanvas, ClearGapsBetweenTranslucentPixelsLeaveWhatWasThere) {
  Picture strip(60, 2, 0);
  int x = 1;
  for (int gap = 1; x < 58; ++gap) {
    strip.at(x, 0) = platform::premultiply(0x90E08040u + static_cast<std::uint32_t>(gap) * 0x01020305u);
    strip.at(x, 1) = x % 3 ? 0xFF203040u : platform::premultiply(0x40FFFFFFu);
    x += 1 + gap % 11;  // gaps of 1 to 10
  }
  const SpanImage image(strip.pixels.data(), strip.width, strip.width, strip.height, 0, 0);
  for (const Blend mode : {Blend::normal, Blend::additive, Blend::multiply})
    for (const std::uint32_t fade : {255u, 140u}) {
      Picture view(64, 2, 0);
      for (std::size_t i = 0; i < view.pixels.size(); ++i)
        view.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      const Picture before = view;
      image.draw(view.canvas(), 2, 0, mode, fade, view.canvas().bounds());
      for (int y = 0; y < 2; ++y)
        for (int vx = 0; vx < 64; ++vx) {
          const std::uint32_t d = before.pixels[static_cast<std::size_t>(y) * 64 + vx];
          const std::uint32_t raw = vx >= 2 && vx < 62 ? strip.at(vx - 2, y) : 0;
          const std::uint32_t s = fade == 255 ? raw : platform::pixel::scale_packed(raw, fade);
          std::uint32_t expected = d;
          if (raw != 0)
            expected = mode == Blend::normal     ? platform::pixel::over(d, s)
                       : mode == Blend::additive ? platform::pixel::add(d, s)
                                                 : platform::pixel::multiply(d, s);
          ASSERT_EQ(view.pixels[static_cast<std::size_t>(y) * 64 + vx], expected)
              << "x " << vx << ", row " << y << ", mode " << static_cast<int>(mode) << ", fade " << fade;
        }
    }
}

// A lopsided 10 × 6 shape, so a wrong turn or mirror shows.
Picture lopsided() {
  Picture shape(10, 6, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      if (x < 3 || y < 2) shape.at(x, y) = platform::premultiply(x < 3 ? 0xFFE02020u : 0xC020A0E0u);
  return shape;
}

TEST(SoftwareCanvas, DrawnStraightOrPreparedFirstGivesTheSamePixels) {
  Picture shape = lopsided();
  const FrameSource source{shape.pixels.data(), shape.width, 0, 0, shape.width, shape.height, 5, 3};
  const struct {
    double xscale, yscale, angle;
    platform::Color tint;
    double alpha;
  } cases[] = {{1, 1, 0, platform::c_white, 1},         {4, 4, 0, platform::c_white, 1},
               {2.5, 1.5, 33, platform::c_white, 1},    {-3, 2, 0, platform::c_white, 1},
               {3, -3, 90, platform::c_white, 1},       {2, 2, 270, platform::Color::hex(0x808080), 0.5},
               {1.2, 1, 90, platform::c_white, 1},      {0.4, 0.4, 180, platform::Color::hex(0xFF8000), 0.75}};
  for (const auto& c : cases) {
    const Transform how{30, 25, c.xscale, c.yscale, c.angle, c.tint, c.alpha};
    Picture straight(64, 56, 0xFF305070u), prepared(64, 56, 0xFF305070u);
    platform::draw_transformed(straight.canvas(), source, how, Blend::normal, straight.canvas().bounds());
    Transform at_zero = how;
    at_zero.x = at_zero.y = 0;
    platform::transformed_image(source, at_zero)
        .draw(prepared.canvas(), how.x, how.y, Blend::normal, 255, prepared.canvas().bounds());
    EXPECT_EQ(straight.pixels, prepared.pixels) << "scale " << c.xscale << " × " << c.yscale << ", " << c.angle << "°";
    EXPECT_NE(straight.pixels, Picture(64, 56, 0xFF305070u).pixels) << "nothing drawn at " << c.angle << "°";
  }
}

TEST(SoftwareCanvas, UnturnedFramesTakeTheirShortcutToTheSamePixelsAsAFullTurn) {
  // A turn of 0° works each column out once for all rows; 360° goes the
  // general way, pixel by pixel. Half a level of rounding apart at most.
  Picture shape = lopsided();
  const FrameSource source{shape.pixels.data(), shape.width, 0, 0, shape.width, shape.height, 5, 3};
  // Enlarged rows are mixed across once for several rows; tinted and faded
  // pixels take the same sums.
  for (const double scale : {1.0, 2.5, -4.0, 5.0}) {
    const platform::Color tint = scale == 5.0 ? platform::Color::hex(0x80C0FF) : platform::c_white;
    const double alpha = scale == 5.0 ? 0.6 : 1;
    Picture unturned(64, 56, 0xFF305070u), turned(64, 56, 0xFF305070u);
    platform::draw_transformed(unturned.canvas(), source, Transform{30, 25, scale, 3, 0, tint, alpha},
                               Blend::normal, PixelRect{0, 0, 40, 56});
    platform::draw_transformed(turned.canvas(), source, Transform{30, 25, scale, 3, 360, tint, alpha},
                               Blend::normal, PixelRect{0, 0, 40, 56});
    int worst = 0;
    for (std::size_t i = 0; i < unturned.pixels.size(); ++i)
      for (const int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(channel(unturned.pixels[i], shift) - channel(turned.pixels[i], shift)));
    EXPECT_LE(worst, 1) << "scale " << scale;
    EXPECT_NE(unturned.pixels, Picture(64, 56, 0xFF305070u).pixels);
  }
}

TEST(SoftwareCanvas, TurnsCounterClockwiseAndMirrorsAboutTheOrigin) {
  // One red pixel right of a 3 × 1 frame's centre origin.
  Picture strip(3, 1, 0);
  strip.at(2, 0) = 0xFFFF0000u;
  const FrameSource source{strip.pixels.data(), 3, 0, 0, 3, 1, 1.5, 0.5};
  const auto lit = [&](const Transform& how, int x, int y) {
    Picture view(21, 21, 0xFF000000u);
    platform::draw_transformed(view.canvas(), source, how, Blend::normal, view.canvas().bounds());
    return channel(view.at(x, y), 16) > 200;
  };
  EXPECT_TRUE(lit(Transform{10, 10, 2, 2, 0, platform::c_white, 1}, 12, 10));
  EXPECT_TRUE(lit(Transform{10, 10, 2, 2, 90, platform::c_white, 1}, 10, 7)) << "a quarter turn points it up";
  EXPECT_TRUE(lit(Transform{10, 10, -2, 2, 0, platform::c_white, 1}, 7, 10)) << "mirrored it points left";
  // Nearly all of the turned frame lies beyond the canvas edge.
  EXPECT_FALSE(lit(Transform{-40, 10, 30, 30, 90, platform::c_white, 1}, 0, 0));
  // A frame on its side, as a dog running across: rows at the box's edge miss
  // the frame by a rounding error and must simply be passed over.
  Picture block(4, 3, 0xFFFF0000u);
  const FrameSource side{block.pixels.data(), 4, 0, 0, 4, 3, 2, 1.5};
  Picture view(21, 21, 0xFF000000u);
  platform::draw_transformed(view.canvas(), side, Transform{10, 10, 1.2, 1, 90, platform::c_white, 1}, Blend::normal,
                             view.canvas().bounds());
  EXPECT_EQ(view.at(10, 10), 0xFFFF0000u);
  EXPECT_EQ(view.at(12, 10), 0xFF000000u) << "3 px across once turned";
}

TEST(SoftwareCanvas, MultipliedLayersKeepTheImageOpacityAtAnyWidth) {
  for (const int width : {1, 4, 7}) {
    Picture image(width, 2, 0xFF8040FFu), layer(width, 2, 0x00808080u);
    layer.at(width - 1, 1) = 0xFF00FF00u;
    platform::compose_layer(image.pixels.data(), width, layer.pixels.data(), width, width, 2, 1, Blend::multiply);
    EXPECT_EQ(image.at(0, 0), 0xFF402080u) << width;
    EXPECT_EQ(image.at(width - 1, 1), 0xFF004000u) << width;
  }
}

// A web page's canvas takes 0xAABBGGRR: red and blue trade places, inside
// the box only, green kept and opacity full.
TEST(SoftwareCanvas, RedAndBlueSwapInsideTheBoxOnly) {
  Picture image(5, 3, 0x80123456u);
  platform::swap_red_blue_opaque(image.canvas(), PixelRect{1, 1, 9, 2});
  EXPECT_EQ(image.at(1, 1), 0xFF563412u);
  EXPECT_EQ(image.at(4, 1), 0xFF563412u);
  EXPECT_EQ(image.at(0, 1), 0x80123456u);
  EXPECT_EQ(image.at(1, 0), 0x80123456u);
  EXPECT_EQ(image.at(1, 2), 0x80123456u);
}

}  // namespace
