// The floor put off: an opaque picture covering rows of the software image
// from edge to edge is copied in only where something draws over it, and
// the night's light layer multiplies the rest straight from the picture.
// Whatever is drawn over it, each scene reads pixel for pixel as the same
// scene with the floor drawn as two halves, which are copied at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/gfx.h"

namespace {

using platform::Gfx;
using platform::Sprite;
using platform::view_height;
using platform::view_width;

constexpr int floor_height = 300;

// Opaque pixels that differ from each neighbour, so a pixel taken from the
// wrong place shows.
std::vector<std::uint32_t> floor_pixels(int width, int left) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * floor_height);
  for (int y = 0; y < floor_height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = static_cast<std::uint32_t>((x + left) * 7 + y * 13);
      pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (v & 0xFF) << 16 | ((v * 3) & 0xFF) << 8 | ((v >> 2) & 0xFF);
    }
  return pixels;
}

struct Scene {
  Gfx& gfx;
  bool halves;  // the floor as two pictures, neither covering a row whole
  const Sprite* whole = nullptr;
  const Sprite* left = nullptr;
  const Sprite* right = nullptr;
  const Sprite* glow = nullptr;   // translucent
  const Sprite* plank = nullptr;  // opaque, as wide as the view
  platform::Layer* light = nullptr;

  Scene(Gfx& g, bool split) : gfx(g), halves(split) {
    const auto all = floor_pixels(view_width, 0);
    whole = gfx.sprite_from_pixels("floor", view_width, floor_height, 1, all.data(), 0, 0);
    const auto l = floor_pixels(view_width / 2, 0), r = floor_pixels(view_width / 2, view_width / 2);
    left = gfx.sprite_from_pixels("left", view_width / 2, floor_height, 1, l.data(), 0, 0);
    right = gfx.sprite_from_pixels("right", view_width / 2, floor_height, 1, r.data(), 0, 0);
    std::vector<std::uint32_t> soft(37 * 29);
    for (std::size_t i = 0; i < soft.size(); ++i) soft[i] = (i % 5 == 0 ? 0u : 0x80u << 24) | 0x00C0E0u | (i % 7) << 4;
    glow = gfx.sprite_from_pixels("glow", 37, 29, 1, soft.data(), 0, 0);
    const std::vector<std::uint32_t> wood(static_cast<std::size_t>(view_width) * 12, 0xFF604020u);
    plank = gfx.sprite_from_pixels("plank", view_width, 12, 1, wood.data(), 0, 0);
    light = gfx.layer_create(view_width, view_height);
  }

  void floor(double y) {
    if (halves) {
      gfx.draw_sprite(left, 0, 0, y);
      gfx.draw_sprite(right, 0, view_width / 2.0, y);
    } else {
      gfx.draw_sprite(whole, 0, 0, y);
    }
  }
  void darkness() {
    gfx.set_target(light);
    gfx.clear(platform::Color::hex(0x505050));
    gfx.set_color(platform::Color::hex(0xF0E0C0));
    gfx.draw_rectangle(200, 50, 331, 420, false);
    gfx.reset_target();
    gfx.set_blend(platform::Blend::multiply);
    gfx.draw_layer(light, 0, 0, 1);
    gfx.set_blend(platform::Blend::normal);
  }
};

struct Case {
  const char* what;
  std::function<void(Scene&)> draw;
};

TEST(OwedFloor, ReadsAsTheFloorCopiedAtOnce) {
  const Case cases[] = {
      {"the floor alone, landed at the end", [](Scene& s) { s.floor(100); }},
      {"past the top and bottom edges", [](Scene& s) {
         s.floor(-150);
         s.floor(view_height - 120);
         s.darkness();
       }},
      {"the light multiplied with nothing over it", [](Scene& s) {
         s.floor(0);
         s.floor(floor_height);
         s.darkness();
       }},
      {"pictures partly over it, then the light, then more on top", [](Scene& s) {
         s.floor(40);
         for (int i = 0; i < 12; ++i) s.gfx.draw_sprite(s.glow, 0, 61.0 * i - 20, 20 + 23.0 * i);
         s.gfx.set_color(platform::Color::hex(0x30A050));
         s.gfx.set_alpha(0.5);
         s.gfx.draw_rectangle(5, 90, 300, 97, false);
         s.gfx.draw_circle(500, 200, 33, false);
         s.gfx.set_alpha(1);
         s.darkness();
         s.gfx.set_blend(platform::Blend::additive);
         s.gfx.draw_sprite(s.glow, 0, 250, 100);
         s.gfx.set_blend(platform::Blend::normal);
       }},
      {"covered whole by an opaque picture, in part by another floor", [](Scene& s) {
         s.floor(0);
         for (int y = 0; y < floor_height; y += 12) s.gfx.draw_sprite(s.plank, 0, 0, y);
         s.floor(150);
         s.gfx.draw_sprite(s.glow, 0, 700, 140);
         s.darkness();
       }},
      {"a still taken of the view, and a clear after the floor", [](Scene& s) {
         platform::Layer* still = s.gfx.layer_create(view_width, view_height);
         s.floor(0);
         s.gfx.draw_sprite(s.glow, 0, 10, 10);
         s.gfx.clear(platform::Color::hex(0x102030));
         // Over rows the floor held before the clear, one beside the other.
         s.gfx.draw_sprite(s.glow, 0, 10, 10);
         s.gfx.draw_sprite(s.glow, 0, 52, 12);
         s.floor(500);
         s.gfx.layer_capture_view(still);
         s.gfx.draw_layer(still, 0, 600, 1);
       }},
      {"an outline through SDL's own renderer over it", [](Scene& s) {
         s.floor(200);
         s.gfx.set_color(platform::c_white);
         s.gfx.draw_rectangle(100, 250, 400, 300, true);
         s.darkness();
       }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> frames[2];
    for (const bool halves : {false, true}) {
      auto gfx = Gfx::create_headless();
      ASSERT_TRUE(gfx);
      Scene scene(*gfx, halves);
      // An unseen frame, which must leave nothing behind, then three seen
      // ones: the floor darkened once the light holds still is used from
      // the third.
      gfx->set_unseen(true);
      gfx->clear(platform::Color::hex(0x203040));
      c.draw(scene);
      gfx->frame_done();
      gfx->set_unseen(false);
      for (int frame = 0; frame < 3; ++frame) {
        gfx->clear(platform::Color::hex(0x203040));
        c.draw(scene);
        const std::vector<std::uint32_t> pixels = gfx->read_pixels();
        frames[halves].insert(frames[halves].end(), pixels.begin(), pixels.end());
        gfx->frame_done();
      }
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i)
      if (frames[0][i] != frames[1][i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << c.what << ": first at " << first % view_width << ", " << first / view_width % view_height
                             << " of frame " << first / (view_width * view_height);
  }
}

}  // namespace
