#pragma once
// A night room for the lighting tests: a backdrop of one grey filling the
// view, the light controller, and lamps that carry lights. The darkness and
// the tint are measured on the real pixels of the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/light_ctrl.h"
#include "platform/draw/gfx.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace effects_light_support {

// The scene grey; its blue channel is never touched by a yellow tint, so it
// tells how much of the scene is covered.
inline constexpr int scene_level = 200;
inline constexpr platform::Color scene_grey{scene_level, scene_level, scene_level};
inline constexpr platform::Color yellow = platform::Color::hex(0xFFFF00);

class backdrop : public platform::Instance {
 public:
  void create() override { depth = 10000; }
  void draw() override { platform::services().gfx->clear(scene_grey); }
};

// A carrier whose light follows it at the scales and angle given, as the run's
// carriers do in their draw pass.
class lamp : public platform::Instance, public light_fields {
 public:
  void draw() override {
    if (follow) fakelight_update(x, y, color, xscale, yscale, angle);
  }
  bool follow = true;
  platform::Color color = yellow;
  double xscale = 2, yscale = 2, angle = 0;
};

// A plain object drawn at a depth of its own: a block of one colour.
class block : public platform::Instance {
 public:
  void draw() override {
    platform::Gfx* gfx = platform::services().gfx;
    gfx->set_color(colour);
    gfx->draw_rectangle(x, y, x + 39, y + 39, false);
  }
  platform::Color colour = platform::c_white;
};

// An opaque white square with its origin in the middle.
inline const platform::Sprite* square_shape(platform::Gfx& gfx, int size) {
  const std::vector<std::uint32_t> white(static_cast<std::size_t>(size) * size, 0xFFFFFFFFu);
  return gfx.sprite_from_pixels("test light square", size, size, 1, white.data(), size / 2.0, size / 2.0);
}

class night_room {
 public:
  explicit night_room(platform::Gfx& gfx) : gfx_(gfx), previous_(platform::services()) {
    platform::services().runtime = &runtime;
    platform::services().gfx = &gfx;
    runtime.add_room("gameplay", [this](platform::Runtime& rt) {
      rt.instance_create<backdrop>(0, 0);
      lights = rt.instance_create<light_ctrl>(0, 0);
    });
    runtime.add_room("report", [](platform::Runtime&) {});
    runtime.start();
  }
  ~night_room() {
    platform::services().runtime = previous_.runtime;
    platform::services().gfx = previous_.gfx;
  }
  night_room(const night_room&) = delete;
  night_room& operator=(const night_room&) = delete;

  // A lamp at (x, y) registered with the shape at the given scales, steady.
  lamp* add_lamp(double x, double y, const platform::Sprite* shape, double xscale = 2, double yscale = 2,
                 double flick = 1) {
    lamp* carrier = runtime.instance_create<lamp>(x, y);
    carrier->xscale = xscale;
    carrier->yscale = yscale;
    fakelight_ini(*carrier, shape, xscale, yscale, yellow, flick);
    return carrier;
  }

  // Runs one frame and reads its picture.
  void frame() {
    runtime.frame();
    pixels_ = gfx_.read_pixels();
  }
  std::uint32_t at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)];
  }
  int red(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
  int blue(int x, int y) const { return at(x, y) & 0xFF; }
  // The share of the scene hidden at a pixel, 0 to 1, from its blue channel.
  double cover(int x, int y) const { return 1.0 - blue(x, y) / static_cast<double>(scene_level); }
  // The strength of the yellow laid over the scene at a pixel, as a fraction
  // of full yellow, given the share it covers.
  double tint_strength(int x, int y) const {
    const double c = cover(x, y);
    return (red(x, y) - scene_level * (1 - c)) / (255.0 * c);
  }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  platform::Runtime runtime;
  light_ctrl* lights = nullptr;

 private:
  platform::Gfx& gfx_;
  platform::Services previous_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace effects_light_support
