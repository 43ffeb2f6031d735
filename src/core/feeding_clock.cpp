#include "core/feeding_clock.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/services.h"

namespace {

// Beyond 2^53 seconds a double no longer holds whole seconds; no calendar the
// game meets comes anywhere near it.
constexpr double seconds_limit = 9007199254740992.0;

std::int64_t whole_seconds(double seconds) {
  if (!std::isfinite(seconds) || std::fabs(seconds) > seconds_limit) return 0;
  return static_cast<std::int64_t>(std::llround(seconds));
}

}  // namespace

std::int64_t unix_timestamp(const std::optional<platform::DateTime>& when) {
  if (when) return whole_seconds(platform::seconds_since_epoch(*when));
  const platform::Clock* clock = platform::services().clock;
  return clock ? whole_seconds(clock->utc_now()) : 0;
}

std::string unix_time_string(std::int64_t target) {
  if (target <= global.time_current) return "0:0:0";
  // Unsigned, so the difference of any two times is exact.
  const std::uint64_t left = static_cast<std::uint64_t>(target) - static_cast<std::uint64_t>(global.time_current);
  return std::to_string(left / 3600) + ":" + std::to_string(left % 3600 / 60) + ":" + std::to_string(left % 60);
}

bool saved_time_reached(std::int64_t target, std::int64_t now, std::int64_t wait) {
  // Compared in unsigned steps, so no pair of clamped times can overflow.
  if (now > target) return true;
  return static_cast<std::uint64_t>(target) - static_cast<std::uint64_t>(now) > static_cast<std::uint64_t>(wait);
}

std::int64_t saved_time_target(std::int64_t target, std::int64_t now, std::int64_t wait) {
  return now <= target && saved_time_reached(target, now, wait) ? now : target;
}
