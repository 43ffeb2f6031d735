// KIVRA: the command line, the choice of backends, the room registry and the
// frame loop. Everything else lives in the subsystems.
#include <SDL.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "assets/contact_sheet.h"
#include "assets/icon_art.h"
#include "assets/painting_elsewhere.h"
#include "assets/registry.h"
#include "camp/store/reward_codes.h"
#include "catalogue/catalogue_dump.h"
#include "core/save_files.h"
#include "core/save_notice.h"
#include "core/state_dump.h"
#include "game.h"
#include "page_card.h"
#include "platform/draw/gfx.h"
#include "platform/draw/png_file.h"
#include "platform/files/bounded_file.h"
#include "platform/files/cache_dir.h"
#include "platform/files/config.h"
#include "platform/files/storage.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/random_input.h"
#include "platform/input/script.h"
#include "platform/loop/clock.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/options.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/loop/threads.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "platform/system/browser.h"
#include "platform/system/notice_banner.h"
#include "platform/system/notifications.h"
#include "platform/system/page_cover.h"
#include "platform/window/window.h"

namespace {

using namespace platform;

constexpr std::size_t script_bytes_max = std::size_t{4} << 20;
// How long the window stays with a notice that the last saves failed.
constexpr int quit_notice_frames = 180;
// What a second copy of the game on the same save folder says in its window.
constexpr const char* busy_folder_title = "KIVRA is open in another window";

std::string default_data_dir() {
  char* pref = SDL_GetPrefPath("kivra", "kivra");
  if (!pref) return "kivra-data";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

bool write_text_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

// For the start-up measurement: the wall clock at the first presented frame.
void print_wall_clock_ns() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("first frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
}

// One frame of random play, fed through the script reader as a replay of
// the record would be, and written to the record before it acts, so a run
// that dies still leaves the lines that led there.
void play_randomly(RandomInput& player, std::int64_t frame, Runtime& runtime, Input& input, std::ofstream& record) {
  const auto lines = player.frame(frame, player.choosing(frame) ? drawn_controls(runtime) : std::vector<Box>{});
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (record.is_open()) {
    record << text;
    record.flush();
  }
  ScriptError error;
  Script::parse(text, &error).apply_input(frame, input);
}

std::string state_dump_text(Runtime& runtime) { return ::state_dump_text(game_state_dump(runtime)); }

#ifdef KIVRA_FAULT_INJECTION
// The crash tests' build of the game (kivra_faults) takes faults of the disk
// from the variable KIVRA_STORAGE_FAULT, counting the calls by which the
// storage changes the save folder:
//   "kill N"  the process is killed with SIGKILL just before call N
//   "full N"  the first N files opened for writing fail as on a full disk
//   "count"   the number of calls made is written to standard error at exit
void install_storage_faults() {
  const char* fault = std::getenv("KIVRA_STORAGE_FAULT");
  if (!fault) return;
  std::istringstream words(fault);
  std::string kind;
  long limit = 0;
  words >> kind >> limit;
  static long calls = 0, full_opens = 0;
  if (kind == "count") std::atexit([] { std::fprintf(stderr, "storage calls: %ld\n", calls); });
  Storage::set_fault_hook([kind, limit](storage_call call, const std::string&) {
    ++calls;
    if (kind == "kill" && calls == limit) ::raise(SIGKILL);
    if (kind == "full" && call == storage_call::open && full_opens < limit) return ++full_opens, ENOSPC;
    return 0;
  });
}
#else
void install_storage_faults() {}
#endif

int run(const Options& options) {
  const bool headless = options.headless;
  rng().set_fixed_seed(options.seed ? std::optional<std::uint64_t>(*options.seed) : std::nullopt);
  rng().reseed_from_clock();

  Script script;
  if (!options.script.empty()) {
    // A regular file only, and not past the cap: a script is typed or made
    // by a tool, never this long.
    const auto text = read_bounded(options.script, script_bytes_max);
    if (!text || text->cut) {
      std::fprintf(stderr, "kivra: cannot read the script %s (a regular file up to %zu MB)\n", options.script.c_str(),
                   script_bytes_max >> 20);
      return 2;
    }
    ScriptError error;
    script = Script::parse(text->bytes, &error);
    if (error.line) {
      std::fprintf(stderr, "kivra: %s line %d: %s\n", options.script.c_str(), error.line, error.message.c_str());
      return 2;
    }
  }

  // Backends. The sound comes first: the pictures and sounds are handed to
  // both as they load.
  std::unique_ptr<Audio> audio;
  if (!headless) {
    audio = sound_opens_at_first_gesture ? mixer_audio_opened_later() : open_mixer_audio();
    if (!audio) std::fprintf(stderr, "kivra: no audio device; the game runs silent\n");
  }
  if (!audio) audio = std::make_unique<SilentAudio>();
  const std::string cache_dir = options.cache_dir.empty() ? user_cache_dir("kivra") : options.cache_dir;
  const assets::art_cache art_cache = assets::art_cache_in(make_folder(cache_dir) ? cache_dir : std::string());

  // A software window's first frame is made on a thread of its own while
  // the window opens: loading the pictures, starting the game and drawing
  // take about as long as opening the window, and neither needs the other.
  const bool first_frame_ahead = !headless && !options.gpu && threads_available;
  std::unique_ptr<Window> window;
  std::unique_ptr<Gfx> image;  // the picture drawn on, until a window shows it
  if (headless || first_frame_ahead) {
    image = Gfx::create_headless();
    if (!image) {
      std::fprintf(stderr, "kivra: cannot make the picture to draw on: %s\n", SDL_GetError());
      return 1;
    }
  }
  const auto no_window = [](const std::string& error) {
    std::fprintf(stderr, "kivra: no display to open a window on (%s); run `kivra --headless` to play without one\n",
                 error.c_str());
    return 1;
  };
  if (!image) {
    std::string error;
    window = Window::open("KIVRA", !options.gpu, error);
    if (!window) return no_window(error);
  }
  Gfx& gfx = image ? *image : window->gfx();
  // A quiet screen's frame, the same calls as the last, draws nothing.
  gfx.keep_view_calls(true);

  std::unique_ptr<Clock> clock;
  if (headless)
    clock = std::make_unique<FrameClock>(options.clock ? *options.clock : SystemClock().local_now());
  else
    clock = std::make_unique<SystemClock>(options.clock);

  install_storage_faults();
  Storage storage(options.data_dir.empty() ? default_data_dir() : options.data_dir);
  // One game at a time on a save folder: a second copy says so and writes
  // nothing. A folder that cannot be locked at all (a file in its place, a
  // read-only disk) is told at once; the game plays on and keeps trying.
  const bool folder_claimed = storage.claim();
  const bool folder_busy = !folder_claimed && storage.claimed_elsewhere();
  if (folder_claimed) storage.recover();
  storage.on_lasting_failure = [](int error) { show_save_failure(error); };
  Notifications notifications(&storage);
  Config config = Config::load(find_config_file());
  // The game runs without the codes; the store keypad then refuses every one.
  if (const std::string problem = load_reward_codes(config); !problem.empty())
    std::fprintf(stderr, "kivra: %s; the secret keypad refuses every code\n", problem.c_str());
  Input input;
  // Headless, only the script's virtual pad is read, and only if it has one;
  // a window's pads are opened once the window is.
  std::unique_ptr<Gamepads> gamepads;
  if (headless && script.uses_pad()) gamepads = Gamepads::open(true);
  input.set_android(options.android.value_or(false));
  Runtime runtime;
  NoticeBanner banner;
  Browser browser(headless, &banner);

  Services& table = services();
  table = Services{&runtime, &gfx, &input, audio.get(), clock.get(), &storage, &notifications, &browser, &config,
                   &banner};

  std::unique_ptr<RandomInput> random_input;
  if (options.random_input) random_input = std::make_unique<RandomInput>(*options.random_input);
  std::ofstream record;
  if (!options.record.empty()) {
    record.open(options.record, std::ios::binary | std::ios::trunc);
    if (!record) std::fprintf(stderr, "kivra: cannot write the record %s\n", options.record.c_str());
  }

  // For measuring: how long each frame took to make.
  std::ofstream frame_times;
  if (!options.frame_times.empty()) {
    frame_times.open(options.frame_times, std::ios::binary | std::ios::trunc);
    if (!frame_times) std::fprintf(stderr, "kivra: cannot write the frame times %s\n", options.frame_times.c_str());
  }

  GameStart start;
  start.room = options.room;
  start.mission = options.mission;
  if (folder_busy) {
    runtime.add_room("busy", [](Runtime&) {}, Color::hex(0x0E1822));
    banner.show_lasting(busy_folder_title, "These saves are in use there. Close this window and play on in that one.");
    std::fprintf(stderr, "kivra: %s (%s)\n", busy_folder_title, storage.directory().c_str());
  } else {
    register_rooms(runtime, start);
    if (!folder_claimed) show_save_failure(storage.last_error());
  }

  bool quit = false;
  // Every pass of the loop is a frame of the script, paused or not; a paused
  // pass draws nothing, so a shot then shows the last frame made.
  std::int64_t tick = 0;
  const auto script_outputs = [&] {
    for (const ScriptEvent* output : script.outputs(tick)) {
      if (output->kind == ScriptEvent::Kind::shot && !gfx.save_png(output->file))
        std::fprintf(stderr, "kivra: cannot write the screenshot %s\n", output->file.c_str());
      if (output->kind == ScriptEvent::Kind::state && !write_text_file(output->file, state_dump_text(runtime)))
        std::fprintf(stderr, "kivra: cannot write the state dump %s\n", output->file.c_str());
      if (output->kind == ScriptEvent::Kind::quit) quit = true;
    }
  };
  runtime.on_frame_drawn = [&] {
    banner.draw(gfx);
    script_outputs();
  };
  // In the background sounds hold, and what was held down is let go.
  runtime.on_focus_change = [&](bool focused) {
    if (focused) {
      audio->resume_all();
    } else {
      audio->pause_all();
      input.clear();
      // The game may not come back: whatever failed to save is tried now.
      if (!folder_busy) io_retry_saves();
    }
  };

  // A page whose saves another tab keeps starts no game until they come
  // here: starting reads them and counts the launch.
  bool started = false;
  const auto start_game = [&] {
    if (started || page_cover().elsewhere) return;
    started = true;
    runtime.start();
  };
  page_card& card = the_page_card();

  // One frame on the picture: the script's and the pads' input, then, with
  // the player's attention, the frame stepped and drawn. False when the game
  // is in the background and drew nothing.
  const auto make_frame = [&]() -> bool {
    script.apply_input(tick, input);
    if (random_input) play_randomly(*random_input, tick, runtime, input, record);
    if (const auto focus = script.focus_change(tick)) runtime.set_focus(*focus);
    if (gamepads) {
      script.apply_pad(tick, *gamepads);
      gamepads->update(input);
    }
    // F11, from the keyboard or a script, toggles the window's full screen.
    if (window && input.key_pressed(Key::f11)) window->toggle_fullscreen();
    // A page that cannot be played just now stands as in the background,
    // under a card that says why.
    if (page_cover().any()) {
      if (runtime.has_focus()) runtime.set_focus(false);
      card.frame(page_cover(), gfx, input, started);
      script_outputs();
      return true;
    }
    if (card.shown()) {
      card.lift(gfx);
      start_game();
      runtime.set_focus(true);
    }
    if (!started) return false;
    if (!runtime.has_focus()) {
      script_outputs();
      return false;
    }
    // Every frame starts from the room's background, so nothing of the last
    // frame shows where this one draws nothing.
    gfx.reset_target();
    gfx.clear(runtime.background());
    io_hold_saves();
    runtime.frame();
    if (!folder_busy) io_saves_frame();

    for (const auto& due : notifications.take_due(clock->local_now())) banner.show(due.title, due.text);
    clock->frame_done();
    audio->update(1.0 / 60.0);
    gfx.frame_done();
    return true;
  };
  const auto frames_left = [&] { return !(options.frames && tick >= *options.frames); };

  std::unique_ptr<assets::stepped_load> loading;  // until it is done
  bool drawn = false;       // the last frame made drew on the picture
  bool made_ahead = false;  // the first frame is made and waits to be shown
  if (first_frame_ahead) {
    std::string error;
    if (!Window::display_named(error)) return no_window(error);
    // SDL's sound loading reads the hints its video set-up adds to: the
    // sounds wait for that, the pictures do not.
    std::promise<void> video_started;
    std::thread first([&, sounds_may_start = video_started.get_future().share()] {
      assets::load(gfx, *audio, art_cache, [&sounds_may_start] { sounds_may_start.wait(); });
      start_game();
      if (frames_left() && !runtime.ended()) {
        input.begin_frame();
        drawn = make_frame();
        made_ahead = true;
      }
    });
    const bool video = Window::start_video(true, error);
    video_started.set_value();
    if (video) window = Window::open_for_image("KIVRA", error);
    first.join();
    if (window && !window->show(std::move(image), error)) window.reset();
    if (!window) {
      table = Services{};
      return no_window(error);
    }
  } else if (threads_available) {
    assets::load(gfx, *audio, art_cache);
    start_game();
  } else {
    // One thread (a web page): the pictures come in in short steps before
    // the first frame, painted in the page's worker where it has one, so the
    // page draws its loading bar and answers all along.
    loading = std::make_unique<assets::stepped_load>(
        gfx, *audio, art_cache,
        [&loading](const std::vector<std::size_t>& sections) { return assets::paint_elsewhere(*loading, sections); });
  }
  if (window) {
    window->on_focus_change = [&](bool focused) { runtime.set_focus(focused); };
    gamepads = Gamepads::open(false);
  }

  // A step the loop does not show (one a late display frame still owed)
  // is made unseen: stepped like any, drawn nowhere.
  const auto step = [&](bool shown) -> bool {
    if (!made_ahead) {
      if (quit || runtime.ended() || !frames_left()) return false;
      input.begin_frame();
      // A covered page keeps reading its input: the card has a control.
      const bool waits = !runtime.has_focus() && !page_cover().any();
      if (window && !(waits ? window->wait(input, 500) : window->pump(input))) return false;
      if (window && runtime.has_focus() && runtime.frame_number() == 1) window->centre();
      gfx.set_unseen(!shown);
      const auto began = std::chrono::steady_clock::now();
      drawn = make_frame() && shown;
      if (frame_times.is_open())
        frame_times << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count()
                    << '\n';
      gfx.set_unseen(false);
    }
    made_ahead = false;
    if (window && drawn) {
      gfx.present();
      if (runtime.frame_number() == 1 && std::getenv("KIVRA_PRINT_FIRST_FRAME")) print_wall_clock_ns();
    }
    // The frame is on the screen: now its saves.
    io_write_held_saves();
    ++tick;
    // No wait after the last frame: quitting is prompt.
    return !(quit || runtime.ended()) && frames_left();
  };
  const auto finish = [&] {
    // A save still failing at the last try is told, not lost in silence:
    // the window stays a moment with the banner.
    if (!folder_busy && !io_retry_saves()) {
      const std::string reason = save_failure_reason(storage.last_error());
      banner.show_lasting("Could not save the game: " + reason, "The changes since the last save are lost.");
      std::fprintf(stderr, "kivra: could not save the game before quitting: %s\n", reason.c_str());
      if (window) {
        for (int frame = 0; frame < quit_notice_frames; ++frame) {
          gfx.reset_target();
          gfx.clear(runtime.background());
          banner.draw(gfx);
          gfx.present();
          SDL_Delay(1000 / 60);
        }
      }
    }
    if (!options.state_out.empty() && !write_text_file(options.state_out, state_dump_text(runtime)))
      std::fprintf(stderr, "kivra: cannot write the state dump %s\n", options.state_out.c_str());
    table = Services{};
  };
  start_slice start_work;
  if (loading)
    start_work = [&](std::chrono::steady_clock::time_point deadline) -> double {
      if (!loading->step(deadline)) return loading->progress();
      loading.reset();
      start_game();
      return 1;
    };
  run_frame_loop(step, finish, window != nullptr, start_work);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "kivra: %s\n%s", error.c_str(), options_usage());
    return 2;
  }
  if (options.help) {
    std::fputs(options_usage(), stdout);
    return 0;
  }
  if (!options.contact_sheet.empty() || !options.sound_sheet.empty()) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto gfx = Gfx::create_headless();
    SilentAudio audio;
    if (!gfx) return 1;
    assets::load(*gfx, audio);
    bool ok = true;
    if (!options.contact_sheet.empty()) ok &= assets::write_contact_sheet(*gfx, options.contact_sheet);
    if (!options.sound_sheet.empty()) ok &= assets::write_sound_sheet(options.sound_sheet);
    gfx.reset();
    SDL_Quit();
    return ok ? 0 : 1;
  }
  if (!options.icon.empty()) {
    const int size = options.icon_size ? options.icon_size : assets::icon_size;
    const auto icon =
        assets::paint_icon(size, options.icon_bleed ? assets::icon_shape::full_bleed : assets::icon_shape::rounded);
    return write_png(options.icon, size, size, icon.data()) ? 0 : 1;
  }
  if (!options.dump.empty()) {
    if (options.dump != "catalogue") {
      std::fprintf(stderr, "kivra: --dump knows only: catalogue\n");
      return 2;
    }
    std::printf("%s\n", dump_catalogue().dump(2).c_str());
    return 0;
  }
  if (options.headless) {
    // No display and no sound card are needed, or touched.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const int status = run(options);
  // The window goes at once; the audio device is left to the end of the
  // process (see mixer_audio.cpp), which follows straight away.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}
