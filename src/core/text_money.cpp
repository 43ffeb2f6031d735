#include "core/text_money.h"

#include <cmath>
#include <cstdint>
#include <string>

std::string text_money(double value, std::string_view separator, int group_size) {
  if (std::isnan(value)) return "0";
  // Beyond what a long long holds there is no money to show anyway.
  const double limit = 9.2e18;
  const double rounded = std::round(std::fmax(-limit, std::fmin(limit, value)));
  const long long whole = static_cast<long long>(rounded);
  const bool negative = whole < 0;
  // The magnitude as unsigned, so the most negative value needs no special case.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
  const std::string digits = std::to_string(magnitude);

  std::string text;
  int counted = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    text.insert(text.begin(), digits[i]);
    ++counted;
    if (group_size > 0 && counted % group_size == 0 && i > 0) text.insert(0, separator);
  }
  if (negative) text.insert(text.begin(), '-');
  return text;
}
