/*
 * Reads a save file's lines in order, as numbers or text, and remembers whether one looked
 * damaged. The free line functions read leniently, with 0 for what they cannot use. checked takes
 * the next line through next_text and tests it strictly, so a bad line still gives a value but
 * sets damaged_.
 */
#include "core/save_lines.h"

#include <cmath>
#include <limits>

#include "platform/files/decimal.h"

namespace {

// A double holds each whole number up to here exactly.
constexpr double seconds_limit = 9007199254740992.0;  // 2^53

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

double line_number(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && is_blank(line[start])) ++start;
  // from_chars takes a leading "-" but not a "+".
  if (start + 1 < line.size() && line[start] == '+' && line[start + 1] != '-') ++start;
  double value = 0;
  const char* first = line.data() + start;
  const auto result = platform::read_decimal(first, line.data() + line.size(), value);
  // result.end is not looked at, so "12abc" gives 12 here and fails only in line_is_number.
  if (result.error != std::errc{} || !std::isfinite(value)) return 0;
  return value;
}

int line_whole(std::string_view line) {
  const double value = std::round(line_number(line));
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(value);
}

std::int64_t line_seconds(std::string_view line) {
  const double value = std::round(line_number(line));
  if (std::fabs(value) > seconds_limit) return 0;
  return static_cast<std::int64_t>(value);
}

std::string_view save_lines::next_text() {
  if (at_end()) return {};
  return lines_[next_++];
}

bool line_is_number(std::string_view line, bool whole) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return false;
  double value = 0;
  const auto result = platform::read_decimal(line.data(), line.data() + line.size(), value);
  if (result.error != std::errc{} || result.end != line.data() + line.size() || !std::isfinite(value)) return false;
  return !whole || value == std::round(value);
}

std::string_view save_lines::checked(bool whole) {
  if (at_end()) {
    // Running out is damage only if there were lines; with none, values read as 0, unmarked.
    if (!lines_.empty()) damaged_ = true;
    return {};
  }
  const std::string_view line = next_text();
  if (!line_is_number(line, whole)) damaged_ = true;
  return line;
}

int save_lines::next_whole() {
  const std::string_view line = checked(true);
  // The range is tested here as well because line_whole turns 3000000000 into a plain 0, which
  // looks valid.
  const double value = std::round(line_number(line));
  // Past what an int holds: no value the game writes.
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) damaged_ = true;
  return line_whole(line);
}
