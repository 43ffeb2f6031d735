#pragma once
// The report and crash rooms driven frame by frame: the real room set-ups
// over a hand-fed pointer, silent audio that records what played, the
// headless picture with the game's fonts and art, and saved files in a folder
// of the test's own. The run's rooms are stand-ins that count their entries,
// so leaving a result screen can be seen to arrive with its carrier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "catalogue/racers.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "missions/race_calendar.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "results/draw_dead.h"
#include "results/draw_report.h"
#include "run/carriers.h"
#include "screen_room.h"
#include "test_support.h"

namespace results_support {

// A delivery on the board as the run would have left it.
inline mission_record test_delivery() {
  mission_record m;
  m.mission_title = "Average delivery to Atmautluak";
  m.mission_location = "Atmautluak";
  m.mission_difficulty = 1.1;
  m.mission_type = "delivery";
  m.mission_distance = 28600;
  m.mission_reward = 211.2;
  m.mission_cargoreward = 30;
  m.mission_food = 10;
  m.villagesprite = "village_atmautluak";
  return m;
}

inline mission_record test_race() {
  mission_record m;
  m.mission_title = "Weekly Race";
  m.mission_location = "weekly race";
  m.mission_difficulty = 1.1;
  m.mission_type = "race";
  m.mission_distance = 100000;
  m.mission_reward = 4000;
  m.mission_food = 25;
  m.mission_entryfee = 500;
  m.villagesprite = "race_weekly_race";
  m.mission_night = 2;
  return m;
}

class results_room : public test_support::screen_room {
 protected:
  results_room() {
    runtime.add_room("gameplay_from", nullptr);  // where the tests' hand-overs start
    runtime.add_room("report", start_report_room);
    runtime.add_room("dead", start_dead_room);
    runtime.add_room("camp", [this](platform::Runtime&) { ++camp_entries; });
    runtime.add_room("gameplay", [this](platform::Runtime& rt) {
      carriers_arrive(rt);
      ++runs_started;
    });
    runtime.start();
    init_racername();
    global.volume_sfx = 10;
    global.money_player = 1000;
    global.durability_player_max = 10;
    global.durability_player = 10;
    if (audio_) audio_->forget_played();
  }

  // The run arrives through the real hand-over: the mission in board slot
  // `slot`, paid out by `xfer_report`, then the report's first frame drawn.
  // `before_first_frame` may change the carrier (as a run's sled would have
  // filled it) before the report first draws.
  template <class Change>
  void arrive(const mission_record& mission, int slot, int packages, int food, Change before_first_frame) {
    global.mission_array[static_cast<std::size_t>(slot)] = mission;
    global.mission_selected = slot;
    io_export_player();
    xfer_report(mission.mission_reward, packages, food);
    frame();  // the room changes at the end of this frame
    ASSERT_EQ(runtime.room(), "report");
    if (injector_report* carrier = find_injector_report()) before_first_frame(*carrier);
    frame();
  }
  void arrive(const mission_record& mission, int slot = 0, int packages = 0, int food = 0) {
    arrive(mission, slot, packages, food, [](injector_report&) {});
  }

  // The run crashes through the real hand-over and the crash screen draws
  // its first frame. What the sled would have had at the crash is put in
  // place by hand: its durability (0 or below) before the hand-over saves
  // it, its packages on the carrier, which the screen reads every frame.
  void crash(const mission_record& mission, const std::string& death, double distance, int packages = 0,
             int slot = 0, int durability_at_crash = 0) {
    global.mission_array[static_cast<std::size_t>(slot)] = mission;
    global.mission_selected = slot;
    global.durability_player = durability_at_crash;
    xfer_dead(death, distance);
    frame();
    ASSERT_EQ(runtime.room(), "dead");
    if (injector_dead* carrier = find_injector_dead()) carrier->packages = packages;
    frame();
  }

  draw_report& report() {
    draw_report* controller = report_controller();
    if (!controller) ADD_FAILURE() << "no report controller in the room " << runtime.room();
    static draw_report none;
    return controller ? *controller : none;
  }
  draw_dead& dead() {
    draw_dead* controller = dead_controller();
    if (!controller) ADD_FAILURE() << "no crash controller in the room " << runtime.room();
    static draw_dead none;
    return controller ? *controller : none;
  }
  const control_notes& controls() override {
    if (runtime.room() == "dead") return dead().controls;
    return report().controls;
  }

  int camp_entries = 0;
  int runs_started = 0;
};

}  // namespace results_support
