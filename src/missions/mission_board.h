#pragma once
// The mission board's deliveries: slots 0 to 4 of `global.mission_array`.
// The camp fills all five every time it opens, and again when the player pays
// to shuffle them, so a delivery that is not taken is simply gone.
#include <string>

// A village key open at the player's delivery licence: every village whose
// licence level is at most `level_player`, in candidate order, drawn with
// equal chances. A level below 1 counts as 1, so the draw always has a
// village to give.
std::string select_village();

// Fills board slot 0 to 4 with a new delivery; any other slot is left alone.
// Every column is written, so loot left by an earlier run goes with the old
// record. Pay and cargo reward are unrounded dollars.
void generate_mission(int slot);
