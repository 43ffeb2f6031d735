#pragma once
// Sound at the player's effects level. Levels are on the 0 to 10 scale of the
// settings (`volume_sfx`, or a fraction of it for quieter sounds); the gain is
// level / 10 and belongs to the sound, so it applies to every playback of it.
// Sounds are the numbers the platform audio gave them.

// Mode 0 always starts a new playback (overlapping any still running); mode 1
// starts one only while the sound is silent and otherwise leaves it, gain
// and all, alone. Either way the gain is set at once. Other modes play
// nothing.
void sound_play_level(int sound, double level, int mode);

// Changes the sound's gain to level / 10 over 10 ms, which is quick enough to
// silence a sound without a click.
void sound_set_level(int sound, double level);
