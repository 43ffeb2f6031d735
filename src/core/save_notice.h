#pragma once
// What the player is told when a save file cannot be written: a notice on the
// banner, "Could not save the game: " and the reason in a few words, and that
// the game keeps trying.

// `error` is the errno of the failed write (0 when unknown).
void show_save_failure(int error);

// The reason in the player's words: "the disk is full" and the like.
const char* save_failure_reason(int error);
