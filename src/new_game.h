#pragma once
// A new player's camp. Without any money, player, team or sled-yard file the
// game would start with five empty harness places and nothing to buy them
// with, so start-up first writes a prepared camp: five average dogs, the
// Basic Sled, $500, a full food store and a team at full durability.

// At start-up: writes the prepared camp when none exists, and finishes a
// "Reset Player Data" that a kill interrupted, so the game opens either on
// the old camp or on a whole new one, never on a mix of both.
void prepare_game();

// True when none of item1.txt to item4.txt exists.
bool new_game_needed();
// Writes the prepared item1.txt to item4.txt. Needs the catalogues. The team
// is, lead first, the first five regular dogs whose speed, agility,
// durability and intelligence are all average.
void write_new_game();

inline constexpr int new_game_money = 500;
