/*
 * Defines the one shared state and resets it by whole-struct assignment.
 */
#include "core/game_state.h"

game_state global;

void reset_game_state() { global = game_state{}; }
