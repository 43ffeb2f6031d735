#pragma once
// The camp room driven frame by frame: the real room set-up over a hand-fed
// pointer, a frame clock at a chosen date, notifications kept in the test's
// own data directory, a recording browser, silent audio and the headless
// picture with the game's fonts and art. A `gameplay` room stands ready so
// that starting a run can be seen to leave the camp with its carrier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "camp/draw_camp.h"
#include "camp/realcamp_active.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/notifications.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "run/carriers.h"
#include "test_support.h"

namespace camp_support {

// Tuesday and Saturday of the same week.
inline const platform::DateTime tuesday{2026, 12, 22, 10, 0, 0};
inline const platform::DateTime saturday{2026, 12, 26, 10, 0, 0};

inline std::int64_t seconds_of(const platform::DateTime& when) {
  return static_cast<std::int64_t>(platform::seconds_since_epoch(when));
}

class camp_room : public test_support::state_test {
 protected:
  // The fonts and pictures are painted once for all the camp's tests.
  static void SetUpTestSuite() {
    static std::unique_ptr<platform::Gfx> shared_gfx = platform::Gfx::create_headless();
    static platform::SilentAudio shared_audio;
    gfx_ = shared_gfx.get();
    audio_ = &shared_audio;
    if (gfx_) assets::load(*gfx_, *audio_);
  }

  camp_room() : previous_(platform::services()) {
    platform::Services& table = platform::services();
    table.runtime = &runtime;
    table.gfx = gfx_;
    table.input = &input;
    table.audio = audio_;
    table.clock = &clock;
    table.notifications = &notifications;
    table.browser = &browser;
    table.config = &config;
    runtime.add_room("camp", start_camp_room);
    runtime.add_room("gameplay", [this](platform::Runtime& rt) {
      carriers_arrive(rt);
      ++runs_started;
    });
    runtime.on_restart = [this] { ++restarts; };
    // A team of "No Dog"s and the Basic Sled: durability maximum 4.
    global.money_player = 1000;
    global.durability_player = 4;
    global.food_player = 40;
    global.nextfeed_player = 0;
  }
  ~camp_room() override {
    set_realcamp_maker({});
    platform::Services& table = platform::services();
    table.runtime = previous_.runtime;
    table.gfx = previous_.gfx;
    table.input = previous_.input;
    table.audio = previous_.audio;
    table.clock = previous_.clock;
    table.notifications = previous_.notifications;
    table.browser = previous_.browser;
    table.config = previous_.config;
  }

  // Saves the player as the test left it (the camp reloads the file) and
  // opens the camp at the date (again, if it is open), running one frame so
  // the screen is laid out.
  void open_camp(const platform::DateTime& when) {
    clock.set(when);
    io_export_player();
    io_export_money();
    if (runtime.room().empty()) {
      runtime.start();
    } else {
      runtime.room_goto("camp");
      frame();
    }
    frame();
  }
  // Enters the camp again, as a return from a run does.
  void reenter_camp() {
    runtime.room_goto("camp");
    frame();
    frame();
  }

  void frame() {
    runtime.frame();
    input.begin_frame();
    clock.frame_done();
    if (audio_) audio_->update(1.0 / 60.0);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  draw_camp& camp() {
    draw_camp* controller = camp_controller();
    if (!controller) ADD_FAILURE() << "no camp controller in the room " << runtime.room();
    static draw_camp none;
    return controller ? *controller : none;
  }
  bool has_control(std::string_view name) { return camp().control(name) != nullptr; }
  platform::Point centre_of(std::string_view name) {
    const platform::Box* box = camp().control(name);
    if (!box) {
      ADD_FAILURE() << "no control " << name << " on " << camp().menu_state;
      return platform::Point{-500, -500};
    }
    return platform::Point{(box->left + box->right) / 2, (box->top + box->bottom) / 2};
  }

  // A touch that goes down on the control and comes up in the next frame,
  // and one frame more to lay out the screen it leads to.
  void tap(std::string_view name) {
    const platform::Point at = centre_of(name);
    input.touch_press(0, at.x, at.y);
    frame();
    input.touch_release(0);
    frame();
    frame();
  }
  // The finger down on the control for `count` frames (it stays down).
  void press_on(std::string_view name, int count) {
    const platform::Point at = centre_of(name);
    input.touch_press(0, at.x, at.y);
    frames(count);
  }
  void lift() {
    input.touch_release(0);
    frame();
  }
  void back_key() {
    input.key_event(platform::Key::backspace, true);
    frame();
    input.key_event(platform::Key::backspace, false);
    frame();
  }
  // A drag of the content up by `distance` px in steps of 60 px.
  void drag_up(double distance) {
    double y = 1100;
    input.touch_press(0, 384, y);
    frame();
    for (double moved = 0; moved < distance; moved += 60) {
      y -= 60;
      input.touch_move(0, 384, y);
      frame();
    }
    input.touch_release(0);
    frame();
  }

  // The player record as the file holds it, line by line from 1.
  std::string player_line(int line) {
    const std::string text = files.get("item2.txt").value_or("");
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
      start = text.find('\n', start);
      if (start == std::string::npos) return "";
      ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
  }

  static platform::Gfx* gfx_;
  static platform::SilentAudio* audio_;

  platform::Runtime runtime;
  platform::Input input;
  platform::FrameClock clock{tuesday};
  platform::Notifications notifications{&files.storage()};
  platform::Browser browser{true};
  platform::Config config =
      platform::Config::from_text(R"({"urls": {"race_schedule": "https://races.example/schedule"}})");
  int runs_started = 0;
  int restarts = 0;

 private:
  platform::Services previous_;
};

inline platform::Gfx* camp_room::gfx_ = nullptr;
inline platform::SilentAudio* camp_room::audio_ = nullptr;

}  // namespace camp_support
