#pragma once
// The services of a headless game for the benchmarks: the software image
// with the game's art and fonts, silent audio, a clock that advances 1/60 s
// a frame, a seeded generator and save files in a folder of its own, which
// goes with the fixture. The art is read back from one cache shared by every
// fixture of the run. The rooms are the caller's.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "assets/art_cache.h"
#include "assets/registry.h"
#include "platform/draw/gfx.h"
#include "platform/files/storage.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"

namespace bench_support {

inline std::string make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kivra-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string("kivra-bench-data");
}

// One art cache for the whole run of the benchmarks, as a player's device
// keeps one: the first fixture paints the art, the others read it back.
class shared_art_cache {
 public:
  static const assets::art_cache& get() {
    static shared_art_cache cache;
    return cache.place_;
  }
  ~shared_art_cache() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  shared_art_cache()
      : folder_(make_temp_folder()),
        place_{(std::filesystem::path(folder_) / assets::art_cache_name).string(), assets::cache::program_key()} {}
  std::string folder_;
  assets::art_cache place_;
};

class headless_game {
 public:
  explicit headless_game(const platform::DateTime& now)
      : folder_(make_temp_folder()), gfx_(platform::Gfx::create_headless()), clock_(now), storage_(folder_) {
    platform::services() = platform::Services{&runtime_, gfx_.get(), &input_, &audio_, &clock_, &storage_};
    platform::rng().set_fixed_seed(7);
    platform::rng().reseed_from_clock();
    assets::load(*gfx_, audio_, shared_art_cache::get());
    gfx_->keep_view_calls(true);  // as the game's loop has it
  }
  ~headless_game() {
    platform::services() = platform::Services{};
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  headless_game(const headless_game&) = delete;
  headless_game& operator=(const headless_game&) = delete;

  // One frame as the game's loop runs it.
  void frame() {
    input_.begin_frame();
    if (drawing_) {
      gfx_->reset_target();
      gfx_->clear(runtime_.background());
    }
    runtime_.frame();
    clock_.frame_done();
    if (drawing_) gfx_->frame_done();
  }
  void set_drawing(bool on) {
    drawing_ = on;
    runtime_.set_drawing(on);
  }

  platform::Runtime& runtime() { return runtime_; }
  platform::Gfx& gfx() { return *gfx_; }
  platform::Input& input() { return input_; }

 private:
  std::string folder_;
  platform::Runtime runtime_;
  std::unique_ptr<platform::Gfx> gfx_;
  platform::Input input_;
  platform::SilentAudio audio_;
  platform::FrameClock clock_;
  platform::Storage storage_;
  bool drawing_ = true;
};

}  // namespace bench_support
