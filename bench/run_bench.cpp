// The sled run's budget: the logic of a whole 100 km race with nothing drawn
// (under 0.2 s, about 40,000 frames a second), and one drawn frame of a busy
// night race on the headless software image (under 8 ms, half a 60 Hz
// frame), with the team, 30 obstacles, 40 decorations, snowfall, the floor,
// particles, lights and the HUD.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "assets/registry.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/room.h"
#include "effects/bird.h"
#include "effects/light_ctrl.h"
#include "effects/particle_spawn.h"
#include "effects/particles.h"
#include "effects/snow_greebles.h"
#include "effects/snowfall.h"
#include "headless_game.h"
#include "missions/camp_opening.h"
#include "missions/race_calendar.h"
#include "new_game.h"
#include "platform/draw/gfx.h"
#include "platform/files/storage.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "run/carriers.h"
#include "run/gameplay_room.h"
#include "run/itemspawner.h"
#include "run/obstacles.h"
#include "run/player.h"
#include "run/racer.h"

namespace {

// A Saturday: the weekly race of 100 km is on the board.
constexpr platform::DateTime race_day{2027, 1, 16, 21, 0, 0};

// The prepared camp of a new player, the board the camp opens with on a race
// day (five deliveries, and the race in slot 5), and the rooms a race passes
// through. The report and crash rooms stand empty: only the run is measured.
class race_world : public bench_support::headless_game {
 public:
  race_world() : headless_game(race_day) {
    init_dogs();
    init_sleds();
    write_new_game();
    camp_open_board();
    runtime().add_room("camp", nullptr);
    runtime().add_room("gameplay", start_gameplay_room, platform::Color::hex(0xEEF3F7));
    runtime().add_room("report", nullptr);
    runtime().add_room("dead", nullptr);
    runtime().start();
  }

  // Starts the race as the race menu does and enters the room. `night`: 1
  // dark from the start, 2 darkening with the day's clock.
  void start_race(bool night_and_snow, int night = 2) {
    mission_record& race = global.mission_array[race_slot];
    race.mission_snow = night_and_snow ? 1 : 0;
    race.mission_night = night;
    global.food_player = global.food_player_max;
    global.durability_player = global.durability_player_max;
    xfer_gameplay(race_slot, 0);
    frame();
  }

  // A team on repair kits: a sled near breaking is mended, so the race runs
  // to the end however often it is hit.
  static void mend_sled() {
    if (player* sled = find_player(); sled && sled->mylife < 2) sled->mylife = sled->mydurability;
  }
};

void race_logic_100km(benchmark::State& state) {
  race_world world;
  world.set_drawing(false);
  if (global.mission_array[race_slot].mission_distance != 100000) {
    state.SkipWithError("no 100 km race on the board");
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    world.start_race(false);
    while (world.runtime().room() == "gameplay") {
      race_world::mend_sled();
      world.frame();
      ++frames;
    }
    benchmark::DoNotOptimize(global.money_player);
  }
  state.counters["frames_per_race"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(race_logic_100km)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps 30 obstacles in view (a busy stretch: a real race has about 13 and
// at most 23), in the mix a race's pool gives (rocks and willows, a few trail
// markers and moose) with a rival team and its headlamp (a race rarely has
// more than one in view), and about 30 particles in the air, as many as the
// busiest moments of a real race throw (hits, pickups, crushed snow clumps).
void keep_trail_busy(platform::Runtime& runtime, int frame_count, int racers_in_view) {
  constexpr int obstacles_in_view = 30;
  const auto in_view = [](const platform::Instance& thing) { return thing.y > -128 && thing.y < room_height + 128; };
  int obstacles = 0, racers = 0;
  runtime.for_each<baddie>([&](baddie& obstacle) {
    if (!in_view(obstacle)) return;
    ++obstacles;
    if (dynamic_cast<baddie_racer*>(&obstacle)) ++racers;
  });
  platform::Rng& rng = platform::rng();
  const auto somewhere = [&rng](double& x, double& y) {
    x = static_cast<double>(rng.random_int(0, room_width));
    y = static_cast<double>(rng.random_int(-64, room_height - 400));
  };
  double x = 0, y = 0;
  for (; racers < racers_in_view; ++racers, ++obstacles) {
    somewhere(x, y);
    spawn_obstacle(obstacle_kind::racer, x, y);
  }
  constexpr obstacle_kind mix[] = {obstacle_kind::rock,   obstacle_kind::willow,      obstacle_kind::rock,
                                   obstacle_kind::willow, obstacle_kind::trailmarker, obstacle_kind::rock,
                                   obstacle_kind::willow, obstacle_kind::moose};
  for (int i = 0; obstacles < obstacles_in_view; ++i, ++obstacles) {
    somewhere(x, y);
    spawn_obstacle(mix[i % 8], x, y);
  }
  if (frame_count % 40 == 0) {
    if (const player* sled = find_player()) spawn_particle_snow(sled->x, sled->y, 8, 400, 4);
    spawn_particle_generic(room_width / 2.0, room_height / 3.0, 8, 400, 2);
  }
}

void race_night_frame_drawn(benchmark::State& state) {
  race_world world;
  world.start_race(true);
  // Half a minute of trail with nothing drawn fills the screen with floor,
  // snowfall and decorations as a real run does.
  world.set_drawing(false);
  for (int i = 0; i < 1800; ++i) {
    race_world::mend_sled();
    world.frame();
  }
  world.set_drawing(true);
  // Deep in the night: the day-night clock at 22 hours stays dark for the
  // next 12 hours (over 1700 frames).
  if (itemspawner* spawner = find_itemspawner()) spawner->timeline = 22;
  fakelight_set_darkness(0.9);

  int frame_count = 0;
  // The slowest frame too: the first ones prepare every picture in view.
  double slowest_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    race_world::mend_sled();
    keep_trail_busy(world.runtime(), frame_count++, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.frame();
    slowest_ms = std::max(slowest_ms,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["slowest_ms"] = slowest_ms;
  platform::Runtime& runtime = world.runtime();
  state.counters["obstacles"] = runtime.count<baddie>();
  state.counters["decorations"] = runtime.count<greeble_snow>() + runtime.count<particle_bird>();
  state.counters["snowfall"] = runtime.count<draw_snow>();
  state.counters["racers"] = runtime.count<baddie_racer>();
  state.counters["particles"] = runtime.count<burst_particle>();
  state.counters["instances"] = static_cast<double>(runtime.instance_count());
  if (const light_ctrl* lighting = light_controller()) state.counters["darkness"] = lighting->Blackness_Value;
}
// The argument is the number of rival teams kept in view: 1 for the race, 0
// for a stretch without rivals, where only the sled's headlamp is lit.
BENCHMARK(race_night_frame_drawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first two seconds of a night run in falling snow, from the frame the
// room starts with nothing prepared before it: the floor, the snowfall, the
// team, the headlamp and the HUD all appear in these frames. Each iteration
// is a fresh start; the figure is the slowest of its 120 frames.
void night_run_first_frames(benchmark::State& state) {
  double slowest_ms = 0, total_ms = 0;
  int slowest_frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<race_world>();
    state.ResumeTiming();
    for (int i = 0; i < 120; ++i) {
      const auto start = std::chrono::steady_clock::now();
      // The frame that hands the run over and starts the room comes first.
      if (i == 0)
        world->start_race(true, 1);
      else
        world->frame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total_ms += ms;
      if (ms > slowest_ms) slowest_ms = ms, slowest_frame = i;
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["slowest_ms"] = slowest_ms;
  state.counters["slowest_frame"] = slowest_frame;
  state.counters["mean_ms"] = total_ms / (120.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(night_run_first_frames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

