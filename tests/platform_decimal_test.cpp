// The portable number reading and writing that the web build stands on must
// give exactly what the standard library gives on the desktop: the same
// texts for money and the same values from save files.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/number_text.h"
#include "platform/files/decimal.h"

namespace {

// Each text goes through both std::from_chars and the portable reader, which must agree on the
// error, on how many characters were taken and on the value.
TEST(PlatformDecimal, ReadsWhatFromCharsReads) {
  // Among these, "1e" must read as 1 and stop before the e, "0x10" as 0 stopping at the x, while
  // "+1" and " 1" are refused outright. 9007199254740993 is 2^53 + 1, halfway between two doubles,
  // and rounds to the even one, 9007199254740992.
  const char* cases[] = {"0", "-0", "42", "-17.25", "3.14159xyz", "1e5", "1E-3", "2.5e+3", "1e", "1e+", "1.",
                         ".5", "-.5", ".", "-", "", "+1", " 1", "0x10", "1_000", "inf", "-Infinity", "infin",
                         "nan", "nan(abc)", "nan(", "1e400", "-1e400", "1e-400", "4e-320",
                         "2.2250738585072011e-308", "123456789012345678901234567890", "9007199254740993",
                         "0.1000000000000000055511151231257827", "1e-5000", "00012", "5e0000000000000000001"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const char* last = text + std::strlen(text);
    // Both start at 42 because std::from_chars leaves its output alone on failure; a portable
    // reader that wrote zero for "" or "1e400" would then differ.
    double expected = 42, got = 42;
    const auto want = std::from_chars(text, last, expected, std::chars_format::general);
    const auto have = platform::read_decimal_portable(text, last, got);
    EXPECT_EQ(have.error, want.ec);
    EXPECT_EQ(have.end - text, want.ptr - text);
    // NaN compares unequal even to itself, so it needs a check of its own.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, expected);
      // -0.0 == 0.0 holds, so the sign of "-0" has to be compared separately.
      EXPECT_EQ(std::signbit(got), std::signbit(expected)) << got << " vs " << expected;
    }
  }
}

TEST(PlatformDecimal, ReadsNothingPastTheEnd) {
  // The number ends where the given range ends, not where the text does.
  const char text[] = "12345";
  double value = 0;
  const auto read = platform::read_decimal_portable(text, text + 3, value);
  EXPECT_EQ(value, 123);
  EXPECT_EQ(read.end, text + 3);
}

TEST(PlatformDecimal, WritesWhatToCharsWrites) {
  // Ties and near ties matter here: 0.125 is exact and goes to the even "0.12", while 2.675 is
  // stored slightly below its text and gives "2.67".
  const double cases[] = {0, -0.0, 1, -1, 0.5, 0.125, 2.675, 1.005, 0.015, -0.004, -0.005, 1e22, 1.7976931348623157e308,
                          -123456.789, 5e-324, 999.995, 4.35, 0.1 + 0.2};
  // The largest double takes 309 digits, and with a point and two decimals 312 characters, so 400
  // is enough.
  char buffer[400];
  for (const double value : cases)
    for (const int decimals : {0, 2}) {
      SCOPED_TRACE(std::to_string(value) + " / " + std::to_string(decimals));
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
      EXPECT_EQ(platform::fixed_decimal_portable(value, decimals), std::string(buffer, end));
    }
}

TEST(PlatformDecimal, AgreesOnManyRandomNumbers) {
  // Money-sized amounts and whole doubles of every size, there and back.
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> money(-100000, 100000);
  std::uniform_int_distribution<std::uint64_t> bits;
  char buffer[400];
  for (int i = 0; i < 20000; ++i) {
    double value = i % 2 ? money(random) : 0;
    // Even rounds take 64 random bits as a double, which reaches every exponent; infinities and
    // NaNs are skipped.
    if (i % 2 == 0) {
      const std::uint64_t b = bits(random);
      std::memcpy(&value, &b, sizeof value);
      if (!std::isfinite(value)) continue;
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    const std::string text(buffer, end);
    ASSERT_EQ(platform::fixed_decimal_portable(value, 2), text) << value;
    // Without a format, std::to_chars writes the shortest text that reads back to the same double,
    // so exact equality is required below. It overwrites the buffer, which is why the fixed text
    // was copied out first.
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double back = 0;
    ASSERT_EQ(platform::read_decimal_portable(buffer, shortest, back).error, std::errc{});
    ASSERT_EQ(back, value) << std::string(buffer, shortest);
  }
}

TEST(PlatformDecimal, NumberTextKeepsItsTexts) {
  EXPECT_EQ(number_text(500), "500");
  EXPECT_EQ(number_text(83.40406190130017), "83.40");
  // The minus goes when the rounded text is zero, unlike fixed_decimal_portable, which must match
  // std::to_chars and keep it.
  EXPECT_EQ(number_text(-0.001), "0.00");
  EXPECT_EQ(number_text(-2.5), "-2.50");
  EXPECT_EQ(number_text(NAN), "0");
}

}  // namespace
