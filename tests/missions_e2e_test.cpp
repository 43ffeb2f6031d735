// The camp's opening builds the board and the day's race, seen from outside.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "headless_run.h"

namespace {

using test_support::HeadlessRun;

TEST_F(HeadlessRun, CampOpeningBuildsTheBoardAndTheDaysRace) {
  const struct {
    const char* clock;
    int raceday;
    const char* race_type;
  } days[] = {
      {"2026-12-22T10:00:00", 0, ""},      // a Tuesday: five deliveries, no race
      {"2027-01-16T10:00:00", 1, "race"},  // a Saturday: the weekly race
  };
  for (const auto& day : days) {
    ASSERT_EQ(kivra(std::string("--room camp --frames 3 --data-dir data --state-out camp.json --clock ") + day.clock), 0)
        << read("stderr.txt");
    const auto state = nlohmann::json::parse(read("camp.json"));
    EXPECT_EQ(state["room"], "camp");
    EXPECT_EQ(state["raceday"], day.raceday) << day.clock;
    for (int slot = 0; slot < 5; ++slot) {
      EXPECT_EQ(state["mission_array"][slot]["mission_type"], "delivery") << day.clock;
      EXPECT_GT(state["mission_array"][slot]["mission_reward"], 0) << day.clock;
    }
    EXPECT_EQ(state["mission_array"][5]["mission_type"], day.race_type) << day.clock;
  }
}

}  // namespace
