#pragma once
// A screen room driven frame by frame: the real room set-up over a hand-fed
// pointer, silent audio and the headless picture with the game's fonts and
// art, which are painted once for the whole test program. Fixtures for the
// camp and the result screens build on it; each names the controls of the
// screen on show, so a test taps a control by name wherever the layout put it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "core/control_notes.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "test_support.h"

namespace test_support {

class screen_room : public state_test {
 protected:
  static void SetUpTestSuite() {
    static std::unique_ptr<platform::Gfx> shared_gfx = [] {
      auto gfx = platform::Gfx::create_headless();
      if (gfx) assets::load(*gfx, shared_audio());
      return gfx;
    }();
    gfx_ = shared_gfx.get();
    audio_ = &shared_audio();
    // A test of another kind may have loaded the art into a picture of its
    // own since, which is gone with that test.
    if (gfx_ && !assets::loaded_into(*gfx_, *audio_)) assets::load(*gfx_, *audio_);
  }

  screen_room() : previous_(platform::services()) {
    platform::Services& table = platform::services();
    table.runtime = &runtime;
    table.gfx = gfx_;
    table.input = &input;
    table.audio = audio_;
  }
  ~screen_room() override { platform::services() = previous_; }

  // The controls of the screen drawn in the last frame.
  virtual const control_notes& controls() = 0;
  // What else advances with each frame (a clock, say).
  virtual void after_frame() {}

  void frame() {
    runtime.frame();
    input.begin_frame();
    after_frame();
    if (audio_) audio_->update(1.0 / 60.0);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // A control by the text it shows, or by the start of that text when the
  // rest changes (a price).
  // A fixture may speak of a control by a key of its own ("yard 2") and give
  // the text that control shows here.
  virtual std::string shown_name(std::string_view key) { return std::string(key); }
  const platform::Box* find_control(std::string_view key) {
    const std::string shown = shown_name(key);
    const std::string_view name = shown;
    if (const platform::Box* box = controls().find(name)) return box;
    for (const control_notes::note& entry : controls().notes())
      if (entry.name.rfind(name, 0) == 0) return &entry.box;
    return nullptr;
  }
  bool has_control(std::string_view name) { return find_control(name) != nullptr; }
  platform::Point centre_of(std::string_view name) {
    const platform::Box* box = find_control(name);
    if (!box) {
      ADD_FAILURE() << "no control " << name << " in the room " << runtime.room();
      return platform::Point{-500, -500};
    }
    return platform::Point{(box->left + box->right) / 2, (box->top + box->bottom) / 2};
  }

  // Down on the control in one frame, up in the next, and one frame more to
  // lay out what it leads to.
  void tap(std::string_view name) {
    const platform::Point at = centre_of(name);
    input.touch_press(0, at.x, at.y);
    frame();
    input.touch_release(0);
    frame();
    frame();
  }
  // The finger down on the control for `count` frames; it stays down.
  void press_on(std::string_view name, int count) {
    const platform::Point at = centre_of(name);
    input.touch_press(0, at.x, at.y);
    frames(count);
  }
  void lift() {
    input.touch_release(0);
    frame();
  }

  // How many times the sound of the role has started since it was last forgotten.
  int plays_of(std::string_view role) const {
    if (!audio_) return 0;
    const int sound = assets::sound(role);
    int count = 0;
    for (const platform::SilentAudio::Played& played : audio_->played())
      if (played.sound == sound) ++count;
    return count;
  }

  std::string file(const char* name) const { return files.get(name).value_or(""); }

  static inline platform::Gfx* gfx_ = nullptr;
  static inline platform::SilentAudio* audio_ = nullptr;

  platform::Runtime runtime;
  platform::Input input;

 private:
  static platform::SilentAudio& shared_audio() {
    static platform::SilentAudio audio;
    return audio;
  }
  platform::Services previous_;
};

}  // namespace test_support
