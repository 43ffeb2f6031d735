// The game window on SDL's display-less offscreen driver: a picture made
// before the window is handed over to it, and a press that comes up in the
// same frame's events (a touchpad's tap, a quick key) is still seen as a
// press first. Where the driver cannot make a window the tests are skipped.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/window.h"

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
