// The dog yard through the real binary. From the camp's home screen a spare
// dog is put in the lead, a team dog is swapped through the swap list and a
// spare dog is sold with a hold, and the yard is left for home; the dogs
// and money files must then hold just what those steps imply, and the next
// start shows that team and yard. A yard of ten spare dogs must be shown
// whole, in the overview and in the swap list.
//
// Every step finds its control in the state dump of the step before: the
// visit's script so far is replayed on a fresh copy of the start files with
// a dump at its end, since a run with the same seed, clock and input is the
// same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogue/dog_catalogue.h"
#include "headless_run.h"
#include "test_support.h"

namespace {

using nlohmann::json;

// Controls are brought above this line, clear of the Back plate, before a
// finger goes to them, px.
constexpr double reach_line = 1180;
// Where a control may stand at the end of a page, which scrolls no further:
// above the Back plate in the bottom right corner.
constexpr double end_reach_line = 1366 - 128;
constexpr const char* arguments = "--seed 7 --clock 2026-12-22T10:00:00 --room camp";

// The team Clyde (1), Rocky (5), Bear (13), Pip (19), Brutus (81), with
// their love counts at 0, and the yard below them.
std::string dogs_file(const std::vector<int>& yard) {
  std::string text;
  for (int id : {1, 5, 13, 19, 81}) text += std::to_string(id) + "\n0\n";
  for (int id : yard) text += std::to_string(id) + "\n";
  return text;
}

class DogYardVisit : public test_support::HeadlessRun {
 protected:
  DogYardVisit() { init_dogs(); }  // for the dogs' names
  // A first start's files with this dogs file and $1000: where the visit opens.
  void prepare(const std::string& dogs) {
    ASSERT_EQ(kivra("--seed 7 --clock 2026-12-21T09:00:00 --data-dir data --frames 2"), 0) << read("stderr.txt");
    write("data/item3.txt", dogs);
    write("data/item1.txt", "1000");
    std::filesystem::rename(path("data"), path("start"));
  }

  // The state at frame `next_` after the script so far, replayed on a fresh
  // copy of the start files (left in "data").
  json probe() {
    std::error_code ignored;
    std::filesystem::remove_all(path("data"), ignored);
    std::filesystem::copy(path("start"), path("data"), std::filesystem::copy_options::recursive);
    const std::string at = std::to_string(next_);
    write("play.txt", script_ + at + " state probe.json\n" + at + " quit\n");
    EXPECT_EQ(kivra(std::string(arguments) + " --data-dir data --script play.txt"), 0) << read("stderr.txt");
    return json::parse(read("probe.json"), nullptr, false);
  }

  // The control a key of this test stands for, by the text it shows:
  // "team lead" the lead's card ("Clyde - Team Lead"), "yard 2" the third
  // spare dog's entry, "sell" the sale line.
  static std::string shown(const json& state, const std::string& key) {
    static const char* const slots[] = {"lead", "lswing", "rswing", "lwheel", "rwheel"};
    static const char* const titles[] = {" - Team Lead", " - Swing", " - Swing", " - Wheel", " - Wheel"};
    for (int place = 0; place < 5; ++place)
      if (key == std::string("team ") + slots[place])
        return get_dog(team(state)[static_cast<std::size_t>(place)]).dog_name + titles[place];
    if (key.rfind("yard ", 0) == 0) {
      const std::vector<int> ids = yard(state);
      const std::size_t index = std::stoul(key.substr(5));
      if (index >= ids.size() || ids[index] == 0) return "no dog in yard place " + key.substr(5);
      std::vector<std::string> names;
      for (int id : ids) names.push_back(id == 0 ? "" : get_dog(id).dog_name);
      return test_support::noted_name(names, index);
    }
    const json& controls = state["draw_camp"]["controls"];
    if (key == "sell")
      for (const auto& [name, value] : controls.items())
        if (name.rfind("Sell ", 0) == 0) return name;
    return key;
  }
  static bool has(const json& state, const std::string& key) {
    return state["draw_camp"]["controls"].contains(shown(state, key));
  }
  static std::vector<double> box(const json& state, const std::string& key) {
    const json& controls = state["draw_camp"]["controls"];
    const std::string name = shown(state, key);
    if (!controls.contains(name)) {
      ADD_FAILURE() << "no control \"" << name << "\" in " << controls.dump();
      return {0, 0, 0, 0};
    }
    return controls[name].get<std::vector<double>>();
  }
  void press(const json& state, const std::string& name, const std::string& command, int frames) {
    const std::vector<double> b = box(state, name);
    const std::string at = std::to_string(std::lround((b[0] + b[2]) / 2)) + " " +
                           std::to_string(std::lround((b[1] + b[3]) / 2));
    script_ += std::to_string(next_ + 1) + " " + command + " " + at +
               (command == "hold" ? " " + std::to_string(frames) : "") + "\n";
    next_ += frames + 4;
  }
  json tap(const json& state, const std::string& name) {
    press(state, name, "tap", 1);
    return probe();
  }
  json hold(const json& state, const std::string& name, int frames) {
    press(state, name, "hold", frames);
    return probe();
  }
  // Drags the content up until the control stands above `reach_line`, or
  // until the page stops at its end with the control there clear of the Back
  // plate.
  json reach(json state, const std::string& name) {
    bool at_end = false;
    for (int drag = 0; drag < 8 && !at_end && box(state, name)[3] > reach_line; ++drag) {
      const double before = box(state, name)[3];
      const long lift = std::lround(std::min(before - reach_line + 120, 800.0));
      script_ += std::to_string(next_ + 1) + " press 700 1000\n" + std::to_string(next_ + 2) + " move 700 " +
                 std::to_string(1000 - lift) + "\n" + std::to_string(next_ + 3) + " release\n";
      next_ += 6;
      state = probe();
      at_end = box(state, name)[3] > before - lift + 1;
    }
    EXPECT_LE(box(state, name)[3], at_end ? end_reach_line : reach_line) << name << " cannot be scrolled into reach";
    EXPECT_GE(box(state, name)[1], 0) << name;
    return state;
  }

  static std::vector<int> team(const json& state) {
    return {state["dog_lead_id"], state["dog_swing1_id"], state["dog_swing2_id"], state["dog_wheel1_id"],
            state["dog_wheel2_id"]};
  }
  static std::vector<int> yard(const json& state) {
    std::vector<int> ids;
    for (const json& entry : state["dogyard_array"]) ids.push_back(entry["dog_id"]);
    ids.resize(static_cast<std::size_t>(state["dogyard_size"].get<int>()));
    return ids;
  }

  std::string script_;
  long next_ = 2;
};

TEST_F(DogYardVisit, LeadSwapSellAndHomeThenTheNextStartShowsTheSameYard) {
  // Moose (2), Sage (9), Zippy (10) and Peanut (17) in the yard.
  prepare(dogs_file({2, 9, 10, 17}));
  json home = probe();
  ASSERT_EQ(home["room"], "camp");
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");

  json yard_view = tap(home, "Dog Yard >");
  ASSERT_EQ(yard_view["draw_camp"]["menu_state"], "dogyard");
  EXPECT_EQ(yard_view["draw_camp"]["dogyard_state"], 0);

  // Moose takes the lead; Clyde goes to Moose's entry.
  json card = tap(reach(yard_view, "yard 0"), "yard 0");
  ASSERT_EQ(card["draw_camp"]["dogyard_state"], 1);
  EXPECT_EQ(card["draw_camp"]["infocard_id"], 2);
  EXPECT_EQ(card["dogger"]["dogid"], 2) << "the dog walks in its pen";
  card = tap(card, "Add to Running Team");
  EXPECT_EQ(card["draw_camp"]["addteam"], 1);
  yard_view = tap(card, "Assign Team Lead");
  EXPECT_EQ(team(yard_view), (std::vector<int>{2, 5, 13, 19, 81}));
  EXPECT_EQ(yard(yard_view), (std::vector<int>{1, 9, 10, 17}));
  EXPECT_EQ(read("data/item3.txt"), dogs_file({2, 9, 10, 17})) << "nothing written before leaving";

  // Bear, the right swing dog, swaps with Zippy.
  yard_view = reach(yard_view, "team rswing");
  card = tap(yard_view, "team rswing");
  EXPECT_EQ(card["draw_camp"]["onteam"], 1);
  EXPECT_EQ(card["draw_camp"]["position"], "rswing");
  EXPECT_EQ(card["draw_camp"]["oldog"], 13);
  json swap = tap(card, "Swap Dog >");
  ASSERT_EQ(swap["draw_camp"]["dogyard_state"], 2);
  EXPECT_FALSE(swap.contains("dogger")) << "no pen on the swap list";
  yard_view = tap(reach(swap, "yard 2"), "yard 2");
  EXPECT_EQ(team(yard_view), (std::vector<int>{2, 5, 10, 19, 81}));
  EXPECT_EQ(yard(yard_view), (std::vector<int>{1, 9, 13, 17}));

  // Peanut is sold: 121 frames pass the hold's 120.
  card = tap(reach(yard_view, "yard 3"), "yard 3");
  EXPECT_EQ(card["draw_camp"]["infocard_id"], 17);
  yard_view = hold(card, "sell", 121);
  EXPECT_EQ(yard_view["draw_camp"]["dogyard_state"], 0);
  EXPECT_EQ(yard_view["money_player"], 1240);
  EXPECT_EQ(read("data/item1.txt"), "1240") << "the money is saved with the sale";
  EXPECT_EQ(yard(yard_view), (std::vector<int>{1, 9, 13, 0}));
  EXPECT_FALSE(has(yard_view, "yard 3")) << "the empty place opens nothing";

  home = tap(yard_view, "Back to Home");
  EXPECT_EQ(home["draw_camp"]["menu_state"], "main");
  EXPECT_EQ(read("data/item3.txt"), "2\n0\n5\n0\n10\n0\n19\n0\n81\n0\n1\n9\n13\n");
  EXPECT_EQ(read("data/item1.txt"), "1240");

  // The next start reads the same team and the yard closed up.
  script_.clear();
  next_ = 2;
  std::filesystem::remove_all(path("start"));
  std::filesystem::copy(path("data"), path("start"), std::filesystem::copy_options::recursive);
  const json restarted = tap(probe(), "Dog Yard >");
  EXPECT_EQ(team(restarted), (std::vector<int>{2, 5, 10, 19, 81}));
  EXPECT_EQ(yard(restarted), (std::vector<int>{1, 9, 13}));
  EXPECT_EQ(restarted["money_player"], 1240);
  for (const char* name : {"yard 0", "yard 1", "yard 2"})
    EXPECT_TRUE(has(restarted, name)) << name;
  EXPECT_FALSE(has(restarted, "yard 3"));
}

TEST_F(DogYardVisit, TenSpareDogsAreAllShownAndReachableInTheOverviewAndTheSwapList) {
  const std::vector<int> ten = {2, 9, 10, 17, 24, 36, 44, 225, 226, 60};
  prepare(dogs_file(ten));
  json yard_view = tap(probe(), "Dog Yard >");
  EXPECT_EQ(yard(yard_view), ten);
  EXPECT_EQ(yard_view["draw_camp"]["scrollable"], 1);
  for (int index = 0; index < 10; ++index)
    EXPECT_TRUE(has(yard_view, "yard " + std::to_string(index))) << index;
  EXPECT_GT(box(yard_view, "yard 9")[1], 1366) << "ten dogs do not fit on one screen";

  const json card = tap(yard_view, "team lead");
  const json swap = tap(card, "Swap Dog >");
  ASSERT_EQ(swap["draw_camp"]["dogyard_state"], 2);
  EXPECT_EQ(swap["draw_camp"]["scrollable"], 1);
  for (int index = 0; index < 10; ++index)
    EXPECT_TRUE(has(swap, "yard " + std::to_string(index))) << index;
  const json swapped = tap(reach(swap, "yard 9"), "yard 9");
  EXPECT_EQ(swapped["dog_lead_id"], 60) << "the last dog of the list can be reached and swapped in";
  EXPECT_EQ(yard(swapped).back(), 1);

  // Back in the overview, the last entry is reached the same way.
  const json scrolled = reach(swapped, "yard 9");
  EXPECT_LT(scrolled["draw_camp"]["originy"].get<double>(), 0);
  const json last_card = tap(scrolled, "yard 9");
  EXPECT_EQ(last_card["draw_camp"]["infocard_id"], 1) << "Clyde, swapped into the last entry";
}

}  // namespace
