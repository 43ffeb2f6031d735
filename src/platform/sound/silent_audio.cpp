/*
 * Plays nothing: a sound is only its length and gain, and a playback is a countdown that play
 * starts and update runs down. A playback leaves the list once its time is up or stop removes it.
 * Each accepted play is also logged, and that log outlasts the playback.
 */
#include <algorithm>

#include "platform/sound/audio.h"

namespace platform {

int SilentAudio::add_sound(std::span<const std::int16_t> samples, int sample_rate) {
  Sound sound;
  // 22,050 samples at 44,100 last 0.5 s; a rate of 0 gives length 0 rather than a division by
  // zero.
  sound.length = sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0;
  sounds_.push_back(sound);
  return static_cast<int>(sounds_.size()) - 1;
}

void SilentAudio::play(int sound, int priority, bool loop) {
  if (!valid(sound)) return;
  playing_.push_back(Playback{sound, sounds_[sound].length, loop});
  played_.push_back(Played{sound, sounds_[sound].gain, priority, loop});
}

bool SilentAudio::is_playing(int sound) const {
  return std::any_of(playing_.begin(), playing_.end(), [sound](const Playback& p) { return p.sound == sound; });
}

void SilentAudio::stop(int sound) {
  std::erase_if(playing_, [sound](const Playback& p) { return p.sound == sound; });
}

void SilentAudio::set_gain(int sound, double gain, int fade_ms) {
  if (!valid(sound)) return;
  Sound& s = sounds_[sound];
  s.target = std::clamp(gain, 0.0, 1.0);
  if (fade_ms <= 0) {
    s.gain = s.target;
    s.fade_rate = 0;
  } else {
    // Gain per second: from 1 to 0 over 500 ms is 2, so a 0.1 s update moves it by 0.2.
    s.fade_rate = std::abs(s.target - s.gain) / (fade_ms / 1000.0);
  }
}

double SilentAudio::gain(int sound) const { return valid(sound) ? sounds_[sound].gain : 0; }

void SilentAudio::update(double seconds) {
  // Holds fades as well as playbacks.
  if (paused_) return;
  for (auto& s : sounds_) {
    if (s.gain == s.target) continue;
    const double step = s.fade_rate * seconds;
    s.gain = s.gain < s.target ? std::min(s.target, s.gain + step) : std::max(s.target, s.gain - step);
  }
  for (auto& p : playing_) p.remaining -= seconds;
  std::erase_if(playing_, [](const Playback& p) { return !p.loop && p.remaining <= 0; });
}

}  // namespace platform
