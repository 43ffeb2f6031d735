#pragma once
// Fixtures for the shared drawing, sound and control helpers: a room driven
// frame by frame with hand-fed touches, the headless picture, and silent
// audio. Each installs itself in platform::services() and puts the previous
// service back when it goes out of scope.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/cursor.h"
#include "core/game_state.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"

namespace helpers_support {

// A screen controller whose step and draw run the test's code.
class probe : public platform::Instance {
 public:
  void step() override {
    if (on_step) on_step();
  }
  void draw() override {
    if (on_draw) on_draw();
  }
  std::function<void()> on_step, on_draw;
};

// One room holding a cursor and a probe, with input fed by hand. Feed the
// touches of a frame first, then run it with `frame()`.
class scoped_room {
 public:
  scoped_room() : previous_(platform::services()) {
    platform::services().runtime = &runtime;
    platform::services().input = &input;
    runtime.add_room("room", [this](platform::Runtime& rt) {
      pointer = rt.instance_create<cursor>(0, 0);
      controller = rt.instance_create<probe>(0, 0);
    });
    runtime.start();
  }
  ~scoped_room() {
    platform::services().runtime = previous_.runtime;
    platform::services().input = previous_.input;
  }
  scoped_room(const scoped_room&) = delete;
  scoped_room& operator=(const scoped_room&) = delete;

  void press(double x, double y) { input.touch_press(0, x, y); }
  void move(double x, double y) { input.touch_move(0, x, y); }
  void release() { input.touch_release(0); }
  // Runs one frame and drops its edges, ready for the next frame's touches.
  void frame() {
    runtime.frame();
    input.begin_frame();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  platform::Runtime runtime;
  platform::Input input;
  cursor* pointer = nullptr;
  probe* controller = nullptr;

 private:
  platform::Services previous_;
};

// The software picture of 768 × 1366, cleared to black.
class scoped_gfx {
 public:
  scoped_gfx() : gfx_(platform::Gfx::create_headless()), previous_(platform::services().gfx) {
    if (!gfx_) ADD_FAILURE() << "no headless picture";
    platform::services().gfx = gfx_.get();
    if (gfx_) gfx_->clear(platform::c_black);
  }
  ~scoped_gfx() { platform::services().gfx = previous_; }
  scoped_gfx(const scoped_gfx&) = delete;
  scoped_gfx& operator=(const scoped_gfx&) = delete;

  platform::Gfx& gfx() { return *gfx_; }
  // One pixel of the picture as 0xRRGGBB; read `snap()` first.
  void snap() { pixels_ = gfx_->read_pixels(); }
  std::uint32_t at(double x, double y) const {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= platform::view_width || iy >= platform::view_height) return 0;
    return pixels_[static_cast<std::size_t>(iy) * platform::view_width + static_cast<std::size_t>(ix)] & 0xFFFFFF;
  }
  bool lit(double x, double y) const { return at(x, y) != 0; }

 private:
  std::unique_ptr<platform::Gfx> gfx_;
  platform::Gfx* previous_;
  std::vector<std::uint32_t> pixels_;
};

// Silent audio with sounds of the given lengths in seconds, numbered 0, 1, …
class scoped_audio {
 public:
  explicit scoped_audio(std::vector<double> lengths) : previous_(platform::services().audio) {
    for (double seconds : lengths) {
      const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000), 0);
      audio.add_sound(samples, 1000);
    }
    platform::services().audio = &audio;
  }
  ~scoped_audio() { platform::services().audio = previous_; }
  scoped_audio(const scoped_audio&) = delete;
  scoped_audio& operator=(const scoped_audio&) = delete;

  platform::SilentAudio audio;

 private:
  platform::Audio* previous_;
};

// The game state at its first-launch values for the length of a test.
class scoped_state {
 public:
  scoped_state() { reset_game_state(); }
  ~scoped_state() { reset_game_state(); }
};

}  // namespace helpers_support
