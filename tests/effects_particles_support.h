#pragma once
// A room for particles and trail decorations: the runtime, the headless
// picture, silent audio and pictures of known size, all installed in
// platform::services() for one test and put back afterwards. Stand-ins for
// the sled, the camp's walker and the pen dog are linked on demand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "effects/effect_art.h"
#include "effects/world_links.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"

namespace effects_support {

// Whatever the test wants made from inside a handler, so new instances get
// the creator's depth minus 1.
class creator : public platform::Instance {
 public:
  void step() override {
    if (!on_step) return;
    auto run = std::move(on_step);
    on_step = nullptr;
    run();
  }
  std::function<void()> on_step;
};

class test_sled : public platform::Instance {
 public:
  double finalspeed = 0;
  int mylostdeliveries = 0;
  int addpackage = 0;
};

class test_walker : public platform::Instance {
 public:
  double dir = 0;
  double currentspd = 0;
};

class test_pen_dog : public platform::Instance {};

inline constexpr int crunch_count = 5;

class EffectsRoom : public ::testing::Test {
 protected:
  explicit EffectsRoom(double crunch_seconds = 0.5) : previous_(platform::services()) {
    reset_game_state();
    platform::rng().seed(2024);
    gfx_ = platform::Gfx::create_headless();
    if (!gfx_) ADD_FAILURE() << "no headless picture";
    auto& services = platform::services();
    services.runtime = &runtime;
    services.gfx = gfx_.get();
    services.audio = &audio;

    // Plain white squares with the origin at the centre (the snowfall at its
    // top-left corner), so positions and copies can be read off the pixels.
    square("particle_generic", 8, 4, false);
    square("particle_snow", 8, 4, false);
    square("particle_boost", 8, 4, false);
    square("particle_multi_test", 8, 3, false);
    square("cargo_package", 16, 1, false);
    square("particle_heart", 8, 1, false);
    square("particle_money", 8, 1, false);
    square("particle_sleep", 8, 1, false);
    square("bird", 16, 3, false);
    square("snow_clump", 12, 3, false);
    square("snowfall", 8, 3, true);
    square("floor", 16, 1, false);
    square("sled", 64, 1, false);
    for (int k = 1; k <= crunch_count; ++k) sounds_["snow_crunch_" + std::to_string(k)] = add_sound(crunch_seconds);
    sounds_["pickup_cargo"] = add_sound(0.5);
    set_effect_art(
        [this](std::string_view role) -> const platform::Sprite* {
          const auto found = sprites_.find(std::string(role));
          return found == sprites_.end() ? nullptr : found->second;
        },
        [this](std::string_view role) {
          const auto found = sounds_.find(std::string(role));
          return found == sounds_.end() ? -1 : found->second;
        });

    runtime.add_room("room", [this](platform::Runtime& rt) {
      maker = rt.instance_create<creator>(0, 0);
      maker->depth = 100;
    });
    runtime.start();
  }

 public:
  ~EffectsRoom() override {
    clear_world_links();
    set_effect_art(nullptr, nullptr);
    platform::services() = previous_;
    reset_game_state();
  }

  // One frame on a black picture, with the audio clock moving on by one
  // frame after it.
  void frame() {
    if (gfx_) gfx_->clear(platform::c_black);
    runtime.frame();
    audio.update(1.0 / 60);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Runs `make` inside the creator's step in the next frame.
  void make_from_creator(std::function<void()> make) {
    maker->on_step = std::move(make);
    frame();
  }

  template <class T>
  std::vector<T*> all() {
    std::vector<T*> found;
    runtime.for_each<T>([&](T& instance) { found.push_back(&instance); });
    return found;
  }
  template <class T>
  T* only() {
    const auto found = all<T>();
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
  }
  bool alive(const platform::Instance* instance) const { return instance && runtime.exists(instance->id()); }

  test_sled* add_sled(double x, double y, double finalspeed) {
    link_trail_sled<test_sled>();
    test_sled* sled = runtime.instance_create<test_sled>(x, y);
    sled->sprite_index = sprite("sled");
    sled->visible = false;
    sled->finalspeed = finalspeed;
    return sled;
  }
  test_walker* add_walker(double dir, double speed) {
    link_camp_walker<test_walker>();
    test_walker* walker = runtime.instance_create<test_walker>(0, 0);
    walker->dir = dir;
    walker->currentspd = speed;
    return walker;
  }
  test_pen_dog* add_pen_dog(int depth) {
    link_pen_dog<test_pen_dog>();
    test_pen_dog* dog = runtime.instance_create<test_pen_dog>(384, 216);
    dog->depth = depth;
    return dog;
  }

  const platform::Sprite* sprite(const std::string& role) { return sprites_.at(role); }
  int sound(const std::string& role) { return sounds_.at(role); }
  int crunch_sound(int k) { return sounds_.at("snow_crunch_" + std::to_string(k)); }
  // Plays of the given sound so far.
  std::vector<platform::SilentAudio::Played> plays_of(int number) const {
    std::vector<platform::SilentAudio::Played> found;
    for (const auto& play : audio.played())
      if (play.sound == number) found.push_back(play);
    return found;
  }

  // The last frame's picture, as 0xRRGGBB.
  void snap() { pixels_ = gfx_->read_pixels(); }
  std::uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= platform::view_width || y >= platform::view_height) return 0;
    return pixels_[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF;
  }
  int count_pixels(std::uint32_t rgb) const {
    int total = 0;
    for (std::uint32_t pixel : pixels_) total += (pixel & 0xFFFFFF) == rgb;
    return total;
  }

  platform::Runtime runtime;
  platform::SilentAudio audio;
  creator* maker = nullptr;

 private:
  void square(const std::string& role, int size, int frames, bool top_left) {
    if (!gfx_) return;
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(size * size * frames), 0xFFFFFFFF);
    const double origin = top_left ? 0 : size / 2.0;
    sprites_[role] = gfx_->sprite_from_pixels(role, size, size, frames, white.data(), origin, origin);
  }
  int add_sound(double seconds) {
    const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000), 0);
    return audio.add_sound(samples, 1000);
  }

  platform::Services previous_;
  std::unique_ptr<platform::Gfx> gfx_;
  std::map<std::string, const platform::Sprite*> sprites_;
  std::map<std::string, int> sounds_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace effects_support
