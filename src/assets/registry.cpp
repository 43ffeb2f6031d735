#include "assets/registry.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <string>
#include <unordered_map>

#include "assets/picture.h"
#include "assets/sounds.h"
#include "platform/audio.h"
#include "platform/gfx.h"

namespace assets {

namespace {

struct registry_state {
  bool loaded = false;
  std::unordered_map<std::string, const platform::Sprite*> sprites;
  std::vector<std::string> sprite_order;
  std::unordered_map<std::string, int> sounds;
  std::vector<std::string> sound_order;
  const platform::Sprite* blank = nullptr;
  const platform::Sprite* placeholder = nullptr;
  std::set<std::string, std::less<>> reported;
  load_timing timing;
};

registry_state& state() {
  static registry_state s;
  return s;
}

void report_unknown(std::string_view kind, std::string_view role) {
  registry_state& s = state();
  std::string key = std::string(kind) + ":" + std::string(role);
  if (!s.reported.insert(key).second) return;
  std::fprintf(stderr, "kivra: no %.*s for the role '%.*s'\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(role.size()), role.data());
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const platform::Sprite* make_placeholder(platform::Gfx& gfx) {
  constexpr int size = 32;
  canvas art(size, size);
  art.rect(0, 0, size, size, 0, rgb(0xFF00FF));
  art.line(4, 4, size - 4, size - 4, 4, rgb(0x000000));
  art.line(size - 4, 4, 4, size - 4, 4, rgb(0x000000));
  const auto pixels = art.argb();
  return gfx.sprite_from_pixels("placeholder", size, size, 1, pixels.data(), size / 2.0, size / 2.0);
}

}  // namespace

void load(platform::Gfx& gfx, platform::Audio& audio) {
  registry_state& s = state();
  s.sprites.clear();
  s.sprite_order.clear();
  s.sounds.clear();
  s.sound_order.clear();

  // Painting and synthesis are plain computation on data of their own, so
  // they run side by side, one worker per painter or group of sounds; only
  // this thread talks to the graphics and audio layers, afterwards, in the
  // fixed order of the lists.
  auto start = std::chrono::steady_clock::now();
  const auto& painters = picture_painters();
  const auto& synthesizers = sound_synthesizers();
  std::vector<std::vector<picture>> pictures(painters.size());
  std::vector<std::vector<sound_clip>> clips(synthesizers.size());
  std::vector<std::thread> picture_workers, sound_workers;
  for (std::size_t i = 0; i < painters.size(); ++i)
    picture_workers.emplace_back(
        [&, i] { painters[i]([&](picture&& made) { pictures[i].push_back(std::move(made)); }); });
  for (std::size_t i = 0; i < synthesizers.size(); ++i)
    sound_workers.emplace_back(
        [&, i] { synthesizers[i]([&](sound_clip&& clip) { clips[i].push_back(std::move(clip)); }); });

  // Each batch is handed over as soon as its worker is done, and its pixels
  // let go, so all the painted pixels never sit in memory at once.
  const std::uint32_t clear = 0;
  s.blank = gfx.sprite_from_pixels("empty", 1, 1, 1, &clear, 0, 0);
  s.placeholder = make_placeholder(gfx);
  for (std::size_t i = 0; i < painters.size(); ++i) {
    picture_workers[i].join();
    for (picture& made : pictures[i]) {
      const platform::Sprite* sprite = gfx.sprite_from_pixels(made.role, made.width, made.height, made.frames,
                                                              made.pixels.data(), made.xorigin, made.yorigin);
      if (made.bbox) gfx.set_sprite_bbox(sprite, *made.bbox);
      if (s.sprites.emplace(made.role, sprite).second) s.sprite_order.push_back(made.role);
    }
    pictures[i] = {};
  }
  s.timing.pictures_ms = ms_since(start);

  start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < synthesizers.size(); ++i) {
    sound_workers[i].join();
    for (sound_clip& clip : clips[i]) {
      const int number = audio.add_sound(clip.samples, clip.sample_rate);
      if (s.sounds.emplace(clip.role, number).second) s.sound_order.push_back(clip.role);
    }
    clips[i] = {};
  }
  s.timing.sounds_ms = ms_since(start);

  start = std::chrono::steady_clock::now();
  load_fonts(gfx);
  s.timing.fonts_ms = ms_since(start);
  s.loaded = true;
}

bool loaded() { return state().loaded; }

const platform::Sprite* sprite(std::string_view role) {
  registry_state& s = state();
  if (role.empty() || role == "empty") return s.blank ? s.blank : s.placeholder;
  const auto found = s.sprites.find(std::string(role));
  if (found != s.sprites.end()) return found->second;
  report_unknown("picture", role);
  return s.placeholder;
}

bool has_sprite(std::string_view role) {
  return role.empty() || role == "empty" || state().sprites.count(std::string(role)) > 0;
}

const platform::Sprite* placeholder_sprite() { return state().placeholder; }

const platform::Font* font(font_role role) { return loaded_font(role); }

int sound(std::string_view role) {
  registry_state& s = state();
  const auto found = s.sounds.find(std::string(role));
  if (found != s.sounds.end()) return found->second;
  report_unknown("sound", role);
  return -1;
}

std::vector<std::string> sprite_roles() { return state().sprite_order; }
std::vector<std::string> sound_roles() { return state().sound_order; }

load_timing last_load_timing() { return state().timing; }

}  // namespace assets
