// The night lighting on the window's renderer, which composes the custom
// blending that cuts the lights out of the darkness. The window is opened on
// the display-less offscreen driver; where that has no accelerated renderer
// the tests are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "effects/light_ctrl.h"
#include "effects_light_support.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/window/window.h"
#include "window_driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Allocations made while one of these lives are not reported as leaks.
struct leaks_not_ours {
#if defined(__SANITIZE_ADDRESS__)
  leaks_not_ours() { __lsan_disable(); }
  ~leaks_not_ours() { __lsan_enable(); }
#else
  leaks_not_ours() = default;
#endif
  leaks_not_ours(const leaks_not_ours&) = delete;
  leaks_not_ours& operator=(const leaks_not_ours&) = delete;
};

using namespace effects_light_support;

class EffectsLightWindowTest : public ::testing::Test {
 protected:
  // The GL driver behind the offscreen window keeps a few hundred bytes of
  // its set-up, partly made at the first frames, in a library it unloads
  // again, where the leak checker can no longer tell them from a leak of
  // ours: while a window test runs, leaks are not counted (the same drawing
  // is checked for leaks in the headless tests).
  leaks_not_ours window_driver_;

  void SetUp() override {
    if (const char* driver = ::getenv("SDL_VIDEODRIVER")) previous_driver_ = driver;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = platform::Window::open("lights", false, error);
    if (!window_) GTEST_SKIP() << "no offscreen window: " << error;
    window_driver_pin::keep_loaded();
    if (!window_->gfx().supports(platform::Blend::cut)) GTEST_SKIP() << "the window's renderer cannot cut";
    platform::rng().seed(7);
    room_ = std::make_unique<night_room>(window_->gfx());
    shape_ = square_shape(window_->gfx(), 32);
  }
  void TearDown() override {
    room_.reset();
    window_.reset();
    if (previous_driver_)
      ::setenv("SDL_VIDEODRIVER", previous_driver_->c_str(), 1);
    else
      ::unsetenv("SDL_VIDEODRIVER");
  }

  std::optional<std::string> previous_driver_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<night_room> room_;
  const platform::Sprite* shape_ = nullptr;
};

TEST_F(EffectsLightWindowTest, CutLightsGiveTheSameFiguresAsOnTheHeadlessPicture) {
  room_->add_lamp(300, 400, shape_);
  for (const double darkness : {0.9, 0.5}) {
    fakelight_set_darkness(darkness);
    room_->frame();
    EXPECT_NEAR(room_->cover(10, 10), darkness * darkness, 0.02) << "unlit at " << darkness;
    EXPECT_NEAR(room_->cover(300, 400), 0.25 * darkness, 0.02) << "lit at " << darkness;
    EXPECT_NEAR(room_->tint_strength(300, 400), 0.5, 0.08) << "lit at " << darkness;
  }
  fakelight_set_darkness(0);
  room_->frame();
  for (std::uint32_t pixel : room_->pixels()) ASSERT_EQ(pixel & 0xFFFFFF, 0xC8C8C8u);
}

TEST_F(EffectsLightWindowTest, ADroppedLayerIsMadeAgainOnTheWindowToo) {
  room_->add_lamp(300, 400, shape_);
  fakelight_set_darkness(0.9);
  room_->frame();
  window_->gfx().drop_layers();
  room_->frame();
  EXPECT_NEAR(room_->cover(10, 10), 0.81, 0.02);
  EXPECT_NEAR(room_->cover(300, 400), 0.225, 0.02);
}

}  // namespace
