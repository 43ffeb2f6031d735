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
#include "camp/walk/realcamp_active.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/draw/gfx.h"
#include "platform/files/config.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "platform/system/browser.h"
#include "platform/system/notifications.h"
#include "run/carriers.h"
#include "screen_room.h"
#include "test_support.h"

namespace camp_support {

// Tuesday and Saturday of the same week.
inline const platform::DateTime tuesday{2026, 12, 22, 10, 0, 0};
inline const platform::DateTime saturday{2026, 12, 26, 10, 0, 0};

inline std::int64_t seconds_of(const platform::DateTime& when) {
  return static_cast<std::int64_t>(platform::seconds_since_epoch(when));
}

class camp_room : public test_support::screen_room {
 protected:
  camp_room() {
    platform::Services& table = platform::services();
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
  ~camp_room() override { set_realcamp_maker({}); }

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

  void after_frame() override { clock.frame_done(); }

  draw_camp& camp() {
    draw_camp* controller = camp_controller();
    if (!controller) ADD_FAILURE() << "no camp controller in the room " << runtime.room();
    static draw_camp none;
    return controller ? *controller : none;
  }
  const control_notes& controls() override { return camp().controls; }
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

  platform::FrameClock clock{tuesday};
  platform::Notifications notifications{&files.storage()};
  platform::Browser browser{true};
  platform::Config config =
      platform::Config::from_text(R"({"urls": {"race_schedule": "https://races.example/schedule"}})");
  int runs_started = 0;
  int restarts = 0;
};

}  // namespace camp_support
