// The explorable camp through the real binary: from the start, walk to the
// stables and open the dog yard, come back to the world as it was left, walk
// on to the delivery station, start a delivery, run it home and find the
// camp laid out afresh. Once by dragging a finger, once with the arrow keys
// (using with Enter and Space). Every walk aims at where the state dump says
// the building stands now, so it follows the layout wherever it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "camp_day.h"

namespace {

using namespace camp_day_support;

struct point {
  double x = 0, y = 0;
};

// Where the ground lies at the start of a visit; the world's placements are
// counted from there.
constexpr double floor_start = -600;

point walker_at(const json& state) {
  return {state["realcamp_player"]["x"].get<double>(), state["realcamp_player"]["y"].get<double>()};
}
point building_at(const json& state, const std::string& kind) {
  return {state["realcamp"][kind]["x"].get<double>(), state["realcamp"][kind]["y"].get<double>()};
}
// A place of the world, given as a room position at the start of the visit,
// where it shows now.
point world_at(const json& state, double x, double y) {
  const json& floor = state["realcamp"]["realcamp_floor"];
  return {x + floor["x"].get<double>() - floor_start, y + floor["y"].get<double>() - floor_start};
}

class CampWalkDay : public CampDay {
 protected:
  // Tuesday, $1000, 40 food, the dogs fed an hour ago; the explorable camp
  // chosen in the settings, with the second figure and sound on.
  void SetUp() override {
    prepare({{1, "4"}, {3, "40"}, {5, "0"}, {6, "0"}, {7, "0"}, {13, "0"}}, "1000");
    write("start/settings.txt", "10\n0\n0\n0\n0\n1\n2\n");
    begin_visit("2026-12-22T10:00:00", 11);
  }

  // Walks toward the target (recomputed from each state) in legs, a drag or
  // an arrow-key hold each, until `arrived` says so. A leg that got nowhere
  // (a wall in the way) is followed by one turned 45 degrees, as a player
  // steps round a corner, to one side and then the other.
  template <class Target, class Arrived>
  json walk(json state, bool keys, Target target, Arrived arrived) {
    point before{1e9, 1e9};
    int sidesteps = 0;
    for (int leg = 0; leg < 14 && !arrived(state); ++leg) {
      const point from = walker_at(state), to = target(state);
      const double distance = std::hypot(to.x - from.x, to.y - from.y);
      const bool stuck = std::hypot(to.x - before.x, to.y - before.y) < 2;
      before = to;
      const double turn = stuck ? (++sidesteps % 2 == 1 ? 1 : -1) * std::numbers::pi / 4 : 0;
      const double heading = std::atan2(-(to.y - from.y), to.x - from.x) + turn;
      // Long legs at full speed, short ones to creep up.
      const long frames = std::clamp(static_cast<long>(distance / 4), 8L, 90L);
      if (keys) {
        // The nearest of the eight directions the arrows give.
        const int eighth = static_cast<int>(std::lround(heading / (std::numbers::pi / 4))) & 7;
        const int across[8] = {1, 1, 0, -1, -1, -1, 0, 1}, up[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        std::vector<std::string> held;
        if (across[eighth] != 0) held.push_back(across[eighth] > 0 ? "Right" : "Left");
        if (up[eighth] != 0) held.push_back(up[eighth] > 0 ? "Up" : "Down");
        for (const std::string& key : held) add(next_ + 1, "keydown " + key);
        for (const std::string& key : held) add(next_ + 1 + frames, "keyup " + key);
      } else {
        add(next_ + 1, "press 384 1000");
        add(next_ + 2, "move " + std::to_string(std::lround(384 + 120 * std::cos(heading))) + " " +
                           std::to_string(std::lround(1000 - 120 * std::sin(heading))));
        add(next_ + 2 + frames, "release");
      }
      next_ += frames + 26;  // and the walker slows to a stop
      state = probe();
    }
    EXPECT_TRUE(arrived(state)) << "did not get there: " << state["realcamp_player"].dump();
    return state;
  }
  json walk_to_building(const json& state, bool keys, const std::string& kind) {
    return walk(
        state, keys, [&](const json& now) { return building_at(now, kind); },
        [&](const json& now) { return now["realcamp"][kind]["in_reach"].get<bool>(); });
  }
  json walk_to_place(const json& state, bool keys, double x, double y) {
    return walk(
        state, keys, [&](const json& now) { return world_at(now, x, y); },
        [&](const json& now) {
          const point here = walker_at(now), there = world_at(now, x, y);
          return std::hypot(there.x - here.x, there.y - here.y) < 48;
        });
  }

  // A touch and release anywhere, or the key.
  json use(bool keys, const std::string& key) {
    add(next_ + 1, keys ? "key " + key : "tap 600 300");
    next_ += 4;
    return probe();
  }
  json back_key() {
    add(next_ + 1, "key Backspace");
    next_ += 4;
    return probe();
  }

  // The whole day, by finger or by keys.
  void walk_the_day(bool keys) {
    const json home = probe();
    ASSERT_EQ(home["room"], "camp");
    ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
    ASSERT_TRUE(home.contains("realcamp_player")) << "the explorable camp is on";
    EXPECT_EQ(walker_at(home).x, 384);
    EXPECT_EQ(walker_at(home).y, 683);
    EXPECT_EQ(home["realcamp_player"]["model"], "model_walker_2_stand");
    EXPECT_EQ(building_at(home, "realcamp_stables").x, 64);
    EXPECT_FALSE(home.contains("draw_camp") && home["draw_camp"]["controls"].contains("Dog Yard >"));

    // To the stables, and into the dog yard.
    const json stables = walk_to_building(home, keys, "realcamp_stables");
    EXPECT_EQ(stables["realcamp_overlay"]["prompt"], "Dog Yard");
    EXPECT_EQ(stables["tutorial_done"], 1) << "the help went with the first release";
    EXPECT_EQ(saved("item2.txt", 13), 1);
    const json yard = use(keys, "Enter");
    ASSERT_EQ(yard["draw_camp"]["menu_state"], "dogyard");
    EXPECT_FALSE(yard["realcamp_player"]["active"].get<bool>());
    EXPECT_FALSE(yard["realcamp"]["realcamp_stables"]["active"].get<bool>());

    // Back home: the world stands where it was left.
    const json again = back_key();
    ASSERT_EQ(again["draw_camp"]["menu_state"], "main");
    EXPECT_TRUE(again["realcamp_player"]["active"].get<bool>());
    for (const char* kind : {"realcamp_stables", "realcamp_deliverystation", "realcamp_floor", "realcamp_store"}) {
      EXPECT_EQ(again["realcamp"][kind]["x"], yard["realcamp"][kind]["x"]) << kind;
      EXPECT_EQ(again["realcamp"][kind]["y"], yard["realcamp"][kind]["y"]) << kind;
    }
    EXPECT_EQ(again["realcamp"]["realcamp_stables"]["x"], stables["realcamp"]["realcamp_stables"]["x"]);
    EXPECT_EQ(again["realcamp_overlay"]["prompt"], "Dog Yard") << "still in reach";

    // Round the feed station to the delivery station, and a delivery.
    const json way = walk_to_place(again, keys, 460, 420);
    const json station = walk_to_building(way, keys, "realcamp_deliverystation");
    EXPECT_EQ(station["realcamp_overlay"]["prompt"], "Delivery Station");
    EXPECT_EQ(station["realcamp_overlay"]["prompt_sub"], "Tap anywhere to start a delivery");
    json deliveries = use(keys, "Space");
    ASSERT_EQ(deliveries["draw_camp"]["menu_state"], "deliv");
    const json board = deliveries["mission_array"];
    const int slot = shortest_safe_delivery(board);
    ASSERT_GE(slot, 0) << "no delivery without ice holes on this board; pick another seed";
    const std::string block = delivery_name(board, slot);
    json chosen = tap(reach(deliveries, "draw_camp", block), "draw_camp", block);
    ASSERT_EQ(chosen["mission_selected"], slot);
    const json departed = hold(reach(chosen, "draw_camp", "Play >"), "draw_camp", "Play >", 50);
    ASSERT_EQ(departed["room"], "gameplay");

    json report = run_until_the_room_changes(true, board[slot]["mission_distance"].get<double>());
    ASSERT_EQ(report["room"], "report");
    if (has_control(report, "draw_report", "Accept")) report = tap(report, "draw_report", "Accept");
    report = reach(report, "draw_report", "Return Home >");
    const json back = hold(report, "draw_report", "Return Home >", 60);

    // A new visit: the camp as it is laid out at the start.
    ASSERT_EQ(back["room"], "camp");
    EXPECT_EQ(back["draw_camp"]["menu_state"], "main");
    EXPECT_EQ(back["draw_camp"]["init_realcamp"], 1);
    EXPECT_EQ(walker_at(back).x, 384);
    EXPECT_EQ(walker_at(back).y, 683);
    EXPECT_EQ(back["realcamp_player"]["currentspd"], 0);
    EXPECT_EQ(building_at(back, "realcamp_stables").x, 64);
    EXPECT_EQ(building_at(back, "realcamp_stables").y, 64);
    EXPECT_EQ(building_at(back, "realcamp_deliverystation").x, 800);
    EXPECT_EQ(building_at(back, "realcamp_deliverystation").y, 192);
    EXPECT_EQ(building_at(back, "realcamp_workshop").x, 128);
    EXPECT_EQ(back["realcamp"]["realcamp_floor"]["x"], floor_start);
    EXPECT_EQ(back["realcamp"]["realcamp_floor"]["y"], floor_start);
    EXPECT_FALSE(back["realcamp"].contains("realcamp_racestart") &&
                 back["realcamp"]["realcamp_racestart"]["active"].get<bool>())
        << "no race on a Tuesday";
  }
};

TEST_F(CampWalkDay, ByDragToTheDogYardBackAndOnToADeliveryAndHomeAgain) { walk_the_day(false); }

TEST_F(CampWalkDay, WithTheArrowKeysToTheDogYardBackAndOnToADeliveryAndHomeAgain) { walk_the_day(true); }

// A walk up to the stables that lets go short of them, so the figure
// coasts on, and then walks on toward them: the walls stop it both times
// and the stables stay before it. The saves and the touches as a player
// met them.
class CampWalkWall : public test_support::HeadlessRun {};

TEST_F(CampWalkWall, AFigureThatCoastsUpToTheStablesAndWalksOnStaysOutside) {
  std::filesystem::create_directory(path("data"));
  write("data/item1.txt", "10000\n");
  write("data/item2.txt", "2\n4\n20\n65\n1798196400\n1798207200\n0\n1\n0\n4\n0\n0\n1\n");
  write("data/item3.txt", "1\n0\n7\n0\n8\n0\n15\n0\n25\n0\n");
  write("data/item4.txt", "21\n18\n15\n");
  write("data/settings.txt", "5\n0\n0\n0\n0\n1\n1\n");
  std::string script = "5 press 384 1000\n6 move 338 911\n176 release\n240 press 384 1000\n241 move 338 911\n";
  for (int frame = 10; frame <= 340; frame += 10)
    script += std::to_string(frame) + " state at-" + std::to_string(frame) + ".json\n";
  script += "341 quit\n";
  write("play.txt", script);
  ASSERT_EQ(kivra("--seed 1 --clock 2026-12-25T12:00:00 --room camp --data-dir data --script play.txt"), 0)
      << read("stderr.txt");
  const double heading = std::atan2(-(911.0 - 1000.0), 338.0 - 384.0);
  json last;
  for (int frame = 10; frame <= 340; frame += 10) {
    last = json::parse(read("at-" + std::to_string(frame) + ".json"), nullptr, false);
    ASSERT_TRUE(last.contains("realcamp")) << frame;
    const point walker = walker_at(last), stables = building_at(last, "realcamp_stables");
    const double ahead = (stables.x - walker.x) * std::cos(heading) - (stables.y - walker.y) * std::sin(heading);
    EXPECT_GT(ahead, 0) << "the stables fell behind the figure by frame " << frame;
  }
  EXPECT_EQ(last["realcamp_player"]["currentspd"], 0) << "stopped at the wall";
  EXPECT_EQ(last["realcamp_player"]["movable"], 0);
  EXPECT_TRUE(last["realcamp"]["realcamp_stables"]["in_reach"].get<bool>());
}

}  // namespace
