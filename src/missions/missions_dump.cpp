/*
 * Copies the race-day flag and rival count into the dump.
 */
#include "missions/missions_dump.h"

#include "missions/race_calendar.h"

void dump_missions(nlohmann::json& dump) {
  dump["raceday"] = raceday;
  dump["race_participants"] = race_participants;
}
