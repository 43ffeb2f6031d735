// Sound at a level: the two modes and the gain that belongs to the sound.
#include <gtest/gtest.h>

#include "core/sound_level.h"
#include "helpers_support.h"

namespace {

using helpers_support::scoped_audio;

TEST(CoreHelpersSound, ModeZeroOverlapsAndModeOneWaitsForSilence) {
  scoped_audio sounds({1.0});
  auto& audio = sounds.audio;
  sound_play_level(0, 6, 0);
  sound_play_level(0, 4, 0);  // a second playback on top of the first
  ASSERT_EQ(audio.played().size(), 2u);
  EXPECT_DOUBLE_EQ(audio.played()[0].gain, 0.6);
  EXPECT_DOUBLE_EQ(audio.played()[1].gain, 0.4);
  EXPECT_EQ(audio.played()[1].priority, 10);
  EXPECT_FALSE(audio.played()[1].loop);

  // Still playing: mode 1 neither restarts it nor touches its gain.
  sound_play_level(0, 9, 1);
  EXPECT_EQ(audio.played().size(), 2u);
  EXPECT_DOUBLE_EQ(audio.gain(0), 0.4);

  audio.update(1.5);
  ASSERT_FALSE(audio.is_playing(0));
  sound_play_level(0, 9, 1);
  ASSERT_EQ(audio.played().size(), 3u);
  EXPECT_DOUBLE_EQ(audio.played()[2].gain, 0.9);
}

TEST(CoreHelpersSound, OtherModesPlayNothing) {
  scoped_audio sounds({1.0});
  for (int mode : {2, -1, 10}) sound_play_level(0, 5, mode);
  EXPECT_TRUE(sounds.audio.played().empty());
  EXPECT_DOUBLE_EQ(sounds.audio.gain(0), 1);
}

TEST(CoreHelpersSound, GainIsTheLevelOverTenAndBelongsToEachSound) {
  scoped_audio sounds({1.0, 1.0});
  auto& audio = sounds.audio;
  sound_play_level(0, 10, 0);
  sound_play_level(1, 0, 0);  // silent, but it still plays
  ASSERT_EQ(audio.played().size(), 2u);
  EXPECT_DOUBLE_EQ(audio.played()[0].gain, 1);
  EXPECT_DOUBLE_EQ(audio.played()[1].gain, 0);
  EXPECT_TRUE(audio.is_playing(1));
  // A new playback at another level changes the sound's gain, the one that
  // is already playing included, and leaves the other sound alone.
  sound_play_level(0, 3, 0);
  EXPECT_DOUBLE_EQ(audio.gain(0), 0.3);
  EXPECT_DOUBLE_EQ(audio.gain(1), 0);
}

TEST(CoreHelpersSound, SetLevelFadesOverTenMilliseconds) {
  scoped_audio sounds({1.0});
  auto& audio = sounds.audio;
  sound_play_level(0, 10, 0);
  sound_set_level(0, 0);
  EXPECT_DOUBLE_EQ(audio.gain(0), 1);
  audio.update(0.005);
  EXPECT_NEAR(audio.gain(0), 0.5, 1e-9);
  audio.update(0.005);
  EXPECT_NEAR(audio.gain(0), 0, 1e-9);
  EXPECT_EQ(audio.played().size(), 1u);  // setting a level plays nothing
}

}  // namespace
