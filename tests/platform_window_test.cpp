// The game window on SDL's display-less offscreen driver: a picture made
// before the window is handed over to it, frames on the GPU renderer, and a
// press that comes up in the same frame's events (a touchpad's tap, a quick
// key) is still seen as a press first. Where the driver cannot make a window
// the tests are skipped.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/window/window.h"
#include "window_driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class PlatformWindow : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the video driver's own set-up, unloaded with it
#endif
    if (const char* driver = ::getenv("SDL_VIDEODRIVER")) previous_driver_ = driver;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  void TearDown() override {
    window_.reset();
    if (previous_driver_)
      ::setenv("SDL_VIDEODRIVER", previous_driver_->c_str(), 1);
    else
      ::unsetenv("SDL_VIDEODRIVER");
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  // A window showing a picture made before it, as the game opens one.
  bool open() {
    std::string error;
    auto image = platform::Gfx::create_headless();
    window_ = platform::Window::open_for_image("window test", error);
    if (!window_ || !image) return false;
    image_ = image.get();
    return window_->show(std::move(image), error);
  }
  // What the game sees of the pending events in one frame.
  void frame() {
    input_.begin_frame();
    window_->pump(input_);
  }

  std::optional<std::string> previous_driver_;
  std::unique_ptr<platform::Window> window_;
  platform::Gfx* image_ = nullptr;
  platform::Input input_;
};

TEST_F(PlatformWindow, ShowsThePictureMadeBeforeItOnceAndDrawsItToTheWindow) {
  if (!open()) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  EXPECT_EQ(&window_->gfx(), image_);
  std::string error;
  EXPECT_FALSE(window_->show(platform::Gfx::create_headless(), error)) << "a window shows one picture";
  EXPECT_EQ(&window_->gfx(), image_);
  image_->clear(platform::Color::hex(0x336699));
  image_->present();  // onto the window's own pixels, or through its renderer
  frame();
}

// The GPU renderer has no software image: a frame of shapes, pictures and
// a light layer draws and shows without one.
TEST_F(PlatformWindow, TheGpuRendererDrawsAndShowsAFrame) {
  std::string error;
  window_ = platform::Window::open("window test", false, error);
  if (!window_) GTEST_SKIP() << "no GPU window here: " << error;
  window_driver_pin::keep_loaded();
  platform::Gfx& gfx = window_->gfx();
  std::vector<std::uint32_t> dots(32 * 24, 0xC0F08040u);
  const platform::Sprite* sprite = gfx.sprite_from_pixels("dots", 32, 24, 1, dots.data(), 16, 12);
  platform::Layer* light = gfx.layer_create(platform::view_width, platform::view_height);
  for (int frame = 0; frame < 2; ++frame) {
    gfx.clear(platform::Color::hex(0x203040));
    gfx.draw_rectangle(10, 10, 200, 90, false);
    gfx.draw_line(0, 500, 768, 500, 12);
    gfx.draw_sprite_ext(sprite, 0, 300, 300, 3, 3, 20, platform::c_white, 0.8);
    gfx.set_target(light);
    gfx.clear(platform::Color::hex(0x404040));
    gfx.reset_target();
    gfx.set_blend(platform::Blend::multiply);
    gfx.draw_layer(light, 0, 0, 1);
    gfx.set_blend(platform::Blend::normal);
    gfx.frame_done();
    gfx.present();
  }
  EXPECT_EQ(gfx.read_pixels().size(), static_cast<std::size_t>(platform::view_width) * platform::view_height);
}

TEST_F(PlatformWindow, APressLiftedInTheSameEventsIsAPressThisFrameAndALiftTheNext) {
  if (!open()) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  struct Case {
    const char* name;
    std::function<void(bool down)> send;
    std::function<bool(const platform::Input&)> held, pressed, released;
  };
  const auto button = [](bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 100;
    event.button.y = 100;
    SDL_PushEvent(&event);
  };
  const auto finger = [](bool down) {
    SDL_Event event{};
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.fingerId = 42;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.5f;
    SDL_PushEvent(&event);
  };
  const auto key = [](bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&event);
  };
  const auto pointer = [](auto member) {
    return [member](const platform::Input& in) { return in.touch(0).*member; };
  };
  const Case cases[] = {
      {"mouse button", button, pointer(&platform::TouchPoint::held), pointer(&platform::TouchPoint::pressed),
       pointer(&platform::TouchPoint::released)},
      {"finger", finger, pointer(&platform::TouchPoint::held), pointer(&platform::TouchPoint::pressed),
       pointer(&platform::TouchPoint::released)},
      {"key", key, [](const platform::Input& in) { return in.key_held(platform::Key::enter); },
       [](const platform::Input& in) { return in.key_pressed(platform::Key::enter); },
       [](const platform::Input& in) { return in.key_released(platform::Key::enter); }},
  };
  for (const Case& c : cases) {
    frame();  // nothing pending
    c.send(true);
    c.send(false);
    frame();
    EXPECT_TRUE(c.pressed(input_) && c.held(input_)) << c.name << ": down in the first frame";
    EXPECT_FALSE(c.released(input_)) << c.name;
    frame();
    EXPECT_TRUE(c.released(input_) && !c.held(input_)) << c.name << ": up in the next";
    EXPECT_FALSE(c.pressed(input_)) << c.name;
  }
}

}  // namespace

namespace {

// The mouse wheel and a touchpad's two-finger scroll reach the game as
// notches for the frame, fractions and all, and are gone the frame after.
TEST_F(PlatformWindow, TheWheelArrivesAsNotchesForOneFrame) {
  if (!open()) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
  const auto wheel = [](float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
  };
  wheel(-1);
  wheel(-0.25f);
  frame();
  EXPECT_DOUBLE_EQ(input_.wheel(), -1.25);
  frame();
  EXPECT_DOUBLE_EQ(input_.wheel(), 0);
}

}  // namespace
