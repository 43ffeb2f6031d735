// A day at the camp through the real binary, from its home screen. On a
// Tuesday the dogs are fed, the sled repaired, and a delivery is chosen,
// started with a hold on "Play >", run to its report and brought home. On a
// Saturday a delivery crashes and is evacuated, the weekly race turns a
// broken sled away, and after a repair the race is entered and scratched.
// After each step the save files must hold what the camp's rules write.
//
// The scripts follow the layout wherever it puts things: every control's box
// comes from the screen's own state dump (`controls`). A run with the same
// seed, clock and input is the same run, so the next step is found by
// replaying the visit's script so far with a state dump at its end. A visit
// that has come home ends there; its files are where the next visit opens,
// as when the player closes the game at the camp and starts it again.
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

#include "headless_run.h"
#include "test_support.h"

namespace {

using nlohmann::json;

// Controls are brought up above this line before a finger goes to them:
// clear of the bottom edge and of the Back plate, px.
constexpr double reach_line = 1180;
// How often the developer key drops a repair kit in front of the sled while a
// run must arrive, frames. A kit more than makes up for a hit.
constexpr long kit_every = 20;
// Food a feeding adds to a store of 65: ceil(65 × 0.6).
constexpr int feeding_65 = 39;

struct box {
  double left = 0, top = 0, right = 0, bottom = 0;
  long centre_x() const { return std::lround((left + right) / 2); }
  long centre_y() const { return std::lround((top + bottom) / 2); }
};

// Controls are named by the text they show; a name may be given by the start
// of that text when the rest changes (a price).
std::string full_name(const json& state, const std::string& screen, const std::string& name) {
  if (!state.contains(screen)) return name;
  const json& controls = state[screen]["controls"];
  if (controls.contains(name)) return name;
  for (const auto& [key, value] : controls.items())
    if (key.rfind(name, 0) == 0) return key;
  return name;
}

bool has_control(const json& state, const std::string& screen, const std::string& name) {
  return state.contains(screen) && state[screen]["controls"].contains(full_name(state, screen, name));
}

box control_box(const json& state, const std::string& screen, const std::string& given) {
  const std::string name = full_name(state, screen, given);
  if (!has_control(state, screen, name)) {
    ADD_FAILURE() << "no control \"" << name << "\" on " << screen << " in room " << state.value("room", "?") << ": "
                  << (state.contains(screen) ? state[screen]["controls"].dump() : "no controller");
    return {};
  }
  const json& b = state[screen]["controls"][name];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

// The text with some of its lines (numbered from 1) replaced.
std::string with_lines(const std::string& text, const std::map<int, std::string>& replaced) {
  std::istringstream lines(text);
  std::string out, line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto found = replaced.find(number);
    out += (found == replaced.end() ? line : found->second) + "\n";
  }
  return out;
}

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

class CampDay : public test_support::HeadlessRun {
 protected:
  // The camp of a first start, with some lines of the player record and the
  // money replaced: the files the first visit opens on.
  void prepare(const std::map<int, std::string>& player_lines, const std::string& money) {
    ASSERT_EQ(kivra("--seed 7 --clock 2026-12-21T09:00:00 --data-dir data --frames 2"), 0) << read("stderr.txt");
    write("data/item2.txt", with_lines(read("data/item2.txt"), player_lines));
    write("data/item1.txt", money);
    std::filesystem::rename(path("data"), path("start"));
  }

  void begin_visit(const std::string& clock, int seed = 7) {
    clock_ = clock;
    seed_ = seed;
    script_.clear();
    next_ = 2;
  }

  // Replays the visit so far on a fresh copy of its start and returns the
  // state at frame `next_`; the data folder then holds the files of that
  // moment. `extra` lines join the script for this replay only.
  json probe(const std::string& extra = "") {
    std::error_code ignored;
    std::filesystem::remove_all(path("data"), ignored);
    std::filesystem::copy(path("start"), path("data"), std::filesystem::copy_options::recursive);
    const std::string at = std::to_string(next_);
    write("play.txt", script_ + extra + at + " state probe.json\n" + at + " quit\n");
    const int status = kivra("--seed " + std::to_string(seed_) + " --clock " + clock_ +
                             " --room camp --data-dir data --script play.txt");
    EXPECT_EQ(status, 0) << read("stderr.txt");
    return json::parse(read("probe.json"), nullptr, false);
  }

  void add(long frame, const std::string& command) { script_ += std::to_string(frame) + " " + command + "\n"; }

  // A finger on the control for one frame (a tap) or for `frames` frames.
  json tap(const json& state, const std::string& screen, const std::string& name) {
    const box target = control_box(state, screen, name);
    add(next_ + 1, "tap " + std::to_string(target.centre_x()) + " " + std::to_string(target.centre_y()));
    next_ += 4;
    return probe();
  }
  json hold(const json& state, const std::string& screen, const std::string& name, int frames) {
    const box target = control_box(state, screen, name);
    add(next_ + 1, "hold " + std::to_string(target.centre_x()) + " " + std::to_string(target.centre_y()) + " " +
                       std::to_string(frames));
    next_ += frames + 4;
    return probe();
  }

  // Drags the content up until the control stands above `reach_line`, as a
  // thumb would before reaching for it; returns the state then.
  json reach(json state, const std::string& screen, const std::string& name) {
    for (int drag = 0; drag < 4 && control_box(state, screen, name).bottom > reach_line; ++drag) {
      const double lift = std::min(control_box(state, screen, name).bottom - reach_line + 120, 800.0);
      add(next_ + 1, "press 700 1000");
      add(next_ + 2, "move 700 " + std::to_string(std::lround(1000 - lift)));
      add(next_ + 3, "release");
      next_ += 6;
      state = probe();
    }
    EXPECT_LE(control_box(state, screen, name).bottom, reach_line) << name << " cannot be scrolled into reach";
    EXPECT_GE(control_box(state, screen, name).top, 0) << name;
    return state;
  }

  // Lets the run go on until its room is left, with a repair kit dropped in
  // front of the sled every `kit_every` frames when it must arrive, and
  // returns the first state seen in the next room. Trial replays with state
  // dumps every 10 frames find when, over stretches that double from 600
  // frames up to the time the sled needs for the whole trail at its slowest
  // (8 px a frame, the marker coming down from 128 px above the screen to
  // the sled at 1056). The keys a trial pressed stay in the script. The
  // report and crash screens save nothing until they are touched, so the
  // files the trial left are those of the frame returned.
  json run_until_the_room_changes(bool kits, double distance) {
    const long start = next_;
    const long longest = static_cast<long>(std::ceil((distance + 128 + 1056) / 8)) + 60;
    for (long stretch = kits ? longest : 600;; stretch = std::min(2 * stretch, longest)) {
      std::string keys, dumps;
      for (long frame = start + 1; frame <= start + stretch; ++frame) {
        if (kits && (frame - start) % kit_every == 1) keys += std::to_string(frame) + " key 4\n";
        if ((frame - start) % 10 == 0)
          dumps += std::to_string(frame) + " state trail-" + std::to_string(frame) + ".json\n";
      }
      next_ = start + stretch + 1;
      probe(keys + dumps);
      for (long frame = start + 10; frame <= start + stretch; frame += 10) {
        const json state = json::parse(read("trail-" + std::to_string(frame) + ".json"), nullptr, false);
        if (state.value("room", "") == "gameplay") continue;
        std::istringstream pressed(keys);
        for (std::string line; std::getline(pressed, line);)
          if (std::stol(line) <= frame) script_ += line + "\n";
        next_ = frame;
        return state;
      }
      if (stretch == longest) break;
    }
    ADD_FAILURE() << "the run did not end within " << longest << " frames";
    next_ = start;
    return probe();
  }

  // The files the visit has left become the next visit's start.
  void end_visit() {
    probe();
    std::filesystem::remove_all(path("start"));
    std::filesystem::copy(path("data"), path("start"), std::filesystem::copy_options::recursive);
  }

  // Line `number` (from 1) of a save file of the data folder.
  double saved(const std::string& file, int number) const {
    std::istringstream text(read("data/" + file));
    std::string line;
    for (int i = 0; i < number; ++i)
      if (!std::getline(text, line)) return std::nan("");
    return std::stod(line);
  }
  double saved_money() const { return saved("item1.txt", 1); }
  double saved_durability() const { return saved("item2.txt", 1); }
  double saved_food() const { return saved("item2.txt", 3); }
  double saved_lastfeed() const { return saved("item2.txt", 5); }
  double saved_nextfeed() const { return saved("item2.txt", 6); }
  double saved_raced() const { return saved("item2.txt", 7); }

  std::string clock_;
  int seed_ = 7;
  std::string script_;
  long next_ = 2;
};

// The shortest delivery on the board without ice holes (difficulty below
// 1.3), so that the kits see it home quickly.
int shortest_safe_delivery(const json& board) {
  int best = -1;
  for (int slot = 0; slot < 5; ++slot) {
    const json& mission = board[slot];
    if (mission["mission_difficulty"].get<double>() >= 1.3) continue;
    if (best < 0 || mission["mission_distance"].get<double>() < board[best]["mission_distance"].get<double>())
      best = slot;
  }
  return best;
}

// A delivery's entry in the list: its title, told apart from an earlier one
// of the same title by " (2)".
std::string delivery_name(const json& board, int slot) {
  std::vector<std::string> titles;
  for (int other = 0; other < 5; ++other) titles.push_back(board[other]["mission_title"].get<std::string>());
  return test_support::noted_name(titles, static_cast<std::size_t>(slot));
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
