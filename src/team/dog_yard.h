#pragma once
// The dog yard: the spare dogs beyond the five team slots, held in
// `global.dogyard_array` with `global.dogyard_size`. An entry with dog id 0 is
// an empty place left by a sale or a gift; it still counts in the size until
// the next save closes the yard up.

// Puts the dog into the first empty place below the size, or else at the end
// (the size grows by 1). Never refuses and never checks for duplicates:
// callers that must not add a dog twice ask `dogyard_dog_crossreference`
// first. Does not save; the caller writes the yard's file. Returns 1.
int dogyard_dog_add(int dog_id);

// The entries that really are in the yard: `dogyard_size`, but never more
// than the list holds. Lists and exchanges go by this count.
int dogyard_entry_count();

// 1 when the player does not own the dog (it is in no yard entry below the
// size and in none of the five team slots), else 0.
int dogyard_dog_crossreference(int dog_id);
