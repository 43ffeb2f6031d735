#pragma once
#include <string>
// The team status block and the sled repair line, shared by the home screen
// of the menu camp, the dog yard and the sled yard.
#include "platform/draw/geometry.h"

class draw_camp;

// The durability bar's colour on the home screen, and in the two yards.
inline constexpr platform::Color durability_grey = platform::Color::hex(0x808080);
inline constexpr platform::Color durability_red = platform::Color::hex(0xFF0000);

// Four lines 60 px apart from `y` (speed, agility, intelligence,
// durability), each over a full-width 8 px bar filled value / maximum.
// Returns the y below the block.
double draw_team_status(double y, platform::Color durability_colour);

// "Repair Sled ($" price " to repair 1 pt )": the line's text and its name.
std::string repair_line_text(int repair_cost);

// "Repair Sled ($…" with its row at `y`, shown only while durability is
// below its maximum. At a quarter of the maximum or less it blinks (white
// 60 frames, yellow 61, with bursts of sparks along the row at each turn).
// A tap repairs one point for `repair_cost`, with no money check. Returns
// true when the line was shown.
bool draw_repair_line(draw_camp& camp, double y);

// A quarter of the maximum or less: the repair line blinks.
bool durability_low();
