#include "core/sound_level.h"

#include "platform/services.h"
#include "platform/sound/audio.h"

namespace {

// Every game sound plays at the same priority and never loops.
constexpr int sound_priority = 10;
constexpr int level_fade_ms = 10;

}  // namespace

void sound_play_level(int sound, double level, int mode) {
  platform::Audio* audio = platform::services().audio;
  if (!audio) return;
  if (mode != 0 && mode != 1) return;
  if (mode == 1 && audio->is_playing(sound)) return;
  // The gain first, so the new playback starts at it.
  audio->set_gain(sound, level * 0.1, 0);
  audio->play(sound, sound_priority, false);
}

void sound_set_level(int sound, double level) {
  if (platform::Audio* audio = platform::services().audio) audio->set_gain(sound, level / 10, level_fade_ms);
}
