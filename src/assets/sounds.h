#pragma once
// Every sound of the game, synthesised in code: mono 16-bit samples at one
// rate, short and clean, peaks held below full scale so nothing clips.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/scratch.h"

namespace assets {

// The mixer's own rate, so loading a sound needs no resampling.
inline constexpr int sound_rate = 44100;  // samples per second

struct sound_clip {
  std::string role;
  int sample_rate = sound_rate;
  scratch_vector<std::int16_t> samples;
};

using sound_sink = std::function<void(sound_clip&&)>;

// The groups of sounds, each independent of the others (so they may run side
// by side), in the order their sounds are listed.
using sound_synthesizer = void (*)(const sound_sink&);
const std::vector<sound_synthesizer>& sound_synthesizers();

// Every sound, group by group.
void synthesize_sounds(const sound_sink& sink);

}  // namespace assets
