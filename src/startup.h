#pragma once
// The start-up sequence, run by the first room's start-up object at every
// launch and again at every restart of the whole game.

// Fills the game state from the catalogues and the save files, in an order
// that matters: the team must be loaded before the dog stock is drawn, since
// the stock leaves out dogs the player owns.
void baseline();
