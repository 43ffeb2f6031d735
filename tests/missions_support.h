#pragma once
// Shared base for the mission tests: first-launch state, fresh storage, a
// frame clock on a plain weekday, the racer table built and the mission
// subsystem's own values cleared.
#include <gtest/gtest.h>

#include <optional>

#include "catalogue/racers.h"
#include "missions/race_calendar.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "test_support.h"

namespace missions_test {

inline platform::DateTime date(int year, int month, int day, int hour = 10) { return {year, month, day, hour, 0, 0}; }

class fixture : public test_support::state_test {
 protected:
  fixture() {
    raceday = 0;
    race_participants = 0;
    init_racername();
    platform::rng().set_fixed_seed(std::nullopt);
    platform::rng().seed(7);
  }
  ~fixture() override {
    raceday = 0;
    race_participants = 0;
    platform::rng().set_fixed_seed(std::nullopt);
  }

  void set_today(const platform::DateTime& when) { clock.clock().set(when); }

  // Tuesday 8 March 2022: no race anywhere in the calendar.
  test_support::scoped_clock clock{date(2022, 3, 8)};
};

}  // namespace missions_test
