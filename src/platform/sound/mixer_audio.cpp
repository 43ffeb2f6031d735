// SDL_mixer backend. Each sound is one chunk; its volume is the sound's gain,
// which SDL_mixer applies while mixing, so a change reaches playbacks already
// under way.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/sound/audio.h"

namespace platform {

namespace {

constexpr int channel_count = 24;

class MixerAudio;
// The mixer whose device waits for `open_waiting_audio`; whether that came
// before there was one (the mixer made then opens at once).
MixerAudio* waiting = nullptr;
bool open_when_made = false;

class MixerAudio final : public Audio {
 public:
  // Silences every sound, stops the device and lets the sounds go. The
  // device itself stays until the process ends: closing it makes SDL's audio
  // thread play out two more buffers first (46 ms at 1,024 frames, nearly
  // 70 ms with the one it is in), which would hold up quitting for nothing.
  ~MixerAudio() override {
    if (waiting == this) waiting = nullptr;
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_Pause(-1);
    SDL_PauseAudio(1);
    for (const Sound& sound : sounds_)
      if (sound.chunk) Mix_FreeChunk(sound.chunk);
  }

  // Opens the device; the sounds added so far get their chunks, and the
  // loops asked for meanwhile start (held if the game is paused). False,
  // and silent for good, when no device opens.
  bool open_device() {
    if (open_ || tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      waiting_loops_.clear();
      return false;
    }
    Mix_AllocateChannels(channel_count);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) frequency = 0;
    frequency_ = frequency;
    format_ = format;
    channels_out_ = channels;
    open_ = true;
    for (Sound& sound : sounds_) {
      if (sound.waiting_samples.empty()) continue;
      sound.chunk = make_chunk(sound.waiting_samples, sound.waiting_rate);
      sound.waiting_samples = {};
      apply(sound);
    }
    const std::vector<std::pair<int, int>> loops = std::move(waiting_loops_);
    waiting_loops_.clear();
    for (const auto& [sound, priority] : loops) play(sound, priority, true);
    return true;
  }

  bool loads_through_sdl(int sample_rate) const override {
    // Before the device opens nothing goes to SDL: the samples wait as they are.
    if (!open_) return false;
    return !(sample_rate == frequency_ && format_ == AUDIO_S16SYS && (channels_out_ == 1 || channels_out_ == 2));
  }

  int add_sound(std::span<const std::int16_t> samples, int sample_rate) override {
    Sound sound;
    if (open_) {
      sound.chunk = make_chunk(samples, sample_rate);
    } else {
      sound.waiting_samples.assign(samples.begin(), samples.end());
      sound.waiting_rate = sample_rate;
    }
    if (sound.chunk) Mix_VolumeChunk(sound.chunk, MIX_MAX_VOLUME);
    sounds_.push_back(std::move(sound));
    return static_cast<int>(sounds_.size()) - 1;
  }

  void play(int sound, int priority, bool loop) override {
    if (!open_) {
      // No one could hear a sound played now; a loop plays once the device opens.
      if (tried_ || !valid(sound) || !loop || waits(sound)) return;
      waiting_loops_.emplace_back(sound, priority);
      return;
    }
    if (!valid(sound) || !sounds_[sound].chunk) return;
    int channel = Mix_PlayChannel(-1, sounds_[sound].chunk, loop ? -1 : 0);
    if (channel < 0) {
      // Every channel busy: the lowest priority (oldest among equals) gives way.
      int chosen = -1;
      for (int c = 0; c < channel_count; ++c) {
        if (channels_[c].priority > priority) continue;
        if (chosen < 0 || channels_[c].priority < channels_[chosen].priority ||
            (channels_[c].priority == channels_[chosen].priority && channels_[c].started < channels_[chosen].started))
          chosen = c;
      }
      if (chosen < 0) return;
      Mix_HaltChannel(chosen);
      channel = Mix_PlayChannel(chosen, sounds_[sound].chunk, loop ? -1 : 0);
      if (channel < 0) return;
    }
    channels_[channel] = Channel{sound, priority, ++serial_};
    if (paused_) Mix_Pause(channel);
  }

  bool is_playing(int sound) const override {
    if (!open_) return waits(sound);
    if (!valid(sound) || !sounds_[sound].chunk) return false;
    for (int c = 0; c < channel_count; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == sounds_[sound].chunk) return true;
    return false;
  }

  void stop(int sound) override {
    std::erase_if(waiting_loops_, [sound](const std::pair<int, int>& w) { return w.first == sound; });
    if (!valid(sound) || !open_) return;
    for (int c = 0; c < channel_count; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == sounds_[sound].chunk) Mix_HaltChannel(c);
  }

  void set_gain(int sound, double gain, int fade_ms) override {
    if (!valid(sound)) return;
    Sound& s = sounds_[sound];
    s.target = std::clamp(gain, 0.0, 1.0);
    if (fade_ms <= 0) {
      s.gain = s.target;
      s.fade_rate = 0;
      apply(s);
    } else {
      s.fade_rate = std::abs(s.target - s.gain) / (fade_ms / 1000.0);
    }
  }

  double gain(int sound) const override { return valid(sound) ? sounds_[sound].gain : 0; }

  void update(double seconds) override {
    for (auto& s : sounds_) {
      if (s.gain == s.target) continue;
      const double step = s.fade_rate * seconds;
      s.gain = s.gain < s.target ? std::min(s.target, s.gain + step) : std::max(s.target, s.gain - step);
      apply(s);
    }
  }

  bool silent() const override { return false; }

  // The channels hold their place; the mixer then mixes only silence.
  void pause_all() override {
    if (paused_) return;
    paused_ = true;
    if (open_) Mix_Pause(-1);
  }
  void resume_all() override {
    if (!paused_) return;
    paused_ = false;
    if (open_) Mix_Resume(-1);
  }
  bool paused() const override { return paused_; }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    double gain = 1, target = 1, fade_rate = 0;
    // Until the device opens: the sound's samples, and their rate.
    std::vector<std::int16_t> waiting_samples;
    int waiting_rate = 0;
  };
  struct Channel {
    int sound = -1;
    int priority = 0;
    std::uint64_t started = 0;
  };
  static void apply(const Sound& s) {
    if (s.chunk) Mix_VolumeChunk(s.chunk, static_cast<int>(std::lround(s.gain * MIX_MAX_VOLUME)));
  }
  bool valid(int sound) const { return sound >= 0 && sound < static_cast<int>(sounds_.size()); }
  bool waits(int sound) const {
    return std::any_of(waiting_loops_.begin(), waiting_loops_.end(),
                       [sound](const std::pair<int, int>& w) { return w.first == sound; });
  }

  // The chunk of a sound on the open device.
  Mix_Chunk* make_chunk(std::span<const std::int16_t> samples, int sample_rate) {
    if (!loads_through_sdl(sample_rate)) {
      // At the device's own rate and sample format, the samples go straight
      // in, copied to each of its channels: no conversion to make.
      std::vector<std::int16_t>& pcm = pcm_.emplace_back(samples.size() * static_cast<std::size_t>(channels_out_));
      for (std::size_t i = 0; i < samples.size(); ++i)
        for (int c = 0; c < channels_out_; ++c) pcm[i * static_cast<std::size_t>(channels_out_) + c] = samples[i];
      if (pcm.empty()) return nullptr;
      return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * 2));
    }
    // A WAV image in memory lets SDL_mixer convert to the device's format.
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav(44 + data_bytes);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + data_bytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<std::uint32_t>(sample_rate));
    put32(28, static_cast<std::uint32_t>(sample_rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, data_bytes);
    if (data_bytes) std::memcpy(&wav[44], samples.data(), data_bytes);
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }

  bool open_ = false, tried_ = false;
  // Loops asked for before the device opened: sound and priority.
  std::vector<std::pair<int, int>> waiting_loops_;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_out_ = 0;
  std::vector<Sound> sounds_;
  // The samples of the sounds loaded straight in, which their chunks only
  // point at; they outlive every playback, all of which stop first.
  std::deque<std::vector<std::int16_t>> pcm_;
  Channel channels_[channel_count];
  std::uint64_t serial_ = 0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<Audio> open_mixer_audio() {
  auto audio = std::make_unique<MixerAudio>();
  if (!audio->open_device()) return nullptr;
  return audio;
}

std::unique_ptr<Audio> mixer_audio_opened_later() {
  auto audio = std::make_unique<MixerAudio>();
  waiting = audio.get();
  if (open_when_made) audio->open_device();
  return audio;
}

void open_waiting_audio() {
  if (waiting)
    waiting->open_device();
  else
    open_when_made = true;
}

}  // namespace platform
