// The SDL_mixer backend on SDL's dummy sound driver: a sound at the device's
// own rate goes straight in, each sample copied to every channel, with no
// need of SDL's sound loading; one at another rate goes through SDL's, and
// plays all the same. Where the driver cannot open, the test is skipped.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/audio.h"

namespace {

// The chunk a playing sound plays from, or null.
Mix_Chunk* playing_chunk() {
  for (int channel = 0; channel < 64; ++channel)
    if (Mix_Playing(channel)) return Mix_GetChunk(channel);
  return nullptr;
}

TEST(PlatformMixerAudio, ASoundAtTheDevicesRateGoesStraightInAndOthersThroughSdl) {
  std::optional<std::string> previous;
  if (const char* driver = ::getenv("SDL_AUDIODRIVER")) previous = driver;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<platform::Audio> audio = platform::open_mixer_audio();
  if (!audio) GTEST_SKIP() << "no dummy sound device: " << SDL_GetError();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  if (format != AUDIO_S16SYS || channels < 1 || channels > 2) GTEST_SKIP() << "the device took another format";

  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 77};
  EXPECT_FALSE(audio->loads_through_sdl(frequency));
  const int straight = audio->add_sound(samples, frequency);
  audio->play(straight, 0, true);
  Mix_Chunk* chunk = playing_chunk();
  ASSERT_NE(chunk, nullptr);
  ASSERT_EQ(chunk->alen, samples.size() * 2 * static_cast<std::size_t>(channels));
  std::vector<std::int16_t> played(chunk->alen / 2);
  std::memcpy(played.data(), chunk->abuf, chunk->alen);
  for (std::size_t i = 0; i < samples.size(); ++i)
    for (int c = 0; c < channels; ++c) EXPECT_EQ(played[i * channels + c], samples[i]) << "sample " << i;
  audio->stop(straight);
  EXPECT_FALSE(audio->is_playing(straight));

  const int other_rate = frequency / 2;
  EXPECT_TRUE(audio->loads_through_sdl(other_rate));
  const std::vector<std::int16_t> long_samples(4410, 1000);
  const int converted = audio->add_sound(long_samples, other_rate);
  audio->play(converted, 0, true);
  EXPECT_TRUE(audio->is_playing(converted));
  ASSERT_NE(playing_chunk(), nullptr);
  EXPECT_GT(playing_chunk()->alen, long_samples.size() * 2) << "resampled to the device's rate";
  audio->stop(converted);

  audio.reset();
  if (previous)
    ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

// A page's sound opens at the first gesture: until then the sounds wait as
// they came, a loop asked for counts as playing, and a sound played once is
// not played (no one could hear it). Once open, the loop plays at the gain
// it was given meanwhile, from the samples it was given.
TEST(PlatformMixerAudio, ADeviceOpenedLaterPlaysTheLoopsAskedForBeforeAtTheirGain) {
  std::optional<std::string> previous;
  if (const char* driver = ::getenv("SDL_AUDIODRIVER")) previous = driver;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<platform::Audio> audio = platform::mixer_audio_opened_later();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->loads_through_sdl(22050)) << "nothing goes to SDL before the device opens";

  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 77};
  const std::vector<std::int16_t> other(2205, 500);
  const int loop = audio->add_sound(samples, 44100);
  const int once = audio->add_sound(other, 22050);
  const int stopped = audio->add_sound(samples, 44100);
  audio->play(loop, 3, true);
  audio->play(loop, 3, true);
  audio->play(once, 0, false);
  audio->play(stopped, 0, true);
  audio->stop(stopped);
  audio->set_gain(loop, 0.5, 0);
  EXPECT_TRUE(audio->is_playing(loop));
  EXPECT_FALSE(audio->is_playing(once));
  EXPECT_FALSE(audio->is_playing(stopped));

  platform::open_waiting_audio();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) GTEST_SKIP() << "no dummy sound device: " << SDL_GetError();
  EXPECT_TRUE(audio->is_playing(loop));
  EXPECT_FALSE(audio->is_playing(once));
  EXPECT_FALSE(audio->is_playing(stopped));
  int playing = 0;
  for (int channel = 0; channel < 64; ++channel) playing += Mix_Playing(channel);
  EXPECT_EQ(playing, 1) << "the loop, once";
  Mix_Chunk* chunk = playing_chunk();
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(Mix_VolumeChunk(chunk, -1), MIX_MAX_VOLUME / 2);
  if (frequency == 44100 && format == AUDIO_S16SYS && channels >= 1 && channels <= 2) {
    ASSERT_EQ(chunk->alen, samples.size() * 2 * static_cast<std::size_t>(channels));
    std::vector<std::int16_t> played(chunk->alen / 2);
    std::memcpy(played.data(), chunk->abuf, chunk->alen);
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(played[i * channels], samples[i]) << "sample " << i;
  }
  // The sound kept at another rate plays once asked, converted.
  audio->play(once, 0, false);
  EXPECT_TRUE(audio->is_playing(once));
  audio->stop(loop);
  EXPECT_FALSE(audio->is_playing(loop));

  audio.reset();
  if (previous)
    ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
