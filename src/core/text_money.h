#pragma once
// Money as the screens show it: a whole number with its digits grouped from
// the right ("1,234,567"). Callers put "$" in front.
#include <string>
#include <string_view>

// The value rounded to a whole number (halves away from zero), with
// `separator` between groups of `group_size` digits; a minus sign stays in
// front of the first digit. A group size below 1 groups nothing; a value that
// is not a number gives "0".
std::string text_money(double value, std::string_view separator = ",", int group_size = 3);
