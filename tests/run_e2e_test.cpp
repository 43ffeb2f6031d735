// Whole runs of the real binary, driven by scripts: a delivery from
// `--room gameplay` through the loot reveal and the report back to the camp,
// and a crash that is resumed with a repair kit or paid out of. After each
// passage the save files must hold what that passage writes.
//
// The scripts do not depend on a lucky trail. The sled is kept alive by the
// developer keys: a repair kit dropped in front of it every 30 frames more
// than makes up for the obstacles it runs into (a hit takes 1 and gives 60
// frames of protection), and the delivery chosen is the shortest one without
// ice holes (difficulty below 1.3). Where the screens are, and when a room
// has been reached, the test reads from state dumps of a first run and then
// replays the same script with the next step added: a run with the same
// seed, clock and input up to a frame is the same run up to that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

namespace {

using nlohmann::json;

constexpr const char* clock_option = "--seed 7 --clock 2026-12-22T10:00:00";  // a Tuesday: no race
constexpr int screen_height = 1366;
constexpr double sled_screen_y = 1056;
// The prepared team (average dogs on the Basic Sled) runs at 8 px a frame at
// least: its team speed is 0 and hits only reset the combo.
constexpr double slowest_speed = 8;
// The destination marker starts 128 px above the screen.
constexpr double marker_start = 128;

// A script under construction: one `FRAME COMMAND` line each.
class script_text {
 public:
  script_text& at(long frame, const std::string& command) {
    text_ += std::to_string(frame) + ' ' + command + '\n';
    return *this;
  }
  // Presses KEY every `every` frames from `first` up to `last`.
  script_text& key_every(const std::string& key, long first, long last, long every) {
    for (long frame = first; frame <= last; frame += every) at(frame, "key " + key);
    return *this;
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

struct box {
  double left, top, right, bottom;
  double centre_x() const { return (left + right) / 2; }
  double centre_y() const { return (top + bottom) / 2; }
};

// By the text the control shows, or the start of it.
box control_box(const json& controller, const std::string& given) {
  const json& controls = controller.at("controls");
  std::string name = given;
  for (const auto& [key, value] : controls.items())
    if (key.rfind(given, 0) == 0) name = key;
  if (!controls.contains(name)) {
    ADD_FAILURE() << "no control \"" << name << "\" in " << controls.dump();
    return {0, 0, 0, 0};
  }
  const json& b = controls.at(name);
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

std::string point(double x, double y) {
  std::ostringstream text;
  text << std::lround(x) << ' ' << std::lround(y);
  return text.str();
}

class RunEndToEnd : public test_support::HeadlessRun {
 protected:
  // Runs the game with the script up to frame `frames` on a data folder laid
  // out afresh from `start` (empty when there is none), and returns the state
  // dump it wrote at exit.
  json play(const script_text& script, long frames, const std::string& arguments) {
    std::error_code ignored;
    std::filesystem::remove_all(path("data"), ignored);
    if (std::filesystem::exists(path("start"))) std::filesystem::copy(path("start"), path("data"));
    write("play.txt", script.str());
    const int status = kivra(std::string(clock_option) + " --data-dir data --script play.txt --frames " +
                             std::to_string(frames) + " --state-out end.json " + arguments);
    EXPECT_EQ(status, 0) << read("stderr.txt");
    return json::parse(read("end.json"), nullptr, false);
  }
  json dump(const std::string& name) const { return json::parse(read(name), nullptr, false); }

  // Line `number` (from 1) of a save file, as a number.
  double saved_line(const std::string& file, int number) const {
    std::istringstream text(read("data/" + file));
    std::string line;
    for (int i = 0; i < number && std::getline(text, line); ++i) {
    }
    return std::stod(line.empty() ? "nan" : line);
  }
  double saved_money() const { return saved_line("item1.txt", 1); }
  // The player record's lines.
  double saved_durability() const { return saved_line("item2.txt", 1); }
  double saved_food() const { return saved_line("item2.txt", 3); }
  double saved_kits() const { return saved_line("item2.txt", 12); }

  // The board that `--room gameplay` builds on a fresh data folder, from a
  // run of its own in another folder.
  json fresh_board() {
    EXPECT_EQ(kivra(std::string(clock_option) + " --data-dir probe --room gameplay --mission 0 --frames 1 "
                                                "--state-out board.json"),
              0)
        << read("stderr.txt");
    return dump("board.json").at("mission_array");
  }
};

// The shortest delivery on the board without ice holes.
int shortest_safe_delivery(const json& board) {
  int best = -1;
  for (int slot = 0; slot < 5; ++slot) {
    const json& mission = board[slot];
    if (mission["mission_type"] != "delivery" || mission["mission_difficulty"].get<double>() >= 1.3) continue;
    if (best < 0 || mission["mission_distance"].get<double>() < board[best]["mission_distance"].get<double>())
      best = slot;
  }
  return best;
}

TEST_F(RunEndToEnd, ADeliveryWithLootFromTheCommandLineToTheReportAndBackToTheCamp) {
  const json board = fresh_board();
  const int slot = shortest_safe_delivery(board);
  ASSERT_GE(slot, 0) << "the board of this seed has no delivery without ice holes; pick another --seed";
  const json& mission = board[slot];
  const double distance = mission["mission_distance"];
  // The report is up by then however often the sled is hit.
  const long report_frame =
      1 + static_cast<long>(std::ceil((distance + marker_start + sled_screen_y) / slowest_speed)) + 30;

  script_text trail;
  trail.key_every("4", 10, report_frame - 30, 30)  // repair kits
      .at(20, "key 1").at(50, "key 1").at(80, "key 1")  // lost cargo: pays extra, may be knocked off
      .at(35, "key 2").at(65, "key 2")                  // food
      .at(110, "key 5");                                // a special cargo: loot for the report

  // 1. Arrival: the run pays out and opens on the loot reveal.
  script_text arrive = trail;
  arrive.at(report_frame, "state report.json");
  const std::string mission_option = "--room gameplay --mission " + std::to_string(slot);
  play(arrive, report_frame + 1, mission_option);
  const json at_report = dump("report.json");
  ASSERT_EQ(at_report["room"], "report") << "the sled did not arrive by frame " << report_frame;
  const json& report = at_report.at("injector_report");
  EXPECT_EQ(report["name"], mission["mission_title"]);
  EXPECT_DOUBLE_EQ(report["base_reward"].get<double>(), mission["mission_reward"].get<double>());
  const int packages = report["cargo_count"];
  EXPECT_LE(packages, 3);
  EXPECT_NEAR(report["final_reward"].get<double>(),
              mission["mission_reward"].get<double>() + packages * mission["mission_cargoreward"].get<double>(),
              1e-9);
  // Bookkeeping of the arrival: money + pay + cargo reward (item1.txt),
  // food + food collected without a cap and the durability at arrival
  // (item2.txt). The new game starts with $500 and 65 food.
  const double paid = 500 + report["final_reward"].get<double>();
  EXPECT_NEAR(saved_money(), paid, 0.006);
  const int food_collected = report["food"];
  EXPECT_EQ(saved_food(), 65 - mission["mission_food"].get<int>() + food_collected);
  EXPECT_GE(saved_durability(), 1);
  EXPECT_EQ(saved_durability(), at_report["durability_player"]);
  EXPECT_EQ(saved_kits(), 0);
  // The special cargo left its loot in the mission record; the report shows
  // it before anything else.
  const int loot = report["loot"];
  const int lootval = report["lootval"];
  EXPECT_NE(loot, 0);
  EXPECT_EQ(at_report["mission_array"][slot]["mission_loot"], loot);
  EXPECT_EQ(at_report["draw_report"]["menu_state"], "special loot");
  EXPECT_EQ(at_report["draw_report"]["controls"].size(), 1u) << "no way home before Accept";
  const box accept = control_box(at_report["draw_report"], "Accept");

  // 2. Accept: the loot is granted and saved at once; the report shows.
  script_text accepted = arrive;
  accepted.at(report_frame + 1, "tap " + point(accept.centre_x(), accept.centre_y()))
      .at(report_frame + 4, "state accepted.json");
  play(accepted, report_frame + 5, mission_option);
  const json after_accept = dump("accepted.json");
  ASSERT_EQ(after_accept["draw_report"]["menu_state"], "main");
  const double food_before = 65 - mission["mission_food"].get<int>() + food_collected;
  EXPECT_NEAR(saved_money(), paid + (loot == 4 ? lootval : 0), 0.006) << "loot " << loot;
  EXPECT_EQ(saved_food(), food_before + (loot == 3 ? lootval : 0)) << "loot " << loot;
  EXPECT_EQ(saved_kits(), loot == 5 ? lootval : 0) << "loot " << loot;
  if (loot == 1) {
    EXPECT_NE(read("data/item3.txt").find("\n" + std::to_string(lootval)), std::string::npos);
  }
  if (loot == 2) {
    EXPECT_NE(read("data/item4.txt").find(std::to_string(lootval)), std::string::npos);
  }
  const json& report_view = after_accept["draw_report"];
  EXPECT_EQ(report_view["cargo_rows"].size(), static_cast<std::size_t>(packages));
  const double money_after_loot = saved_money();
  const double food_after_loot = saved_food();

  // 3. "Return Home >" held 45 frames, scrolled into view first if the
  // cargo list pushed it below the screen.
  box home = control_box(report_view, "Return Home >");
  script_text home_run = accepted;
  long frame = report_frame + 5;
  const double below = home.bottom + 16 - screen_height;
  if (below > 0) {
    const double drag = std::max(below, 40.0);  // the content follows only past 32 px
    home_run.at(frame, "press 384 600").at(frame + 1, "move 384 " + std::to_string(std::lround(600 - drag)))
        .at(frame + 2, "release");
    home.top -= drag;
    home.bottom -= drag;
    frame += 4;
  }
  home_run.at(frame, "hold " + point(home.centre_x(), home.centre_y()) + " 60");
  const json at_camp = play(home_run, frame + 70, mission_option);
  ASSERT_EQ(at_camp["room"], "camp");
  EXPECT_TRUE(at_camp.contains("draw_camp"));
  EXPECT_FALSE(at_camp.contains("injector_report")) << "left with the report";
  EXPECT_FALSE(at_camp.contains("injector_mission"));
  EXPECT_NEAR(saved_money(), money_after_loot, 1e-9) << "leaving pays nothing more";
  EXPECT_NEAR(at_camp["money_player"].get<double>(), money_after_loot, 0.006);
  EXPECT_LE(saved_food(), food_after_loot);
  // The camp builds a fresh board: the delivered mission and its loot are gone.
  for (int other = 0; other < 5; ++other) EXPECT_EQ(at_camp["mission_array"][other]["mission_loot"], 0);
}

TEST_F(RunEndToEnd, ACrashResumedWithARepairKitOrPaidOutOfWithAnEvacuation) {
  // A first start writes the prepared camp; the player then has $250 and two
  // repair kits (line 12 of the player record).
  ASSERT_EQ(kivra(std::string(clock_option) + " --data-dir data --frames 1"), 0) << read("stderr.txt");
  std::istringstream record(read("data/item2.txt"));
  std::string edited, line;
  for (int number = 1; std::getline(record, line); ++number) edited += (number == 12 ? "2" : line) + "\n";
  write("data/item2.txt", edited);
  write("data/item1.txt", "250");
  std::filesystem::rename(path("data"), path("start"));
  const std::string player_at_start = read("start/item2.txt");
  std::istringstream start_record(player_at_start);
  double durability_max = 0, food_at_start = 0;
  for (int number = 1; std::getline(start_record, line); ++number) {
    if (number == 2) durability_max = std::stod(line);
    if (number == 3) food_at_start = std::stod(line);
  }
  ASSERT_GT(durability_max, 0);

  // Two packages on the sled, then a rival team dropped in front of it
  // every 40 frames: the sled breaks long before frame 1200. State dumps
  // every 20 frames tell when.
  constexpr long last_frame = 1200;
  script_text crash;
  crash.at(20, "key 1").at(50, "key 1").key_every("6", 100, last_frame - 200, 40);
  for (long frame = 100; frame <= last_frame; frame += 20) crash.at(frame, "state s" + std::to_string(frame) + ".json");
  play(crash, last_frame + 1, "--room gameplay --mission 0");
  long crash_seen = -1;
  for (long frame = 100; frame <= last_frame && crash_seen < 0; frame += 20)
    if (dump("s" + std::to_string(frame) + ".json")["room"] == "dead") crash_seen = frame;
  ASSERT_GT(crash_seen, 0) << "the sled did not break by frame " << last_frame;
  const json at_crash = dump("s" + std::to_string(crash_seen) + ".json");
  const json mission = at_crash["mission_array"][0];
  const json& dead = at_crash.at("draw_dead");
  EXPECT_EQ(dead["death"], "broken");
  const double reached = dead["distance_reached"];
  const int packages = dead["packages"];
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, mission["mission_distance"].get<double>());
  EXPECT_LE(packages, 2);
  // Bookkeeping of the crash: the broken durability (0 or below) in
  // item2.txt, read back as 0; the trip's food paid, none collected; money
  // and kits unchanged.
  EXPECT_LE(saved_durability(), 0);
  EXPECT_EQ(at_crash["durability_player"], 0) << "read back as 0";
  EXPECT_EQ(saved_food(), food_at_start - mission["mission_food"].get<int>());
  EXPECT_EQ(saved_kits(), 2);
  EXPECT_EQ(saved_money(), 250);
  const box repair = control_box(dead, "Use Repair Kit");
  const box evac = control_box(dead, "Evac to Camp");

  // The repair kit, held past 90 frames: the same run goes on from where it
  // stopped with its packages back on the sled.
  script_text resume = crash;
  const long hold_start = crash_seen + 1;
  resume.at(hold_start, "hold " + point(repair.centre_x(), repair.centre_y()) + " 100")
      .at(hold_start + 85, "state still_dead.json");
  const json resumed = play(resume, hold_start + 104, "--room gameplay --mission 0");
  EXPECT_EQ(dump("still_dead.json")["room"], "dead") << "a kit takes more than 85 frames of holding";
  ASSERT_EQ(resumed["room"], "gameplay");
  const json& sled = resumed.at("player");
  EXPECT_EQ(resumed["injector_mission"]["mission_startdist"], reached);
  EXPECT_EQ(resumed["injector_mission"]["mission_title"], mission["mission_title"]);
  EXPECT_GT(sled["mydist"].get<double>(), reached);
  EXPECT_EQ(sled["mylostdeliveries"], packages);
  EXPECT_EQ(sled["load"].size(), static_cast<std::size_t>(packages));
  EXPECT_EQ(sled["mistakes"], 0);
  EXPECT_EQ(sled["collected_food"], 0);
  const int half = static_cast<int>(std::ceil(durability_max / 2));
  EXPECT_EQ(sled["mylife"], half);
  // Bookkeeping of the resume: one kit less, half the maximum rounded up,
  // no new food charge, money unchanged.
  EXPECT_EQ(saved_kits(), 1);
  EXPECT_EQ(saved_durability(), half);
  EXPECT_EQ(saved_food(), food_at_start - mission["mission_food"].get<int>());
  EXPECT_EQ(saved_money(), 250);

  // Or the evacuation, held past 45 frames: $400 even from $250, the sled
  // stays broken, and the mission is abandoned.
  script_text evacuate = crash;
  evacuate.at(hold_start, "hold " + point(evac.centre_x(), evac.centre_y()) + " 60");
  const json at_camp = play(evacuate, hold_start + 64, "--room gameplay --mission 0");
  ASSERT_EQ(at_camp["room"], "camp");
  EXPECT_EQ(saved_money(), -150);
  EXPECT_EQ(at_camp["money_player"], -150);
  EXPECT_EQ(saved_durability(), 0);
  EXPECT_EQ(saved_kits(), 2);
  EXPECT_FALSE(at_camp.contains("injector_dead"));
}

}  // namespace
