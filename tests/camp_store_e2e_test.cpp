// A Friday at the store through the real binary, from the camp's home
// screen: a dog of the day bought, the licence upgraded, food resold, both
// repair-kit packs taken, a cash code and a dog code redeemed on the keypad
// and the cash code tried again, then home. The save files must hold exactly
// what those steps imply, and the next visit's board the villages of the new
// licence.
//
// As in the camp's other scripts, every tap goes to a control's box from the
// screen's own state dump, found by replaying the script so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/dog_catalogue.h"
#include "catalogue/villages.h"
#include "headless_run.h"
#include "test_support.h"

namespace {

using nlohmann::json;

constexpr const char* friday = "2026-12-25T10:00:00";
constexpr double reach_line = 1180;

class StoreVisit : public test_support::HeadlessRun {
 protected:
  StoreVisit() { init_dogs(); }  // for the dogs' names
 protected:
  json probe() {
    std::error_code ignored;
    std::filesystem::remove_all(path("data"), ignored);
    std::filesystem::copy(path("start"), path("data"), std::filesystem::copy_options::recursive);
    const std::string at = std::to_string(next_);
    write("play.txt", script_ + at + " state probe.json\n" + at + " quit\n");
    EXPECT_EQ(kivra("--seed 7 --clock " + std::string(friday) + " --room camp --data-dir data --script play.txt"), 0)
        << read("stderr.txt");
    return json::parse(read("probe.json"), nullptr, false);
  }
  std::vector<double> box(const json& state, const std::string& name) {
    const json& controls = state["draw_camp"]["controls"];
    // By the text the control shows, or the start of it when the rest changes.
    if (!controls.contains(name))
      for (const auto& [key, value] : controls.items())
        if (key.rfind(name, 0) == 0) return value.get<std::vector<double>>();
    if (!controls.contains(name)) {
      ADD_FAILURE() << "no control \"" << name << "\" in " << controls.dump();
      return {0, 0, 0, 0};
    }
    return controls[name].get<std::vector<double>>();
  }
  std::string centre(const json& state, const std::string& name) {
    const std::vector<double> b = box(state, name);
    return std::to_string(std::lround((b[0] + b[2]) / 2)) + " " + std::to_string(std::lround((b[1] + b[3]) / 2));
  }
  void add(long frame, const std::string& command) { script_ += std::to_string(frame) + " " + command + "\n"; }

  json tap(const json& state, const std::string& name) {
    add(next_ + 1, "tap " + centre(state, name));
    next_ += 4;
    return probe();
  }
  json hold(const json& state, const std::string& name, int frames) {
    add(next_ + 1, "hold " + centre(state, name) + " " + std::to_string(frames));
    next_ += frames + 4;
    return probe();
  }
  // Digits, one tap each, then submit. The keys stay where they are, so
  // one look at the keypad serves the whole code.
  json enter(const json& keypad, const std::string& code) {
    for (char digit : code) {
      add(next_ + 1, "tap " + centre(keypad, std::string(1, digit)));
      next_ += 4;
    }
    return tap(keypad, "submit");
  }
  // Drags the page up until the control stands above the reach line.
  json reach(json state, const std::string& name) {
    for (int drag = 0; drag < 6 && box(state, name)[3] > reach_line; ++drag) {
      const double lift = std::min(box(state, name)[3] - reach_line + 120, 800.0);
      add(next_ + 1, "press 700 1000");
      add(next_ + 2, "move 700 " + std::to_string(std::lround(1000 - lift)));
      add(next_ + 3, "release");
      next_ += 6;
      state = probe();
    }
    EXPECT_LE(box(state, name)[3], reach_line) << name;
    EXPECT_GE(box(state, name)[1], 0) << name;
    return state;
  }

  std::vector<std::string> lines(const std::string& file) const {
    std::istringstream text(read("data/" + file));
    std::vector<std::string> out;
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }

  // The configuration the build puts beside the game, with its codes.
  static std::string read_binary_config() {
    const std::string binary = KIVRA_BINARY;
    std::ifstream file(binary.substr(0, binary.rfind('/')) + "/config/kivra.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string script_;
  long next_ = 2;
};

TEST_F(StoreVisit, ADogTheLicenceFoodKitsAndTwoCodesAtTheStoreThenHome) {
  // The camp of a first start with $10,800: a dog, the licence and the pack
  // of three, to the dollar.
  ASSERT_EQ(kivra("--seed 7 --clock " + std::string(friday) + " --data-dir data --frames 2"), 0) << read("stderr.txt");
  EXPECT_EQ(read("stderr.txt").find("reward"), std::string::npos) << "the shipped codes are whole: " << read("stderr.txt");
  write("data/item1.txt", "10800");
  std::filesystem::rename(path("data"), path("start"));
  const json codes = json::parse(read_binary_config())["reward_codes"];
  const std::string cash_code = codes["cash"], mik_code = codes["dogs"]["Mik"];

  json home = probe();
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");
  const std::vector<std::string> start_dogs = lines("item3.txt");
  const int food = home["food_player"];
  ASSERT_GE(food, 10);

  // The dog shop: the dog of the first place, bought with a hold.
  json store = tap(home, "$tore >");
  ASSERT_EQ(store["draw_camp"]["dogshop_state"], 0);
  json list = tap(store, "Go to Dog Shop  >");
  ASSERT_EQ(list["draw_camp"]["dogshop_state"], 5);
  const std::vector<int> stock = list["dogshop_array"].get<std::vector<int>>();
  const int place = static_cast<int>(std::find_if(stock.begin(), stock.end(), [](int id) { return id != 0; }) -
                                     stock.begin());
  ASSERT_LT(place, 6);
  const int dog = stock[place];
  std::vector<std::string> names;
  for (int id : stock) names.push_back(id == 0 ? "" : get_dog(id).dog_name);
  json card = tap(list, test_support::noted_name(names, static_cast<std::size_t>(place)));
  ASSERT_EQ(card["draw_camp"]["infocard_id"], dog);
  list = hold(card, "Buy ", 125);
  ASSERT_EQ(list["draw_camp"]["dogshop_state"], 5) << "bought, back at the list";
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(list["dogshop_array"][i], stock[i] == dog ? 0 : stock[i]) << "place " << i;
  EXPECT_EQ(list["money_player"], 10000);
  store = tap(list, "Back");

  // The licence, 1 to 2 for $4,000.
  store = reach(store, "Upgrade License");
  store = hold(store, "Upgrade License", 125);
  EXPECT_EQ(store["level_player"], 2);
  EXPECT_EQ(store["money_player"], 6000);

  // Ten food for the visit's price, cents and all.
  const double resale = store["draw_camp"]["foodsellcost"];
  store = reach(store, "Resell Food");
  store = hold(store, "Resell Food", 65);
  EXPECT_EQ(store["food_player"], food - 10);

  // Five kits free, three for the last $6,000 and the resale's cents.
  store = reach(store, "Pack of 5 Repair Kits");
  store = hold(store, "Pack of 5 Repair Kits", 125);
  store = reach(store, "Pack of 3 Repair Kits");
  store = hold(store, "Pack of 3 Repair Kits", 125);
  EXPECT_EQ(store["repairkits_player"], 8);
  EXPECT_NEAR(store["money_player"].get<double>(), resale, 1e-9);

  // The keypad: $4,510, Mik, and the cash code refused the second time.
  store = reach(store, "Secret Keypad >");
  json keypad = tap(store, "Secret Keypad >");
  ASSERT_EQ(keypad["draw_camp"]["dogshop_state"], 3);
  keypad = enter(keypad, cash_code);
  EXPECT_EQ(keypad["draw_camp"]["responsestring"], "I'm SHOCKED (have $4,510)");
  keypad = enter(keypad, mik_code);
  EXPECT_EQ(keypad["draw_camp"]["responsestring"], "Mik Joins the Battle!");
  keypad = enter(keypad, cash_code);
  EXPECT_EQ(keypad["draw_camp"]["responsestring"], "");
  EXPECT_EQ(read("data/rd.txt"), cash_code + "\n" + mik_code + "\n");
  store = tap(keypad, "Back to Shop");
  ASSERT_EQ(store["draw_camp"]["dogshop_state"], 0);
  home = tap(store, "Back");
  ASSERT_EQ(home["draw_camp"]["menu_state"], "main");

  // The files: money, the player record, the team with its yard, no sled.
  const double money = resale + 4510;
  EXPECT_NEAR(std::stod(read("data/item1.txt")), money, 0.006);
  const std::vector<std::string> player = lines("item2.txt");
  ASSERT_EQ(player.size(), 13u);
  EXPECT_EQ(player[2], std::to_string(food - 10));
  EXPECT_EQ(player[3], "70") << "five more food for the new level";
  EXPECT_EQ(player[7], "2");
  EXPECT_EQ(player[11], "8");
  std::vector<std::string> dogs = start_dogs;
  dogs.push_back(std::to_string(dog));
  dogs.push_back("224");
  EXPECT_EQ(lines("item3.txt"), dogs) << "the team as it was, then the bought dog and Mik";
  EXPECT_EQ(read("data/item4.txt"), read("start/item4.txt"));
  std::vector<int> yard;
  for (const json& entry : home["dogyard_array"]) yard.push_back(entry["dog_id"]);
  EXPECT_EQ(yard, (std::vector<int>{dog, 224})) << "the new dog stands in the dog yard";

  // The next visit: the store's stock still lacks the dog, and the board
  // draws from the villages of level 2.
  std::filesystem::remove_all(path("start"));
  std::filesystem::copy(path("data"), path("start"), std::filesystem::copy_options::recursive);
  script_.clear();
  next_ = 2;
  const json next_visit = probe();
  for (int i = 0; i < 6; ++i) EXPECT_NE(next_visit["dogshop_array"][i], dog);
  int highest = 0;
  for (int slot = 0; slot < 5; ++slot) {
    const village_record* village =
        find_village(next_visit["mission_array"][slot]["mission_location"].get<std::string>());
    ASSERT_NE(village, nullptr);
    highest = std::max(highest, village->village_level);
  }
  EXPECT_EQ(highest, 2) << next_visit["mission_array"].dump();
}

TEST_F(StoreVisit, WithoutItsConfigurationTheGameStartsAndSaysTheKeypadRefusesEveryCode) {
  // The game alone in a folder, with no config/kivra.json beside it or below
  // the working directory.
  std::filesystem::copy_file(KIVRA_BINARY, path("kivra"));
  const std::string command = "cd '" + directory + "' && ./kivra --headless --frames 3 --data-dir data 2>stderr.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(read("stderr.txt").find("no configuration file"), std::string::npos) << read("stderr.txt");
  EXPECT_NE(read("stderr.txt").find("the secret keypad refuses every code"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(path("data/item2.txt"))) << "the game went on to its first screen";
}

}  // namespace
