#include "core/number_text.h"

#include <charconv>
#include <cmath>

std::string number_text(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  // The largest double has 309 integer digits; this leaves room for the sign
  // and two decimals.
  char buffer[400];
  const bool whole = std::floor(value) == value;
  const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  if (text == "-0.00") return "0.00";
  return text;
}
