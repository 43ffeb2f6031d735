#pragma once
// A sled run driven by hand: the four rooms a run passes through, with the
// real `gameplay` room, saved files in a folder of the test's own, input fed
// frame by frame, and a mission put on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "run/carriers.h"
#include "run/gameplay_room.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "test_support.h"

namespace run_support {

// A delivery that never meets anything on its own: the tests place what
// they need.
inline mission_record test_delivery(double distance = 16000) {
  mission_record m;
  m.mission_title = "Easy delivery to Napakiak";
  m.mission_location = "Napakiak";
  m.mission_difficulty = 1;
  m.mission_type = "delivery";
  m.mission_distance = distance;
  m.mission_reward = 240;
  m.mission_cargoreward = 30;
  m.mission_food = 10;
  m.villagesprite = "village_napakiak";
  return m;
}

inline mission_record test_race(double distance = 100000) {
  mission_record m = test_delivery(distance);
  m.mission_title = "Weekly Race";
  m.mission_location = "Weekly Race";
  m.mission_difficulty = 1.1;
  m.mission_type = "race";
  m.mission_reward = 1500;
  m.mission_entryfee = 200;
  m.mission_night = 2;
  return m;
}

class run_test : public test_support::state_test {
 protected:
  run_test() : previous_(platform::services()) {
    platform::services().runtime = &runtime;
    platform::services().input = &input;
    platform::services().gfx = nullptr;
    platform::services().audio = nullptr;
    for (const char* room : {"camp", "report", "dead"}) runtime.add_room(room, nullptr);
    runtime.add_room("gameplay", start_gameplay_room);
    runtime.start();
    // A team of five "No Dog" places on the Basic Sled, at durability 5 of 5.
    global.sled_player = 1;
    global.durability_player_max = 5;
    global.durability_player = 5;
    global.food_player = 40;
    global.money_player = 100;
    save_all();
  }
  ~run_test() override {
    platform::Services& table = platform::services();
    table.runtime = previous_.runtime;
    table.input = previous_.input;
    table.gfx = previous_.gfx;
    table.audio = previous_.audio;
  }

  static void save_all() {
    io_export_money();
    io_export_player();
    io_export_dogs();
    io_export_sleds();
  }

  // Saves the state and starts a run of the mission from the board slot,
  // then runs the frame that enters the room. The spawner is taken away
  // unless asked for, so nothing turns up on the trail by chance.
  void start_run(const mission_record& mission, int slot = 0, double start_distance = 0, bool spawner = false) {
    global.mission_array[static_cast<std::size_t>(slot)] = mission;
    save_all();
    xfer_gameplay(slot, start_distance);
    frame();
    ASSERT_EQ(runtime.room(), "gameplay");
    if (!spawner)
      if (itemspawner* trail = find_itemspawner()) trail->instance_destroy();
  }

  void frame() {
    runtime.frame();
    input.begin_frame();
  }
  void frames(int count) {
    for (int i = 0; i < count && !runtime.ended(); ++i) frame();
  }
  // Runs frames until the room changes or the limit is reached.
  int frames_until_room_changes(int limit) {
    const std::string room = runtime.room();
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (runtime.room() != room) return i;
    }
    return -1;
  }

  player& sled() {
    player* found = find_player();
    if (!found) ADD_FAILURE() << "no sled";
    static player none;
    return found ? *found : none;
  }

  // The file's contents, "" when it is missing.
  std::string file(const char* name) const { return files.get(name).value_or(""); }

  platform::Runtime runtime;
  platform::Input input;

 private:
  platform::Services previous_;
};

}  // namespace run_support
