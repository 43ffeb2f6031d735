#pragma once
// The race calendar: which days are race days, and the race of the day in
// board slot 5 with its field of rival mushers. Dates are the device's local
// calendar date (month 1 to 12, weekday 0 Sunday to 6 Saturday).
#include "platform/loop/clock.h"

// 1 when the camp built a race at this opening, else 0. Set by the board
// opening, read by the camp's home and race screens.
extern int raceday;
// Number of rivals in today's race, 0 to 24: the first `race_participants`
// entries of `global.race_participant_array` are their racer ids.
extern int race_participants;

// 1 on a race day, else 0: a Saturday; 25 December, 31 October, 1 May,
// 24 July or 14 February; a Monday from 7 to 14 October; or any day in
// developer mode. 4 and 15 January are race days only when they fall on a
// Saturday, and then they replace the weekly race.
int check_holiday(const platform::DateTime& today);
// The same for the clock's local date (1 January 1970 without a clock).
int check_holiday();

// Fills the race record into `slot` (the board's race slot, 5) from the
// calendar rules of the day, each rule that holds overwriting the record and
// drawing the field size; then draws the field with the generator seeded from
// the date (year + month + day), so every opening on one day meets the same
// rivals in the same order, and re-seeds the generator from the clock. On a
// day no rule holds, the slot is cleared and the field is empty.
void generate_race(int slot, const platform::DateTime& today);
// The same for the clock's local date.
void generate_race(int slot);
