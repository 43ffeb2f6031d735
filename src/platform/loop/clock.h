#pragma once
// Calendar and clock. Game rules read wall-clock time only through `Clock`;
// frame timing never comes from here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  double second = 0;  // may carry a fraction

  int weekday() const;      // 0 Sunday to 6 Saturday
  int week_number() const;  // ISO 8601 week of the year, 1 to 53
  int day_of_year() const;  // 1 to 366
  bool operator==(const DateTime&) const = default;
};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t days_from_civil(int year, int month, int day);

// Seconds from 1970-01-01 00:00 to the date-time, read as if it were UTC
// (no time-zone conversion). The inverse is `date_from_seconds`.
double seconds_since_epoch(const DateTime& when);
DateTime date_from_seconds(double seconds);

DateTime date_add_seconds(const DateTime& when, double seconds);
DateTime date_add_hours(const DateTime& when, double hours);
DateTime date_add_days(const DateTime& when, double days);

// Parses YYYY-MM-DDTHH:MM:SS; nothing on a malformed or impossible date.
std::optional<DateTime> parse_date_time(const std::string& text);
std::string format_date_time(const DateTime& when);  // YYYY-MM-DDTHH:MM:SS

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime local_now() const = 0;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual double utc_now() const = 0;
  // Called once at the end of every frame.
  virtual void frame_done() {}
};

// The device clock. With a start time it reads as that local time at the
// moment of construction and runs on from there in real time.
class SystemClock final : public Clock {
 public:
  explicit SystemClock(std::optional<DateTime> start = std::nullopt);
  DateTime local_now() const override;
  double utc_now() const override;

 private:
  double offset_seconds_ = 0;  // added to the real local and UTC time
};

// A clock that advances exactly 1/60 s per frame, for headless runs and tests.
// Local time and UTC are the same here: the zone is fixed at UTC.
class FrameClock final : public Clock {
 public:
  explicit FrameClock(DateTime start) : start_seconds_(seconds_since_epoch(start)) {}
  DateTime local_now() const override { return date_from_seconds(start_seconds_ + frames_ / 60.0); }
  double utc_now() const override { return start_seconds_ + frames_ / 60.0; }
  void frame_done() override { ++frames_; }
  void set(DateTime when) { start_seconds_ = seconds_since_epoch(when); frames_ = 0; }

 private:
  double start_seconds_;
  std::int64_t frames_ = 0;
};

}  // namespace platform
