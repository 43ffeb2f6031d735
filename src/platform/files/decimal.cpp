#include "platform/files/decimal.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool starts_with_word(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  return true;
}

// The length of what from_chars would read at `p` (after the sign): 0 for nothing.
std::size_t number_length(const char* p, const char* last) {
  if (starts_with_word(p, last, "infinity")) return 8;
  if (starts_with_word(p, last, "inf")) return 3;
  if (starts_with_word(p, last, "nan")) {
    const char* q = p + 3;
    if (q != last && *q == '(') {
      const char* r = q + 1;
      while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
      if (r != last && *r == ')') return static_cast<std::size_t>(r + 1 - p);
    }
    return 3;
  }
  const char* q = p;
  std::size_t digits = 0;
  while (q != last && is_digit(*q)) ++q, ++digits;
  if (q != last && *q == '.') {
    ++q;
    while (q != last && is_digit(*q)) ++q, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (q != last && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && is_digit(*e)) {
      while (e != last && is_digit(*e)) ++e;
      q = e;
    }
  }
  return static_cast<std::size_t>(q - p);
}

}  // namespace

decimal_read read_decimal_portable(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const std::size_t length = number_length(p, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  const char* end = p + length;
  // strtod reads a terminated copy, so nothing past the number is looked at.
  const std::string text(first, end);
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  // strtod flags a tiny but representable result as well; only a result that
  // became zero or infinite from a finite number is out of range.
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
}

std::string fixed_decimal_portable(double value, int decimals) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

#if defined(__cpp_lib_to_chars)

decimal_read read_decimal(const char* first, const char* last, double& value) {
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  return {result.ptr, result.ec};
}

std::string fixed_decimal(double value, int decimals) {
  // The largest double has 309 integer digits; this leaves room for the sign,
  // the point and a few decimals.
  char buffer[400];
  if (decimals < 0 || decimals > 60) return fixed_decimal_portable(value, decimals);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

#else

decimal_read read_decimal(const char* first, const char* last, double& value) {
  return read_decimal_portable(first, last, value);
}

std::string fixed_decimal(double value, int decimals) { return fixed_decimal_portable(value, decimals); }

#endif

}  // namespace platform
