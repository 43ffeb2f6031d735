#pragma once
// Decimal numbers read and written alike on every build. Where the standard
// library has floating-point std::from_chars / std::to_chars they do the work;
// the web build's older library lacks them, and there the portable forms
// below stand in. Those give the same results (the tests hold them to the
// standard ones), so a save file or a money text reads the same in a browser
// as on the desktop.
#include <string>
#include <system_error>

namespace platform {

struct decimal_read {
  const char* end;  // past the number read; `first` when there was none
  std::errc error;  // invalid_argument: no number; result_out_of_range: too large or too small
};

// As std::from_chars(first, last, value, std::chars_format::general): an
// optional "-", digits with an optional point and exponent, or inf / nan; no
// blanks, no "+", no hex. `value` is left alone on an error.
decimal_read read_decimal(const char* first, const char* last, double& value);
// As std::to_chars(..., std::chars_format::fixed, decimals).
std::string fixed_decimal(double value, int decimals);

// The stand-ins, on every build.
decimal_read read_decimal_portable(const char* first, const char* last, double& value);
std::string fixed_decimal_portable(double value, int decimals);

}  // namespace platform
