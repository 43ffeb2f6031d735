#include "assets/registry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "assets/art_cache.h"
#include "assets/picture.h"
#include "assets/sounds.h"
#include "assets/village_art.h"
#include "platform/draw/gfx.h"
#include "platform/loop/threads.h"
#include "platform/sound/audio.h"

namespace assets {

namespace {

struct registry_state {
  bool loaded = false;
  // What the pictures, fonts and sounds in hand belong to: they go with them.
  const platform::Gfx* gfx = nullptr;
  const platform::Audio* audio = nullptr;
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

// The groups of sounds, then the painters, in the order of their lists; the
// cache keeps one section for each. Sounds come first so the audio layer can
// take them in on a thread of its own while the pictures are handed over.
struct section_list {
  const std::vector<sound_synthesizer>& synthesizers = sound_synthesizers();
  const std::vector<picture_painter>& painters = picture_painters();
  std::size_t size() const { return synthesizers.size() + painters.size(); }
  cache::section_kind kind(std::size_t index) const {
    return index < synthesizers.size() ? cache::section_kind::sounds : cache::section_kind::pictures;
  }
  void make(std::size_t index, cache::section_bytes& out) const {
    if (index < synthesizers.size())
      synthesizers[index]([&](sound_clip&& clip) { out.add(clip); });
    else
      painters[index - synthesizers.size()]([&](picture&& made) { out.add(made); });
  }
};

// Hands one picture to the graphics layer, noting its role.
void hand_over_picture(platform::Gfx& gfx, const cache::picture_view& made, std::vector<std::string>& roles) {
  registry_state& s = state();
  std::string role(made.role);
  if (s.sprites.count(role)) return;
  const platform::Sprite* sprite =
      gfx.sprite_from_pixels(role, made.width, made.height, made.frames, made.pixels, made.xorigin, made.yorigin);
  if (made.bbox) gfx.set_sprite_bbox(sprite, *made.bbox);
  if (is_village_picture(role)) gfx.set_sprite_smooth(sprite, false);
  s.sprites.emplace(role, sprite);
  roles.push_back(std::move(role));
}

// Hands one section's pictures to the graphics layer, noting their roles in
// the order they come; false (and nothing handed over) when it is malformed.
bool hand_over_pictures(platform::Gfx& gfx, const cache::section_bytes& payload, std::vector<std::string>& roles) {
  const auto views = cache::read_pictures(payload);
  if (!views) return false;
  for (const cache::picture_view& made : *views) hand_over_picture(gfx, made, roles);
  return true;
}

void hand_over_sound(platform::Audio& audio, const cache::sound_view& clip, std::vector<std::string>& roles) {
  registry_state& s = state();
  std::string role(clip.role);
  if (s.sounds.count(role)) return;
  s.sounds.emplace(role, audio.add_sound(clip.samples, clip.sample_rate));
  roles.push_back(std::move(role));
}

// Without threads (a web page without cross-origin isolation) the sections
// are made and handed over one after another on the one thread.
using platform::threads_available;

// Hands sections of sounds to the audio layer on a thread of its own (the
// mixer's conversion of every clip takes about as long as handing all the
// pictures over), in the order they are given. Only this thread calls the
// audio layer, and it touches nothing of the graphics layer. `finish` waits
// for the last.
class sound_handover {
 public:
  sound_handover(platform::Audio& audio, const std::function<void()>& before_sounds)
      : audio_(audio), before_sounds_(before_sounds) {
    if (threads_available) thread_ = std::thread([this] { work(); });
  }
  ~sound_handover() { finish(); }
  void add(cache::section_bytes&& payload, std::vector<std::string>* roles) {
    if (!threads_available) {
      hand_over({std::move(payload), roles});
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back({std::move(payload), roles});
    }
    wake_.notify_one();
  }
  void finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  struct item {
    cache::section_bytes payload;
    std::vector<std::string>* roles;
  };
  void work() {
    for (;;) {
      item next;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      hand_over(next);
    }
  }
  void hand_over(const item& next) {
    registry_state& s = state();
    const auto views = cache::read_sounds(next.payload);
    if (!views) return;
    for (const cache::sound_view& clip : *views) {
      if (s.sounds.count(std::string(clip.role))) continue;
      if (before_sounds_ && audio_.loads_through_sdl(clip.sample_rate)) {
        before_sounds_();
        before_sounds_ = nullptr;
      }
      hand_over_sound(audio_, clip, *next.roles);
    }
  }
  platform::Audio& audio_;
  std::function<void()> before_sounds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<item> queue_;
  bool closing_ = false;
  std::thread thread_;
};

// Makes the listed sections on a few workers, each taking the next section
// not yet begun; `take` waits for a given one. Painting and synthesis are
// plain computation on data of their own, so they run side by side.
class builders {
 public:
  builders(const section_list& list, std::vector<std::size_t> order) : list_(list), order_(std::move(order)) {
    results_.resize(list.size());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({order_.size(), cores, max_workers});
    if (threads_available)
      for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
  }
  ~builders() {
    for (std::thread& worker : workers_) worker.join();
  }
  cache::section_bytes take(std::size_t index) {
    if (workers_.empty()) {
      cache::section_bytes bytes;
      list_.make(index, bytes);
      return bytes;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return results_[index].ready; });
    return std::move(results_[index].bytes);
  }

 private:
  // A handful is enough to hide the slowest painter behind the others, and
  // each worker's scratch memory adds to the start-up peak.
  static constexpr std::size_t max_workers = 8;
  struct result {
    cache::section_bytes bytes;
    bool ready = false;
  };
  void work() {
    for (std::size_t k; (k = next_++) < order_.size();) {
      cache::section_bytes bytes;
      list_.make(order_[k], bytes);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[order_[k]] = {std::move(bytes), true};
      }
      done_.notify_all();
    }
  }
  const section_list& list_;
  std::vector<std::size_t> order_;
  std::vector<result> results_;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

}  // namespace

// What a load begins with: nothing in hand but the blank and the placeholder.
void begin_load(platform::Gfx& gfx) {
  registry_state& s = state();
  s.loaded = false;
  s.sprites.clear();
  s.sprite_order.clear();
  s.sounds.clear();
  s.sound_order.clear();
  s.timing = {};
  const std::uint32_t clear = 0;
  s.blank = gfx.sprite_from_pixels("empty", 1, 1, 1, &clear, 0, 0);
  s.placeholder = make_placeholder(gfx);
}

// What a load ends with: the roles in the order of the lists.
void end_load(const section_list& list, std::vector<std::vector<std::string>>& roles, const platform::Gfx& gfx,
              const platform::Audio& audio) {
  registry_state& s = state();
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::string& role : roles[i])
      (list.kind(i) == cache::section_kind::pictures ? s.sprite_order : s.sound_order).push_back(std::move(role));
  s.loaded = true;
  s.gfx = &gfx;
  s.audio = &audio;
}

std::size_t section_count() { return section_list{}.size(); }

void make_section(std::size_t index, cache::section_bytes& out) {
  const section_list list;
  if (index < list.size()) list.make(index, out);
}

void load(platform::Gfx& gfx, platform::Audio& audio) { load(gfx, audio, art_cache{}); }

art_cache art_cache_in(const std::string& folder) {
  if (folder.empty()) return {};
  return {folder + "/" + std::string(art_cache_name), cache::program_key()};
}

void load(platform::Gfx& gfx, platform::Audio& audio, const art_cache& place,
          const std::function<void()>& before_sounds) {
  registry_state& s = state();
  begin_load(gfx);  // (the timing cleared before the fonts' thread writes its part)

  const section_list list;
  std::vector<std::vector<std::string>> roles(list.size());
  std::vector<bool> cached(list.size(), false);
  sound_handover sounds(audio, before_sounds);
  // The fonts open on a thread of their own while the pictures come in:
  // finding them through the system's font configuration takes several
  // milliseconds of its own, and only the fonts' part of the graphics layer
  // is touched there.
  const auto open_fonts = [&gfx, &s] {
    const auto start = std::chrono::steady_clock::now();
    load_fonts(gfx);
    s.timing.fonts_ms = ms_since(start);
  };
  std::thread fonts;
  if (threads_available)
    fonts = std::thread(open_fonts);
  else
    open_fonts();

  // What the cache holds, section by section, each handed over as soon as
  // its checksum holds, so only a section's bytes at a time are in memory
  // (and the sounds, which the audio thread soon lets go).
  auto start = std::chrono::steady_clock::now();
  // What a writer killed mid-write left behind (one of ours is 13 MB).
  if (!place.key.empty()) cache::remove_stale_temporaries(place.file);
  {
    cache::reader in(place.file, place.key);
    cache::section_bytes payload;
    std::uint32_t index = 0;
    cache::section_kind kind{};
    while (in.next(index, kind, payload)) {
      if (index >= list.size() || cached[index] || kind != list.kind(index)) continue;
      if (kind == cache::section_kind::pictures) {
        cached[index] = hand_over_pictures(gfx, payload, roles[index]);
      } else if (cache::read_sounds(payload)) {
        cached[index] = true;
        sounds.add(std::move(payload), &roles[index]);
        payload = {};
      }
    }
  }
  s.timing.cache_ms = ms_since(start);

  // Whatever it lacked is made again and the whole file rewritten, the
  // intact sections copied over from the old one.
  start = std::chrono::steady_clock::now();
  std::vector<std::size_t> missing;
  // The sound groups and the last painters (the title scenes) are the
  // slowest, so the workers take them first.
  for (std::size_t i = 0; i < list.synthesizers.size(); ++i)
    if (!cached[i]) missing.push_back(i);
  for (std::size_t i = list.size(); i-- > list.synthesizers.size();)
    if (!cached[i]) missing.push_back(i);
  if (!missing.empty()) {
    builders made(list, missing);
    cache::writer out(place.file, place.key);
    cache::reader old(place.file, place.key);
    cache::section_bytes payload;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (cached[i]) {
        std::uint32_t index = 0;
        cache::section_kind kind{};
        while (old.next(index, kind, payload) && index < i) {
        }
        if (index == i && kind == list.kind(i)) out.add(static_cast<std::uint32_t>(i), kind, payload);
        continue;
      }
      payload = made.take(i);
      out.add(static_cast<std::uint32_t>(i), list.kind(i), payload);
      if (list.kind(i) == cache::section_kind::sounds)
        sounds.add(std::move(payload), &roles[i]);
      else
        hand_over_pictures(gfx, payload, roles[i]);
      payload = {};
    }
    out.commit();
  }
  sounds.finish();
  s.timing.build_ms = ms_since(start);
  s.timing.sections_built = static_cast<int>(missing.size());
  s.timing.sections_cached = static_cast<int>(list.size() - missing.size());

  if (fonts.joinable()) fonts.join();
  end_load(list, roles, gfx, audio);
}

// The stepped load's pieces of work: the fonts one by one, then the cache
// section by section, each handed over a picture or sound at a time, then
// the sections it lacked, made here or brought in from elsewhere, written
// into the new cache in order and handed over the same way.
struct stepped_load::work {
  enum class phase { fonts, reading, building, finishing, done };
  // A section being handed over, a record at a time; the views point into
  // its payload.
  struct handing {
    bool active = false;
    std::size_t index = 0, next = 0;
    cache::section_bytes payload;
    std::vector<cache::picture_view> pictures;
    std::vector<cache::sound_view> sounds;
  };

  work(platform::Gfx& g, platform::Audio& a, art_cache c, std::function<bool(const std::vector<std::size_t>&)> e)
      : gfx(g), audio(a), place(std::move(c)), elsewhere(std::move(e)) {
    roles.resize(list.size());
    cached.assign(list.size(), false);
    arrived.resize(list.size());
    come.assign(list.size(), false);
    begin_load(gfx);
    if (!place.key.empty()) cache::remove_stale_temporaries(place.file);
    in = std::make_unique<cache::reader>(place.file, place.key);
  }

  // Takes the section's payload and begins handing it over; false when it
  // is malformed (then nothing of it is handed over).
  bool begin_handing(std::size_t index, cache::section_bytes&& payload) {
    hand = handing{};
    hand.index = index;
    hand.payload = std::move(payload);
    if (list.kind(index) == cache::section_kind::pictures) {
      auto views = cache::read_pictures(hand.payload);
      if (!views) return false;
      hand.pictures = std::move(*views);
    } else {
      auto views = cache::read_sounds(hand.payload);
      if (!views) return false;
      hand.sounds = std::move(*views);
    }
    hand.active = true;
    return true;
  }

  // One piece of work; false when there is none to do until a section
  // comes in from elsewhere (or all is done).
  bool advance() {
    if (hand.active) {
      if (hand.next < hand.pictures.size())
        hand_over_picture(gfx, hand.pictures[hand.next], roles[hand.index]);
      else if (hand.next < hand.sounds.size())
        hand_over_sound(audio, hand.sounds[hand.next], roles[hand.index]);
      if (++hand.next >= std::max(hand.pictures.size(), hand.sounds.size())) {
        hand = handing{};
        ++sections_in;
      }
      return true;
    }
    switch (at) {
      case phase::fonts:
        load_font(gfx, static_cast<font_role>(fonts_open++));
        if (fonts_open == font_role_count) at = phase::reading;
        return true;
      case phase::reading: {
        cache::section_bytes payload;
        std::uint32_t index = 0;
        cache::section_kind kind{};
        if (in->next(index, kind, payload)) {
          if (index < list.size() && !cached[index] && kind == list.kind(index))
            cached[index] = begin_handing(index, std::move(payload));
          return true;
        }
        in.reset();
        for (std::size_t i = 0; i < list.size(); ++i)
          if (!cached[i]) missing.push_back(i);
        if (missing.empty()) {
          at = phase::finishing;
          return true;
        }
        from_elsewhere = elsewhere && elsewhere(missing);
        out = std::make_unique<cache::writer>(place.file, place.key);
        old = std::make_unique<cache::reader>(place.file, place.key);
        at = phase::building;
        return true;
      }
      case phase::building: {
        if (next_built == list.size()) {
          out->commit();
          out.reset();
          old.reset();
          at = phase::finishing;
          return true;
        }
        const std::size_t i = next_built;
        if (cached[i]) {
          // Copied over from the old file as it stands.
          cache::section_bytes payload;
          std::uint32_t index = 0;
          cache::section_kind kind{};
          while (old->next(index, kind, payload) && index < i) {
          }
          if (index == i && kind == list.kind(i)) out->add(static_cast<std::uint32_t>(i), kind, payload);
          ++next_built;
          return true;
        }
        cache::section_bytes payload;
        bool made_here = true;
        if (come[i] || from_elsewhere) {
          // While the section is painted elsewhere, the faces are warmed.
          if (!come[i]) return warm_step();
          payload = std::move(arrived[i]);
          arrived[i] = {};
          // What came in malformed is made here after all.
          made_here = list.kind(i) == cache::section_kind::pictures ? !cache::read_pictures(payload)
                                                                     : !cache::read_sounds(payload);
          if (made_here) payload = {};
        }
        if (made_here) list.make(i, payload);
        out->add(static_cast<std::uint32_t>(i), list.kind(i), payload);
        ++next_built;
        if (!begin_handing(i, std::move(payload))) ++sections_in;
        return true;
      }
      case phase::finishing: {
        // A start that painted has the time to warm what is left; one read
        // whole from the cache goes straight to its first frame.
        if (!missing.empty() && warm_step()) return true;
        registry_state& s = state();
        s.timing.sections_built = static_cast<int>(missing.size());
        s.timing.sections_cached = static_cast<int>(list.size() - missing.size());
        end_load(list, roles, gfx, audio);
        at = phase::done;
        return false;
      }
      case phase::done:
        return false;
    }
    return false;
  }

  // Each face's letters made ahead, a few a step, so the first frame's texts
  // cost their shaping only; false once all are.
  bool warm_step() {
    if (font_warm == font_role_count) return false;
    // The printable ASCII letters, a few at a time.
    constexpr int first = ' ', last = '~', letters_a_step = 24;
    std::string letters;
    for (int c = first + warm_letter; c <= last && static_cast<int>(letters.size()) < letters_a_step; ++c)
      letters += static_cast<char>(c);
    gfx.warm_font(loaded_font(static_cast<font_role>(font_warm)), letters);
    warm_letter += static_cast<int>(letters.size());
    if (first + warm_letter > last) {
      warm_letter = 0;
      ++font_warm;
    }
    return true;
  }

  platform::Gfx& gfx;
  platform::Audio& audio;
  const art_cache place;
  const std::function<bool(const std::vector<std::size_t>&)> elsewhere;
  const section_list list;
  phase at = phase::fonts;
  int fonts_open = 0, font_warm = 0, warm_letter = 0;
  std::size_t sections_in = 0;
  std::vector<std::vector<std::string>> roles;
  std::vector<bool> cached;
  std::unique_ptr<cache::reader> in;
  handing hand;
  std::vector<std::size_t> missing;
  bool from_elsewhere = false;
  std::vector<cache::section_bytes> arrived;
  std::vector<bool> come;
  std::unique_ptr<cache::writer> out;
  std::unique_ptr<cache::reader> old;
  std::size_t next_built = 0;
};

stepped_load::stepped_load(platform::Gfx& gfx, platform::Audio& audio, const art_cache& cache,
                           std::function<bool(const std::vector<std::size_t>&)> elsewhere)
    : work_(std::make_unique<work>(gfx, audio, cache, std::move(elsewhere))) {}

stepped_load::~stepped_load() = default;

bool stepped_load::step(clock::time_point deadline) {
  while (work_->advance() && clock::now() < deadline) {
  }
  return done();
}

bool stepped_load::done() const { return work_->at == work::phase::done; }

double stepped_load::progress() const {
  if (done()) return 1;
  const double total = font_role_count + static_cast<double>(work_->list.size());
  return std::min(0.999, (work_->fonts_open + static_cast<double>(work_->sections_in)) / total);
}

std::uint8_t* stepped_load::room(std::size_t index, std::size_t size) {
  if (index >= work_->list.size()) return nullptr;
  work_->come[index] = false;
  return work_->arrived[index].resize(size);
}

void stepped_load::arrived(std::size_t index) {
  if (index < work_->list.size()) work_->come[index] = true;
}

void stepped_load::make_here() { work_->from_elsewhere = false; }

bool loaded() { return state().loaded; }

bool loaded_into(const platform::Gfx& gfx, const platform::Audio& audio) {
  const registry_state& s = state();
  return s.loaded && s.gfx == &gfx && s.audio == &audio;
}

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
