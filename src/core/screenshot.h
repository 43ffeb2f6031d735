#pragma once
// Screenshots on a key. The file lands in the working directory under a name
// made of the date and the second of the minute only, so a shot taken a
// minute (or an hour) later in the same second overwrites the earlier one.
#include <string>

#include "platform/loop/clock.h"

// "screenshot--2019-3-1427.png" for the 14th of March 2019 at second 27:
// no leading zeros, and the day and the second run together.
std::string screenshot_name(const platform::DateTime& when);

// Saves the current screen as a PNG under the name for the local time now.
void screenshot();
