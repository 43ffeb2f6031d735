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

// A time the game saved to wait for (the next feeding and the like), read
// against the clock: reached once `now` is later than `target`, and also when
// `target` lies more than `wait` seconds ahead of now. No wait of the game is
// longer than `wait`, so such a time was set while the clock ran ahead and
// the clock has since been put back: it counts as due now rather than
// locking the player out for the length of the jump. A clock put forward
// simply reaches the time sooner.
bool saved_time_reached(std::int64_t target, std::int64_t now, std::int64_t wait);
// What is left to wait for under the same rule: `target`, or `now` when the
// clock went back past the wait.
std::int64_t saved_time_target(std::int64_t target, std::int64_t now, std::int64_t wait);
