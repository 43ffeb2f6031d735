#pragma once
// The plain number form in which numbers are joined into texts and written
// to the save files: two decimals when the value has a fractional part
// (211.2 gives "211.20"), none when it is whole (16 gives "16").
#include <string>

// A value that is not finite gives "0", and a value that rounds to zero at two
// decimals never shows a minus sign.
std::string number_text(double value);
