#pragma once
// The mission subsystem's own values for the state dump. The board, the
// rivals' ids and the podium are part of the game state and dumped with it.
#include <nlohmann/json.hpp>

// Adds "raceday" and "race_participants" to the dump.
void dump_missions(nlohmann::json& dump);
