// A delivery's pay and what the trail did to the team and the food store
// are saved as one group: a kill at any call of the hand-over to the report
// leaves the run unpaid with the old record, or paid with the new one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/game_state.h"
#include "core/save_files.h"
#include "kill_sweep.h"
#include "run/carriers.h"
#include "test_support.h"

namespace {

class RunReportSave : public test_support::state_test {};

TEST_F(RunReportSave, AKillAtAnyCallOfTheHandOverPaysTheRunWithItsFoodOrNotAtAll) {
  const auto files_now = [this] {
    platform::Storage next(files.directory());
    next.recover();
    std::map<std::string, std::string> found;
    for (const char* name : {"item1.txt", "item2.txt"}) found[name] = next.read(name).value_or("<missing>");
    return found;
  };
  const auto hand_over = [] {
    test_support::import_every_save_file();
    global.mission_selected = 0;
    // $250 of pay and 12 food picked up on the trail.
    xfer_report(250, 0, 12);
  };
  const auto old_game = [this] {
    files.put("item1.txt", "4470");
    files.put("item2.txt", "5\n10\n20\n80\n0\n0\n0\n4\n0\n1\n0\n0\n0\n");
  };
  old_game();
  const auto before = files_now();
  hand_over();
  const auto after = files_now();
  ASSERT_NE(before.at("item1.txt"), after.at("item1.txt"));
  ASSERT_NE(before.at("item2.txt"), after.at("item2.txt"));

  int kills = 0;
  for (long kill_at = 1;; ++kill_at) {
    old_game();
    for (const char* leftover : {"item1.txt.good", "item2.txt.good"}) files.storage().remove(leftover);
    if (!test_support::killed_at(kill_at, hand_over)) break;
    ++kills;
    const auto found = files_now();
    EXPECT_TRUE(found == before || found == after)
        << "killed before call " << kill_at << ": money " << found.at("item1.txt") << ", record "
        << found.at("item2.txt");
  }
  EXPECT_GE(kills, 10);
}

}  // namespace
