#pragma once
// Sound playback. Sounds are numbered in the order they are added. The gain
// belongs to the sound, not to one playback: it applies to every playback of
// that sound, including those already playing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class Audio {
 public:
  virtual ~Audio() = default;
  // Mono 16-bit samples at the given rate; returns the sound's number.
  virtual int add_sound(std::span<const std::int16_t> samples, int sample_rate) = 0;
  // Whether `add_sound` at this rate goes through SDL's own sound loading,
  // which reads SDL's hints: SDL does not guard them, so no other thread may
  // be setting SDL up meanwhile (its video set-up adds to them).
  virtual bool loads_through_sdl(int sample_rate) const {
    (void)sample_rate;
    return false;
  }
  // Starts one playback. When every channel is busy, the playback with the
  // lowest priority at or below this one gives way (the oldest first).
  virtual void play(int sound, int priority, bool loop) = 0;
  virtual bool is_playing(int sound) const = 0;
  virtual void stop(int sound) = 0;
  // Sets the sound's gain (0 to 1) at once (fade 0) or over the milliseconds.
  virtual void set_gain(int sound, double gain, int fade_ms) = 0;
  virtual double gain(int sound) const = 0;
  // Called once per frame with the frame's length in seconds.
  virtual void update(double seconds) = 0;
  virtual bool silent() const = 0;
  // While the game is in the background every playback holds where it is
  // (and counts as playing); a sound started meanwhile waits with them.
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
  virtual bool paused() const = 0;
};

// No device: playbacks last as long as their sound would and are recorded,
// so tests can ask what played.
class SilentAudio final : public Audio {
 public:
  struct Played {
    int sound;
    double gain;  // the sound's gain when the playback started
    int priority;
    bool loop;
  };

  int add_sound(std::span<const std::int16_t> samples, int sample_rate) override;
  void play(int sound, int priority, bool loop) override;
  bool is_playing(int sound) const override;
  void stop(int sound) override;
  void set_gain(int sound, double gain, int fade_ms) override;
  double gain(int sound) const override;
  void update(double seconds) override;
  bool silent() const override { return true; }
  void pause_all() override { paused_ = true; }
  void resume_all() override { paused_ = false; }
  bool paused() const override { return paused_; }

  const std::vector<Played>& played() const { return played_; }
  void forget_played() { played_.clear(); }

 private:
  struct Sound {
    double length = 0;  // seconds
    double gain = 1, target = 1, fade_rate = 0;
  };
  struct Playback {
    int sound;
    double remaining;
    bool loop;
  };
  bool valid(int sound) const { return sound >= 0 && sound < static_cast<int>(sounds_.size()); }
  std::vector<Sound> sounds_;
  std::vector<Playback> playing_;
  std::vector<Played> played_;
  bool paused_ = false;
};

// SDL_mixer on the real device. Null when no device can be opened.
std::unique_ptr<Audio> open_mixer_audio();

// A web page opens its sound device only at the player's first gesture: the
// browser lets no sound start before one, and opening the device is a long
// piece of work the start need not wait on.
#ifdef __EMSCRIPTEN__
inline constexpr bool sound_opens_at_first_gesture = true;
#else
inline constexpr bool sound_opens_at_first_gesture = false;
#endif
// SDL_mixer whose device opens at `open_waiting_audio` (once; if it fails
// the game stays silent). Until then sounds are kept as they came, a loop
// asked for counts as playing and starts with the device, and a sound
// played once is not played.
std::unique_ptr<Audio> mixer_audio_opened_later();
void open_waiting_audio();

}  // namespace platform
