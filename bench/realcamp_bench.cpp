// The explorable camp's budget: one drawn frame on the headless software
// image (under 4 ms on one core) with every object of the area (the five
// buildings, both feed stations, the race's start line and the ground), the
// walker walking in a wide circle under a finger, and the whole overlay: the
// first-time help, the status lines, the thumbstick and a prompt whenever a
// building is in reach.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "camp/draw_camp.h"
#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_player.h"
#include "camp/walk/realcamp_world.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "effects/world_links.h"
#include "headless_game.h"
#include "new_game.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/runtime.h"

namespace {

// A Saturday morning: the weekly race is open, so its start line stands.
constexpr platform::DateTime race_morning{2027, 1, 16, 10, 0, 0};

// The headless game with the explorable camp's room, opened on its home.
class camp_world {
 public:
  camp_world() : game_(race_morning) {
    init_dogs();
    init_sleds();
    write_new_game();
    // Low on food with the next feeding an hour off: the extra feed station
    // stands too. The help text has not been read yet.
    io_import_player();
    global.food_player = 20;
    global.nextfeed_player = unix_timestamp(race_morning) + 3600;
    global.tutorial_done = 0;
    io_export_player();
    global.camp_new = 1;
    global.volume_sfx = 10;
    install_realcamp();
    game_.runtime().add_room("camp", start_camp_room);
    game_.runtime().start();
    frame();
    frame();
  }
  ~camp_world() { clear_world_links(); }
  camp_world(const camp_world&) = delete;
  camp_world& operator=(const camp_world&) = delete;

  void frame() { game_.frame(); }
  platform::Runtime& runtime() { return game_.runtime(); }
  platform::Input& input() { return game_.input(); }

 private:
  bench_support::headless_game game_;
};

void realcamp_frame_drawn(benchmark::State& state) {
  camp_world world;
  if (!realcamp_walker()) {
    state.SkipWithError("no explorable camp in the room");
    return;
  }
  // The finger goes down once and stays; it circles the anchor a degree a
  // frame, so the walker turns all the time and walks a wide circle through
  // the camp, bumping into what stands in its way.
  platform::Input& input = world.input();
  constexpr double anchor_x = 384, anchor_y = 1000, stick = 120;
  input.touch_press(0, anchor_x, anchor_y);
  world.frame();
  long frame_count = 0;
  double slowest_ms = 0;
  int prompts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double heading = platform::degrees_to_radians(static_cast<double>(frame_count++) + 120);
    input.touch_move(0, anchor_x + stick * std::cos(heading), anchor_y - stick * std::sin(heading));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.frame();
    slowest_ms = std::max(slowest_ms,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    world.runtime().for_each<realcamp_building>([&](const realcamp_building& building) {
      if (building.in_reach) ++prompts;
    });
    state.ResumeTiming();
  }
  state.counters["slowest_ms"] = slowest_ms;
  int running = 0;
  world.runtime().for_each<realcamp_building>([&](const realcamp_building& building) {
    if (building.active()) ++running;
  });
  state.counters["buildings"] = running;
  state.counters["frames_with_prompt"] = prompts;
  state.counters["instances"] = static_cast<double>(world.runtime().instance_count());
  if (const realcamp_player* walker = realcamp_walker()) state.counters["walker_speed"] = walker->currentspd;
}
BENCHMARK(realcamp_frame_drawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
