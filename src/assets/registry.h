#pragma once
// The one place the rooms get their pictures, fonts and sounds, by role.
// Nothing else loads a file or builds a picture. `load` makes every picture
// and sound once at start-up (painted and synthesised, or read back from the
// art cache of an earlier start); afterwards each lookup is a table read.
//
// An unknown picture role gives a magenta box, an unknown sound role gives
// -1 (which plays nothing); each unknown role is reported once on standard
// error. The sprites belong to the Gfx they were loaded into, so `load`
// must run again after that Gfx is replaced.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/fonts.h"

namespace platform {
class Gfx;
class Audio;
struct Sprite;
struct Font;
}  // namespace platform

namespace assets {

namespace cache {
class section_bytes;
}

// The sections of the cache (groups of sounds, then painters), and one made
// afresh: what the web page's painting worker makes.
std::size_t section_count();
void make_section(std::size_t index, cache::section_bytes& out);

// Makes every picture and sound afresh and writes no cache (a test, the
// contact sheet).
void load(platform::Gfx& gfx, platform::Audio& audio);

// The cache file and the key of the program using it: a file written under
// another key is stale. An empty file name or key keeps no cache.
struct art_cache {
  std::string file;
  std::string key;
};
inline constexpr std::string_view art_cache_name = "art-cache.bin";
// The cache in the given folder (the user's cache folder, never the save
// folder: it is large and can always be made again), under this program's key.
art_cache art_cache_in(const std::string& folder);
// Reads the pictures and sounds back from the cache when it holds them, makes
// the rest and rewrites the cache. A cache that cannot be written only costs
// the next start its time.
// `before_sounds`, when given, is called (and waited for) before the first
// sound the audio layer loads through SDL (`Audio::loads_through_sdl`), on
// whichever thread hands them over.
void load(platform::Gfx& gfx, platform::Audio& audio, const art_cache& cache,
          const std::function<void()>& before_sounds = {});

// The same load made in short steps, for a page with one thread, where the
// browser must draw (the loading bar) and answer between them. Each `step`
// works until its deadline, one picture, sound, font or cache section at a
// time, and says whether all is in; the registry's contract is the same
// once it is: every picture and sound made, lookups table reads. Painting
// is the long part: the sections the cache lacks can be painted elsewhere
// (a web worker) and handed in with `made`, in any order; unless `elsewhere`
// takes them, the steps make them here, one section a step.
class stepped_load {
 public:
  using clock = std::chrono::steady_clock;
  // `elsewhere` is told the sections to make once the cache is read, and
  // says whether it will hand them in.
  stepped_load(platform::Gfx& gfx, platform::Audio& audio, const art_cache& cache,
               std::function<bool(const std::vector<std::size_t>&)> elsewhere = {});
  ~stepped_load();
  stepped_load(const stepped_load&) = delete;
  stepped_load& operator=(const stepped_load&) = delete;

  // Works until `deadline` (at least one piece of work); true once done.
  bool step(clock::time_point deadline);
  bool done() const;
  // The share done, 0 to 1, counted in sections and fonts.
  double progress() const;
  // A section made elsewhere comes in as the bytes of its payload: `room`
  // gives the place for them, and `arrived` says they are all there.
  std::uint8_t* room(std::size_t index, std::size_t size);
  void arrived(std::size_t index);
  // Elsewhere failed: what has not come in is made here.
  void make_here();

  struct work;

 private:
  std::unique_ptr<work> work_;
};

bool loaded();
// Whether the last `load` went into these two (a later load into others
// replaces what is in hand).
bool loaded_into(const platform::Gfx& gfx, const platform::Audio& audio);

// Never null once loaded: the picture of the role, the blank picture for
// "empty" or "", and the magenta placeholder for a role nobody drew.
const platform::Sprite* sprite(std::string_view role);
bool has_sprite(std::string_view role);
const platform::Sprite* placeholder_sprite();

// The face of a font role; null only when no font at all is installed.
const platform::Font* font(font_role role);

// The sound number of a role, or -1 for an unknown role.
int sound(std::string_view role);

// Every role, in the order they were made.
std::vector<std::string> sprite_roles();
std::vector<std::string> sound_roles();

// What the last `load` did: milliseconds reading the cache and handing its
// pictures and sounds over, then making what it lacked (on a few workers),
// handing that over and rewriting the cache, and opening the fonts (on a
// thread of its own beside the rest); and how
// many painters and groups of sounds came from the cache or were made.
struct load_timing {
  double cache_ms = 0, build_ms = 0, fonts_ms = 0;
  int sections_cached = 0, sections_built = 0;
};
load_timing last_load_timing();

}  // namespace assets
