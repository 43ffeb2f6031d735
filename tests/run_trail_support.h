#pragma once
// A trail to test on: the gameplay room with its mission carrier, the night
// lighting, the sled and (when asked for) the spawner, on the headless
// picture with silent audio and scripted keys. The sled and every obstacle
// the tests place get collision boxes of known size, so a touch is a matter
// of geometry and not of whatever art is loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "effects/light_ctrl.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "run/carriers.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "test_support.h"

namespace run_trail_support {

// One headless picture for the whole test program: sprites belong to it.
inline platform::Gfx& shared_gfx() {
  static std::unique_ptr<platform::Gfx> gfx = platform::Gfx::create_headless();
  if (!gfx) ADD_FAILURE() << "no headless picture";
  return *gfx;
}

// A square collision picture of the given size with its origin in the middle.
inline const platform::Sprite* square_box(int size) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0xFFFFFFFFu);
  return shared_gfx().sprite_from_pixels("test box", size, size, 1, pixels.data(), size / 2.0, size / 2.0);
}

// The first regular sled with the ability, or 0.
template <class Has>
int sled_with(Has has) {
  for (int id = 1; id <= sleds_total; ++id)
    if (has(get_sled(id))) return id;
  return 0;
}

struct trail_mission {
  std::string location = "Napakiak";
  double difficulty = 1;
  int race = 0;
  int night = 0;
  int snow = 0;
  double distance = 1e9;  // far enough that the destination never comes
};

class trail_test : public test_support::state_test {
 protected:
  // The sled's hit box: 32 px square around its position.
  static constexpr int sled_box = 32;

  trail_test() : previous_(platform::services()) {
    platform::services().runtime = &runtime;
    platform::services().input = &input;
    platform::services().gfx = &shared_gfx();
    platform::services().audio = &audio;
  }
  ~trail_test() override {
    platform::Services& services = platform::services();
    services.runtime = previous_.runtime;
    services.input = previous_.input;
    services.gfx = previous_.gfx;
    services.audio = previous_.audio;
  }

  // Saves a sled of the given durability and starts the room. The sled runs
  // at its base speed 8 with a team of "No Dog" slots on the Basic Sled.
  void start(const trail_mission& mission = {}, bool with_spawner = false, int durability = 10) {
    global.durability_player = durability;
    global.durability_player_max = durability;
    io_export_player();
    mission_record& record = global.mission_array[mission.race ? race_slot : 0];
    record.mission_location = mission.location;
    record.mission_difficulty = mission.difficulty;
    record.mission_distance = mission.distance;
    global.mission_selected = mission.race ? race_slot : 0;

    mission_carrier_fields fields;
    fields.mission_location = mission.location;
    fields.mission_difficulty = mission.difficulty;
    fields.mission_distance = mission.distance;
    fields.mission_night = mission.night;
    fields.mission_snow = mission.snow;
    fields.race = mission.race;
    runtime.add_room("gameplay", [this, fields, with_spawner](platform::Runtime& rt) {
      carrier = rt.instance_create<injector_mission>(0, 0, fields);
      lights = rt.instance_create<light_ctrl>(0, 0);
      sled = rt.instance_create<player>(sled_start_x, sled_screen_y);
      if (with_spawner) spawner = rt.instance_create<itemspawner>(0, 0);
    });
    runtime.add_room("report", [](platform::Runtime&) {});
    runtime.add_room("dead", [](platform::Runtime&) {});
    runtime.set_drawing(false);
    runtime.start();
    sled->mask_index = square_box(sled_box);
  }

  void frame() {
    runtime.frame();
    input.begin_frame();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // Places an obstacle or pickup with a square hit box (0: its own, from the art).
  template <class T>
  T* place(double x, double y, int box = 0) {
    T* made = runtime.instance_create<T>(x, y);
    if (made && box > 0) made->mask_index = square_box(box);
    return made;
  }

  platform::Runtime runtime;
  platform::Input input;
  platform::SilentAudio audio;
  injector_mission* carrier = nullptr;
  light_ctrl* lights = nullptr;
  player* sled = nullptr;
  itemspawner* spawner = nullptr;

 private:
  platform::Services previous_;
};

}  // namespace run_trail_support
