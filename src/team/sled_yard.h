#pragma once
// The sled yard: the spare sleds beside the equipped one, held in
// `global.sledyard_array` with `global.sledyard_size`. Sled id 0 is an empty
// place left by a sale; it still counts in the size until the next save.

// Puts the sled into the first empty place below the size, or else at the end
// (the size grows by 1). Never refuses and never checks for duplicates. Does
// not save; the caller writes the yard's file. Returns 1.
int sledyard_sled_add(int sled_id);
