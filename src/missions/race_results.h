#pragma once
// The placings of a finished race. The podium goes into
// `global.placing_array` (places 1 to 3), where it stays until the next race
// is resolved.

// Resolves the race from the run's obstacle hits: skill is the team's
// maximum durability D (`durability_player_max`) less the hits; at least
// 0.6 x D wins, at least 0.3 x D is second, anything less third. Two rivals
// are drawn from today's field independently, so one rival may stand on the
// podium twice. The player's place reads "You". Counts the race in
// `race_placed`, writes the player file, and returns the player's place,
// 1 to 3.
int resolve_race(int mistakes);
