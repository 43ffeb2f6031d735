#pragma once
// The feeding clock: whole seconds counted from 1970-01-01 00:00. The game
// passes the device's local date and time, so these are local wall-clock
// seconds; they are only ever compared with each other.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/loop/clock.h"

// Seconds from 1970-01-01 00:00 to the date-time, rounded to the nearest
// second, with no time-zone conversion. Without a date-time it takes the
// current time in UTC from the clock service (0 when there is none).
std::int64_t unix_timestamp(const std::optional<platform::DateTime>& when = std::nullopt);

// Time left from `global.time_current` to the target as "h:m:s", without
// leading zeros (7509 seconds give "2:5:9"); "0:0:0" once the target is
// reached or passed.
std::string unix_time_string(std::int64_t target);
