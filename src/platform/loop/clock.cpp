/*
 * Converts between calendar dates and seconds since 1970, and reads the system clock through the
 * same sums. Both directions pass through a whole day number, and time is added by turning a date
 * into seconds and back, which carries over month and year ends by itself. No time zone enters the
 * sums: local time is the local calendar reading counted as if it were UTC. `SystemClock` adds one
 * offset, fixed at construction, to local and UTC readings alike.
 */
#include "platform/loop/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

std::int64_t days_from_civil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are first moved down by 399 to round
  // downwards: year -1 gives -400 / 400 = -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Months count from March (0) to February (11), which puts the leap day at the end of the year,
  // where it shifts no other month.
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

namespace {
void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives (146096
  // - 100 + 4 - 1) / 365 = 399, so the year never spills over to 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}
}  // namespace

int DateTime::weekday() const {
  // The remainder is negative before 1970, and adding 11 (4 + 7) keeps the sum above 0: day -1
  // gives 10 % 7 = 3, a Wednesday.
  const std::int64_t days = days_from_civil(year, month, day);
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(((days % 7) + 11) % 7);
}

int DateTime::day_of_year() const {
  return static_cast<int>(days_from_civil(year, month, day) - days_from_civil(year, 1, 1)) + 1;
}

int DateTime::week_number() const {
  const int iso_weekday = weekday() == 0 ? 7 : weekday();  // Monday 1 .. Sunday 7
  // 2021-01-01, a Friday, gives (1 - 5 + 10) / 7 = 0 and so belongs to the last week of 2020.
  const int week = (day_of_year() - iso_weekday + 10) / 7;
  if (week < 1) return DateTime{year - 1, 12, 28}.week_number();  // Dec 28 is always in the last week
  if (week == 53) {
    // The year has 53 weeks only if it starts on a Thursday, or on a Wednesday in a leap year.
    const int jan1 = DateTime{year, 1, 1}.weekday();
    if (!(jan1 == 4 || (jan1 == 3 && leap(year)))) return 1;
  }
  return week;
}

double seconds_since_epoch(const DateTime& when) {
  return static_cast<double>(days_from_civil(when.year, when.month, when.day)) * 86400.0 + when.hour * 3600.0 +
         when.minute * 60.0 + when.second;
}

DateTime date_from_seconds(double seconds) {
  // Rounding down keeps `rest` from going negative before 1970: -1 second becomes day -1 with
  // 86399 seconds left, 1969-12-31 23:59:59.
  const double whole_days = std::floor(seconds / 86400.0);
  double rest = seconds - whole_days * 86400.0;
  DateTime result;
  civil_from_days(static_cast<std::int64_t>(whole_days), result.year, result.month, result.day);
  result.hour = static_cast<int>(rest / 3600.0);
  rest -= result.hour * 3600.0;
  result.minute = static_cast<int>(rest / 60.0);
  rest -= result.minute * 60.0;
  result.second = rest;
  return result;
}

DateTime date_add_seconds(const DateTime& when, double seconds) {
  return date_from_seconds(seconds_since_epoch(when) + seconds);
}
DateTime date_add_hours(const DateTime& when, double hours) { return date_add_seconds(when, hours * 3600.0); }
DateTime date_add_days(const DateTime& when, double days) { return date_add_seconds(when, days * 86400.0); }

std::optional<DateTime> parse_date_time(const std::string& text) {
  int year, month, day, hour, minute, second;
  char tail;
  // The final %c matches only if text follows the seconds, making the count 7, so exactly 6 also
  // rules out trailing characters.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
      6)
    return std::nullopt;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
      minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  return DateTime{year, month, day, hour, minute, static_cast<double>(second)};
}

std::string format_date_time(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", when.year, when.month, when.day, when.hour,
                when.minute, static_cast<int>(when.second));
  return text;
}

namespace {
double real_utc_seconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
double real_local_seconds() {
  const double utc = real_utc_seconds();
  const std::time_t now = static_cast<std::time_t>(utc);
  std::tm local{};
  localtime_r(&now, &local);
  const DateTime as_local{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          static_cast<double>(local.tm_sec)};
  // `tm_sec` holds whole seconds, so the fraction is put back from the UTC reading.
  return seconds_since_epoch(as_local) + (utc - std::floor(utc));
}
}  // namespace

SystemClock::SystemClock(std::optional<DateTime> start) {
  if (start) offset_seconds_ = seconds_since_epoch(*start) - real_local_seconds();
}
DateTime SystemClock::local_now() const { return date_from_seconds(real_local_seconds() + offset_seconds_); }
double SystemClock::utc_now() const { return real_utc_seconds() + offset_seconds_; }

}  // namespace platform
