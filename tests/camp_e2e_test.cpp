// A day at the camp through the real binary, from its home screen. On a
// Tuesday the dogs are fed, the sled repaired, and a delivery is chosen,
// started with a hold on "Play >", run to its report and brought home. On a
// Saturday a delivery crashes and is evacuated, the weekly race turns a
// broken sled away, and after a repair the race is entered and scratched.
// After each step the save files must hold what the camp's rules write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "camp_day.h"
#include "test_support.h"

namespace {

using nlohmann::json;
using camp_day_support::CampDay;
using camp_day_support::control_box;
using camp_day_support::has_control;
using camp_day_support::shortest_safe_delivery;
using camp_day_support::delivery_name;

// Food a feeding adds to a store of 65: ceil(65 × 0.6).
constexpr int feeding_65 = 39;

std::set<std::string> reminder_fire_times(const json& state) {
  std::set<std::string> times;
  for (const json& reminder : state["notifications"]) {
    EXPECT_EQ(reminder["tag"], "dog_feed");
    EXPECT_EQ(reminder["title"], "Dog Check-in");
    EXPECT_EQ(reminder["text"], "Don't forget to check on your dogs! They might be hungry!");
    times.insert(reminder["fire"].get<std::string>());
  }
  return times;
}

bool same_board(const json& before, const json& after) {
  for (int slot = 0; slot < 5; ++slot)
    if (before[slot]["mission_reward"] != after[slot]["mission_reward"]) return false;
  return true;
}

TEST_F(CampDay, ATuesdayFeedRepairDeliverToTheReportAndHome) {
  // Back from a hard week: the sled at 1 of 4, 20 food of 65, the dogs long
  // due, $1000, and the mark of last Saturday's race still in the file. The
  // seed's board has a short day delivery, 10 km of it.
  prepare({{1, "1"}, {3, "20"}, {5, "0"}, {6, "0"}, {7, "1"}}, "1000");
  begin_visit("2026-12-22T10:00:00", 11);

  json home = probe();
  ASSERT_EQ(home["room"], "camp");
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
  const double now = home["time_current"];
  EXPECT_EQ(home["draw_camp"]["raceday"], 0);
  EXPECT_FALSE(has_control(home, "draw_camp", "Race Menu >"));
  EXPECT_TRUE(has_control(home, "draw_camp", "No Race today."));
  // No race today clears the mark, and the file learns it at once.
  EXPECT_EQ(home["raced_player"], 0);
  EXPECT_EQ(saved_raced(), 0);
  // 1 of 4 is a quarter: the repair line blinks.
  EXPECT_LT(home["draw_camp"]["lowlife"].get<int>(), 0);
  // The feeding prompt is on the first screen, not below it.
  EXPECT_LE(control_box(home, "draw_camp", "Tap here to Feed Dogs!").bottom, 1366);

  // Feed: 20 + 39, the clock three hours on, two reminders.
  json fed = tap(home, "draw_camp", "Tap here to Feed Dogs!");
  EXPECT_EQ(fed["food_player"], 20 + feeding_65);
  EXPECT_FALSE(has_control(fed, "draw_camp", "Tap here to Feed Dogs!")) << "three hours to wait";
  EXPECT_FALSE(has_control(fed, "draw_camp", "Refill All Food")) << "59 is not below 30";
  EXPECT_EQ(saved_food(), 20 + feeding_65);
  EXPECT_NEAR(saved_lastfeed(), now, 1);
  EXPECT_EQ(saved_nextfeed(), saved_lastfeed() + 10800);
  EXPECT_EQ(reminder_fire_times(fed), (std::set<std::string>{"2026-12-22T14:00:00", "2026-12-23T10:00:00"}));

  // Two repairs at the visit's price.
  const int repair_cost = fed["draw_camp"]["repair_cost"];
  EXPECT_GE(repair_cost, 200);
  EXPECT_LE(repair_cost, 350);
  json repaired = tap(fed, "draw_camp", "Repair Sled");
  repaired = tap(repaired, "draw_camp", "Repair Sled");
  EXPECT_EQ(repaired["durability_player"], 3);
  EXPECT_EQ(saved_durability(), 3);
  EXPECT_EQ(saved_money(), 1000 - 2 * repair_cost);

  // Choose the delivery and hold "Play >".
  json deliveries = tap(repaired, "draw_camp", "Start Delivery >");
  ASSERT_EQ(deliveries["draw_camp"]["menu_state"], "deliv");
  const json board = deliveries["mission_array"];
  const int slot = shortest_safe_delivery(board);
  ASSERT_GE(slot, 0) << "no delivery without ice holes on this board; pick another --seed";
  const std::string block = delivery_name(board, slot);
  json chosen = tap(reach(deliveries, "draw_camp", block), "draw_camp", block);
  ASSERT_EQ(chosen["mission_selected"], slot);
  chosen = reach(chosen, "draw_camp", "Play >");
  const json departed = hold(chosen, "draw_camp", "Play >", 50);
  ASSERT_EQ(departed["room"], "gameplay");
  EXPECT_EQ(departed["injector_mission"]["mission_title"], board[slot]["mission_title"]);
  EXPECT_EQ(departed["injector_mission"]["race"], 0);
  const int food_at_departure = 20 + feeding_65 - board[slot]["mission_food"].get<int>();
  EXPECT_EQ(saved_food(), food_at_departure) << "the trip's food, taken at the start";
  EXPECT_EQ(saved_money(), 1000 - 2 * repair_cost) << "a delivery costs no money";
  EXPECT_EQ(saved_durability(), 3);

  // The run, to the report.
  json report = run_until_the_room_changes(true, board[slot]["mission_distance"].get<double>());
  ASSERT_EQ(report["room"], "report");
  if (has_control(report, "draw_report", "Accept")) report = tap(report, "draw_report", "Accept");
  const json carrier = report["injector_report"];
  EXPECT_EQ(carrier["name"], board[slot]["mission_title"]);
  const double money_at_report = report["money_player"];
  EXPECT_NEAR(saved_money(), money_at_report, 0.006);
  EXPECT_GE(money_at_report + 1e-9, 1000 - 2 * repair_cost + carrier["final_reward"].get<double>())
      << "the pay, and whatever cash the trail gave";
  EXPECT_EQ(saved_food(), food_at_departure + carrier["food"].get<int>());

  // Home again: a fresh board and prices, nothing paid or saved by the way.
  report = reach(report, "draw_report", "Return Home >");
  const json back = hold(report, "draw_report", "Return Home >", 60);
  ASSERT_EQ(back["room"], "camp");
  EXPECT_EQ(back["draw_camp"]["menu_state"], "main");
  EXPECT_EQ(back["mission_selected"], -1);
  EXPECT_FALSE(same_board(board, back["mission_array"])) << "five new deliveries";
  EXPECT_GE(back["draw_camp"]["foodsellcost"].get<double>(), 65);
  EXPECT_LE(back["draw_camp"]["foodsellcost"].get<double>(), 85);
  EXPECT_NEAR(saved_money(), money_at_report, 0.006);
  EXPECT_EQ(saved_food(), food_at_departure + carrier["food"].get<int>());
  EXPECT_EQ(saved_raced(), 0);
  EXPECT_EQ(reminder_fire_times(back).size(), 2u) << "the feeding's reminders still pending";
}

TEST_F(CampDay, ASaturdayCrashAndEvacuationThenTheWeeklyRaceRefusedEnteredAndScratched) {
  // The sled at 2 of 4, 40 food, the dogs due, $2000.
  prepare({{1, "2"}, {3, "40"}, {5, "0"}, {6, "0"}, {7, "0"}}, "2000");

  // Morning: feed, repair, a delivery that crashes, the evacuation home.
  begin_visit("2026-12-26T10:00:00");
  json home = probe();
  ASSERT_EQ(home["room"], "camp");
  EXPECT_EQ(home["draw_camp"]["raceday"], 1);
  EXPECT_TRUE(has_control(home, "draw_camp", "Race Menu >"));
  EXPECT_FALSE(has_control(home, "draw_camp", "No Race today."));
  EXPECT_EQ(home["mission_array"][5]["mission_title"], "Weekly Race");

  json fed = tap(home, "draw_camp", "Tap here to Feed Dogs!");
  EXPECT_EQ(fed["food_player"], 65) << "40 + 39 stops at the store's 65";
  EXPECT_EQ(saved_food(), 65);
  const int morning_repair = fed["draw_camp"]["repair_cost"];
  const json repaired = tap(fed, "draw_camp", "Repair Sled");
  EXPECT_EQ(saved_durability(), 3);
  EXPECT_EQ(saved_money(), 2000 - morning_repair);

  json deliveries = tap(repaired, "draw_camp", "Start Delivery >");
  const json board = deliveries["mission_array"];
  json chosen = tap(deliveries, "draw_camp", delivery_name(board, 0));
  ASSERT_EQ(chosen["mission_selected"], 0);
  const json departed = hold(reach(chosen, "draw_camp", "Play >"), "draw_camp", "Play >", 50);
  ASSERT_EQ(departed["room"], "gameplay");
  const int food_left = 65 - board[0]["mission_food"].get<int>();
  EXPECT_EQ(saved_food(), food_left);

  // An unsteered sled breaks sooner or later.
  const json crashed = run_until_the_room_changes(false, board[0]["mission_distance"].get<double>());
  ASSERT_EQ(crashed["room"], "dead");
  EXPECT_EQ(crashed["draw_dead"]["death"], "broken");
  EXPECT_FALSE(has_control(crashed, "draw_dead", "Use Repair Kit")) << "no kits";
  const json evacuated = hold(crashed, "draw_dead", "Evac to Camp", 60);
  ASSERT_EQ(evacuated["room"], "camp");
  EXPECT_EQ(evacuated["mission_selected"], -1);
  EXPECT_EQ(evacuated["draw_camp"]["raceday"], 1) << "the race is still open";
  EXPECT_FALSE(same_board(board, evacuated["mission_array"]));
  const double money_after_evacuation = 2000 - morning_repair - 400;
  EXPECT_EQ(saved_money(), money_after_evacuation);
  EXPECT_EQ(saved_durability(), 0);
  EXPECT_EQ(saved_food(), food_left);
  end_visit();

  // Half an hour later: the broken sled may not race; one repair point may.
  begin_visit("2026-12-26T10:30:00");
  home = probe();
  EXPECT_EQ(home["durability_player"], 0);
  EXPECT_FALSE(has_control(home, "draw_camp", "Tap here to Feed Dogs!")) << "fed this morning";
  json race = tap(reach(home, "draw_camp", "Race Menu >"), "draw_camp", "Race Menu >");
  ASSERT_EQ(race["draw_camp"]["menu_state"], "race");
  EXPECT_FALSE(has_control(race, "draw_camp", "RACE")) << "Fix your sled before trying to race!";
  const json weekly = race["mission_array"][5];
  const int rivals = race["draw_camp"]["race_participants"];
  EXPECT_GE(rivals, 3);
  EXPECT_LE(rivals, 5);
  home = tap(race, "draw_camp", "Back Home");
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
  const int afternoon_repair = home["draw_camp"]["repair_cost"];
  home = tap(home, "draw_camp", "Repair Sled");
  EXPECT_EQ(saved_durability(), 1);
  const double money_at_entry = money_after_evacuation - afternoon_repair;
  EXPECT_EQ(saved_money(), money_at_entry);

  race = tap(reach(home, "draw_camp", "Race Menu >"), "draw_camp", "Race Menu >");
  race = reach(race, "draw_camp", "RACE");
  const json entered = hold(race, "draw_camp", "RACE", 50);
  ASSERT_EQ(entered["room"], "gameplay");
  EXPECT_EQ(entered["mission_selected"], 5);
  EXPECT_EQ(entered["injector_mission"]["race"], 1);
  EXPECT_EQ(saved_money(), money_at_entry - weekly["mission_entryfee"].get<double>());
  EXPECT_EQ(saved_food(), food_left - weekly["mission_food"].get<int>());
  EXPECT_EQ(saved_raced(), 1) << "saved on entering, so the day's race runs once";

  // One repair point does not last a race: the crash screen lets the team
  // scratch out and go home, with nothing paid back.
  const json scratched = run_until_the_room_changes(false, weekly["mission_distance"].get<double>());
  ASSERT_EQ(scratched["room"], "dead");
  EXPECT_EQ(scratched["draw_dead"]["death"], "scratch");
  EXPECT_FALSE(has_control(scratched, "draw_dead", "Evac to Camp"));
  EXPECT_FALSE(has_control(scratched, "draw_dead", "Use Repair Kit"));
  const json after = hold(scratched, "draw_dead", "Scratch out", 60);
  ASSERT_EQ(after["room"], "camp");
  EXPECT_EQ(after["draw_camp"]["raceday"], 0) << "the day's race has been run";
  EXPECT_FALSE(has_control(after, "draw_camp", "Race Menu >"));
  EXPECT_TRUE(has_control(after, "draw_camp", "No Race today."));
  EXPECT_EQ(saved_money(), money_at_entry - weekly["mission_entryfee"].get<double>());
  EXPECT_EQ(saved_food(), food_left - weekly["mission_food"].get<int>());
  EXPECT_EQ(saved_raced(), 1);
  EXPECT_EQ(saved_durability(), 0);
  end_visit();

  // Monday: the camp opens and the game is closed at once. The cleared mark
  // must reach the file then, or next Saturday offers no race.
  begin_visit("2026-12-28T09:00:00");
  home = probe();
  EXPECT_EQ(home["draw_camp"]["raceday"], 0);
  EXPECT_EQ(saved_raced(), 0);
  end_visit();
  begin_visit("2027-01-02T09:00:00");
  home = probe();
  EXPECT_EQ(home["draw_camp"]["raceday"], 1) << "next Saturday's race is offered";
  EXPECT_TRUE(has_control(home, "draw_camp", "Race Menu >"));
}

}  // namespace
