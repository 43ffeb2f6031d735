#pragma once
// What the camp does on every opening before its screens are set: the
// player record and sled storage read back from their files, the racer table
// rebuilt, nothing chosen, five new deliveries and, on a race day, the race.

// In order: `io_import_player`, `init_racername`, `io_import_sleds`,
// `mission_selected` -1, `raceday` 0 and board slots 0 to 4 generated; then,
// on a race day with `raced_player` 0, the race into slot 5 and `raceday` 1.
// A race day whose race was already entered offers none; a day that is not a
// race day sets `raced_player` back to 0 in memory (the player file gets it
// with its next save). Without a race, slot 5 is cleared and the field is
// empty, so nothing stale is left to offer.
void camp_open_board();
