#pragma once
// The rival mushers of the races. The table is rebuilt, every taken flag
// cleared, each time the camp opens; drawing a racer marks it taken, so a
// race's field never holds the same musher twice.
#include <string>
#include <vector>

struct racer_record {
  std::string racer_name;  // first name and surname
  int racer_taken = 0;     // 1 once drawn for the current race
  int racer_rating1 = 5;   // two ratings kept with every racer; no rule reads them
  int racer_rating2 = 5;
};

inline constexpr int racer_count = 24;

// Indexed by racer id, 0 to `racer_max`; empty until `init_racername` runs.
extern std::vector<racer_record> racer_array;
// Highest racer id (23) once `init_racername` has run.
extern int racer_max;

// Builds `racer_array` with every taken flag clear and sets `racer_max`.
void init_racername();
// Draws a racer id from 0 to `racer_max` with equal chances, drawing again
// while the one drawn is taken, then marks it taken and returns it.
// The race generator never asks for more than 24; if every racer is already
// taken, it returns one drawn id, a repeat, rather than drawing forever.
// Builds the table first if it was never built.
int select_racername();
