// The quiet screens: one drawn frame of the main menu, the camp's home and
// delivery screens, the delivery report and the crash screen on the headless
// software image, as the game's own rooms draw them. Between runs of the sled
// the player spends most of the time here, so a frame should cost little
// (under 0.8 ms) for the battery's sake. The slowest frame is reported too;
// the first frames of a screen prepare its texts and pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "camp/draw_camp.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "game.h"
#include "headless_game.h"
#include "menu/draw_menu.h"
#include "run/carriers.h"

namespace {

// A Wednesday evening: no race on the board, the tip of the day a plain one.
constexpr platform::DateTime wednesday{2026, 12, 23, 18, 0, 0};

// The game's rooms from start-up on, with a few frames drawn so start-up
// and the camp's opening are done.
class screen_world : public bench_support::headless_game {
 public:
  screen_world() : headless_game(wednesday) {
    register_rooms(runtime(), GameStart{});
    runtime().start();
    frames(3);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Goes to a room and lets its opening frames pass.
  void enter(const std::string& room) {
    runtime().room_goto(room);
    frames(3);
  }
};

enum class screen { main_menu, camp_home, delivery_screen, report, crash_screen };

void show(screen_world& world, screen which) {
  switch (which) {
    case screen::main_menu:
      world.runtime().for_each<draw_menu>([](draw_menu& menu) { menu.menu_state = "main"; });
      break;
    case screen::camp_home: world.enter("camp"); break;
    case screen::delivery_screen:
      world.enter("camp");
      if (draw_camp* camp = camp_controller()) camp->menu_state = "deliv";
      break;
    case screen::report:
      // A delivery of the board, arrived with three packages and some food.
      world.enter("camp");
      global.mission_selected = 0;
      xfer_report(global.mission_array[0].mission_reward, 3, 7);
      world.frames(3);
      break;
    case screen::crash_screen:
      world.enter("camp");
      global.mission_selected = 0;
      xfer_dead("broken", 12000);
      world.frames(3);
      break;
  }
}

void quiet_screen_frame(benchmark::State& state, screen which) {
  screen_world world;
  show(world, which);
  double slowest_ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.frame();
    slowest_ms = std::max(slowest_ms,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(world.runtime().room());
  state.counters["slowest_ms"] = slowest_ms;
  state.counters["text_lines_kept"] = static_cast<double>(world.gfx().text_cache().images());
}
BENCHMARK_CAPTURE(quiet_screen_frame, main_menu, screen::main_menu)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(quiet_screen_frame, camp_home, screen::camp_home)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(quiet_screen_frame, delivery_screen, screen::delivery_screen)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(quiet_screen_frame, report, screen::report)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(quiet_screen_frame, crash_screen, screen::crash_screen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
