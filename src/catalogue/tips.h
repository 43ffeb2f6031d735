#pragma once
// The tips of the main menu, one shown per visit after "Tip: ".
#include <string>

#include "platform/loop/clock.h"

inline constexpr int tip_count = 17;

// Tip `tip_id` (0 to 16; an id outside is clamped into that range). On a
// Friday the trader's notice and on a Saturday the weekly race's notice
// replace whatever tip was picked.
std::string get_dailytip(int tip_id, const platform::DateTime& today);
// The same for the device's local date; without a clock, the plain tip.
std::string get_dailytip(int tip_id);
