/*
 * Picks the decimals by comparing the value with its floor; -0.004, rounded to "-0.00", loses its
 * sign.
 */
#include "core/number_text.h"

#include <cmath>

#include "platform/files/decimal.h"

std::string number_text(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  const bool whole = std::floor(value) == value;
  std::string text = platform::fixed_decimal(value, whole ? 0 : 2);
  if (text == "-0.00") return "0.00";
  return text;
}
