// The reward codes of the store keypad: the table read from the
// configuration, each row's reward granted once, and every other code refused
// with nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "camp/store/redeem.h"
#include "camp/store/reward_codes.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/files/config.h"
#include "store_support.h"
#include "test_support.h"

namespace {

using nlohmann::json;

// Redeems codes through the store keypad's rules and compares money, food, yards, the response
// text and the stored files with what each code should bring. The KeypadRules tests start from
// known player values and a table of test codes; submit hands a code to redeem, and the saved
// files are then read back by name. The RewardCodeTable tests have no fixture: they pass
// configurations to the reader and loader and look at which table is active afterwards. Game state
// and the active table are global, so the order of resets, loads and redemptions matters.
const platform::Box submit_key{536, 984, 716, 1164};
const std::vector<std::string> reward_files = {"item1.txt", "item2.txt", "item3.txt", "item4.txt", "rd.txt"};

class KeypadRules : public test_support::state_test {
 protected:
  // Food starts well below its maximum so that the two kinds of food reward can be told apart:
  // filling up ends at 65, adding 500 ends at 510.
  KeypadRules() {
    global.money_player = 1000;
    global.food_player = 10;
    global.food_player_max = 65;
  }
  // Which of the files a reward may write exist now.
  std::set<std::string> written() const {
    std::set<std::string> names;
    // Only the names in reward_files are looked for, so any other stored file goes unnoticed here.
    // A set lets the result be compared without regard to order.
    for (const std::string& name : reward_files)
      if (files.has(name)) names.insert(name);
    return names;
  }
  bool submit(const std::string& code) { return redeem(code, response, submit_key); }
  // A file that does not exist reads as an empty text, so a comparison with "" cannot tell a
  // missing file from an empty one; written() can.
  std::string file(const char* name) const { return files.get(name).value_or(""); }

  store_support::scoped_reward_codes codes;
  // Filled from the start, so a call that leaves the response alone cannot pass for one that
  // empties it.
  std::string response = "left over";
};

// Money and food are the totals expected after the reward, not the amounts granted: the cash
// code's 5510 is the starting 1000 plus 4510.
struct reward_case {
  std::string code;
  std::string message;
  double money;
  int food;
  int kits;
  int sled;  // sled added to the yard, 0 none
  int dog;   // dog added to the yard, 0 none
  std::set<std::string> files;
};

// Five rows, one for each village and six more make the list; the caller's check for 25 therefore
// holds only with 14 villages.
std::vector<reward_case> reward_cases() {
  // Here the name stands for a set of files: those written by a reward that changes both money and
  // food.
  const std::set<std::string> money_player = {"item1.txt", "item2.txt", "rd.txt"};
  std::vector<reward_case> cases = {
      {"0451", "I'm SHOCKED (have $4,510)", 5510, 10, 0, 0, 0, {"item1.txt", "rd.txt"}},
      {"104", "LAUNCH DAY!!", 1000, 10, 0, 104, 0, {"item4.txt", "rd.txt"}},
      {"3000", "Have some Food and Cash!", 3500, 65, 0, 0, 0, money_player},
      {"300", "Have some Food and Cash!", 3500, 65, 0, 0, 0, money_player},
      {"14141", "Welcome to B-Town", 1000, 10, 0, 14, 0, {"item4.txt", "rd.txt"}},
  };
  // The villages count up from 50000, except that the last has the six-digit 600000. Each adds
  // 1000 to the money and fills the food to 65.
  for (int i = 0; i < reward_villages; ++i)
    cases.push_back({i + 1 == reward_villages ? "600000" : std::to_string(50000 + i),
                     "Thank You " + std::string(reward_village_names[static_cast<std::size_t>(i)]) + "!", 2000, 65,
                     0, 0, 0, money_player});
  cases.push_back({"1919", "FOOD!!", 1000, 510, 0, 0, 0, {"item2.txt", "rd.txt"}});
  cases.push_back({"2020", "Mik Joins the Battle!", 1000, 10, 0, 0, 224, {"item3.txt", "rd.txt"}});
  cases.push_back({"2121", "Grace still runs!", 1000, 10, 0, 0, 225, {"item3.txt", "rd.txt"}});
  cases.push_back({"2222", "PENNY! COME!! C'MERE!!", 1000, 10, 0, 0, 226, {"item3.txt", "rd.txt"}});
  cases.push_back({"2323", "LUKE! Cmere dog.", 1000, 10, 0, 0, 227, {"item3.txt", "rd.txt"}});
  // This code is larger than 18446744073709551615, the greatest unsigned 64-bit number, so codes
  // have to stay text all the way through.
  cases.push_back({"24242424242424242424", "Have some Repair Kits", 1000, 10, 3, 0, 0, {"item2.txt", "rd.txt"}});
  return cases;
}

TEST_F(KeypadRules, EveryRowGrantsItsRewardOnceWithItsMessageAndItsFiles) {
  // The 24 rows, with a 3-digit and a 4-digit shared code for row 3.
  const std::vector<reward_case> cases = reward_cases();
  ASSERT_EQ(cases.size(), 25u);
  for (const reward_case& row : cases) {
    SCOPED_TRACE(row.code);
    // Without the reset the redeemed list would still hold the codes of earlier rows, and the
    // check for a single entry at the end of the round would fail.
    reset_game_state();
    global.money_player = 1000;
    global.food_player = 10;
    global.food_player_max = 65;
    // Saved as they stand, then gone: the files the reward writes are the
    // ones that appear. (A save writes its group's members that changed.)
    io_export_money();
    io_export_player();
    io_export_dogs();
    io_export_sleds();
    for (const std::string& name : reward_files) files.storage().remove(name);

    EXPECT_TRUE(submit(row.code));
    EXPECT_EQ(response, row.message);
    EXPECT_EQ(global.money_player, row.money);
    EXPECT_EQ(global.food_player, row.food);
    EXPECT_EQ(global.repairkits_player, row.kits);
    EXPECT_EQ(global.sledyard_size, row.sled ? 1 : 0);
    // The first place is read only when a sled is expected, since the yard may hold no element
    // otherwise.
    if (row.sled) EXPECT_EQ(global.sledyard_array[0], row.sled);
    EXPECT_EQ(global.dogyard_size, row.dog ? 1 : 0);
    if (row.dog) EXPECT_EQ(global.dogyard_array[0].dog_id, row.dog);
    EXPECT_EQ(written(), row.files);
    EXPECT_EQ(file("rd.txt"), row.code + "\n");

    // Once only: the same code again grants nothing and writes nothing.
    const std::string saved_money = file("item1.txt");
    EXPECT_FALSE(submit(row.code));
    EXPECT_EQ(response, "");
    EXPECT_EQ(global.money_player, row.money);
    EXPECT_EQ(global.food_player, row.food);
    // No row grants both a dog and a sled, so the two sizes add up to 1 for a yard reward and 0
    // for the others, before and after the repeat.
    EXPECT_EQ(global.dogyard_size + global.sledyard_size, row.dog || row.sled ? 1 : 0);
    EXPECT_EQ(file("item1.txt"), saved_money);
    EXPECT_EQ(global.redeemed_array, std::vector<std::string>{row.code});
  }
}

TEST_F(KeypadRules, ARedeemedCodeStaysRefusedAfterARestartUntilTheFileGoes) {
  ASSERT_TRUE(submit("0451"));
  ASSERT_TRUE(submit("2020"));
  EXPECT_EQ(file("rd.txt"), "0451\n2020\n");

  // The reset stands for the restart: it empties memory but leaves the stored files, so the
  // refusal below can only come from what the import read out of rd.txt.
  reset_game_state();
  io_import_redeemed();
  global.money_player = 1000;
  EXPECT_FALSE(submit("0451"));
  EXPECT_EQ(global.money_player, 1000);
  // The answer is 0 for a code already redeemed and 1 for one that is still new.
  EXPECT_EQ(check_redeemed("2020"), 0);
  EXPECT_EQ(check_redeemed("2121"), 1);

  // Reset Player Data deletes rd.txt: every code is new again.
  io_reset();
  reset_game_state();
  io_import_redeemed();
  EXPECT_TRUE(submit("0451"));
}

TEST_F(KeypadRules, UnknownEmptyPrefixAndExtendedCodesAreRefusedWithNothingChanged) {
  // One good code first, so that rd.txt and item3.txt exist and a refusal that touched either
  // would show.
  ASSERT_TRUE(submit("2121"));
  const std::string money = file("item1.txt"), dogs = file("item3.txt");
  // "045" begins the cash code, "04510" runs past it, "451" drops its
  // leading zero, "30001" runs past the shared "3000", and the kit code
  // lacks its last digit.
  for (const std::string code : {"9999", "", "045", "04510", "451", "30001", "2424242424242424242"}) {
    SCOPED_TRACE("code \"" + code + "\"");
    // Refilled each round, so that the empty response is the work of this refusal and not of the
    // one before.
    response = "left over";
    EXPECT_FALSE(submit(code));
    EXPECT_EQ(response, "");
    EXPECT_EQ(global.money_player, 1000);
    EXPECT_EQ(global.food_player, 10);
    EXPECT_EQ(written(), (std::set<std::string>{"item3.txt", "rd.txt"}));
    EXPECT_EQ(file("item3.txt"), dogs);
    EXPECT_EQ(file("rd.txt"), "2121\n") << "refused codes are not remembered";
  }
  EXPECT_EQ(global.redeemed_array, std::vector<std::string>{"2121"});
}

TEST_F(KeypadRules, ACodeAlreadyRedeemedDoesNotEvenRewriteTheFile) {
  // rd.txt as another version of the game may have left it; only a code not
  // yet redeemed rewrites it in full.
  files.put("rd.txt", "0451\nkept as it was\n");
  // The list in memory matches only the first line of the file. The second line exists nowhere
  // else, so it is lost as soon as the file is written from the list.
  global.redeemed_array = {"0451"};
  EXPECT_FALSE(submit("0451"));
  EXPECT_EQ(file("rd.txt"), "0451\nkept as it was\n");
  // An unknown code gets past the redeemed check, and the file is written anew from the list. The
  // code itself is not added, which leaves just "0451".
  EXPECT_FALSE(submit("8888"));
  EXPECT_EQ(file("rd.txt"), "0451\n");
}

TEST_F(KeypadRules, FoodPassesTheMaximumAndYardRewardsFillTheFirstEmptyPlace) {
  global.food_player = 60;
  ASSERT_TRUE(submit("1919"));
  EXPECT_EQ(global.food_player, 560) << "500 on top, past the maximum of 65";

  // A dog_id of 0 marks an empty place, and the size counts places rather than dogs: the new dog
  // takes the middle one and the size stays 3.
  global.dogyard_array = {{5, 0}, {0, 0}, {7, 0}};
  global.dogyard_size = 3;
  ASSERT_TRUE(submit("2222"));
  EXPECT_EQ(global.dogyard_size, 3);
  EXPECT_EQ(global.dogyard_array[1].dog_id, 226);

  // One empty place for two sleds: 14 goes into index 1, and 104 finds no gap and is appended as
  // the third.
  global.sledyard_array = {3, 0};
  global.sledyard_size = 2;
  ASSERT_TRUE(submit("14141"));
  ASSERT_TRUE(submit("104"));
  EXPECT_EQ(global.sledyard_array[1], 14) << "the empty place first";
  ASSERT_EQ(global.sledyard_size, 3) << "then a new place at the end";
  EXPECT_EQ(global.sledyard_array[2], 104);
}

TEST_F(KeypadRules, TwittercodesAnswersOnlyToTheSharedCodes) {
  // The cash code is good in redeem, but this function must not grant it; 3030 below is one of the
  // shared codes.
  EXPECT_FALSE(twittercodes("0451", response, 0, 0));
  EXPECT_EQ(global.money_player, 1000);
  EXPECT_TRUE(twittercodes("3030", response, 0, 0));
  EXPECT_EQ(global.money_player, 3500);
  EXPECT_EQ(global.food_player, 65);
  EXPECT_EQ(response, "Have some Food and Cash!");
}

// --- The table in the configuration ---

json section_with(const std::string& key, const json& value) {
  // Starts from a whole, valid section and replaces a single key, so the problem reported can only
  // come from that key.
  json section = store_support::test_reward_section();
  section[key] = value;
  return json{{"reward_codes", section}};
}

TEST(RewardCodeTable, ABrokenTableIsNamedAndLeavesTheKeypadRefusingEveryCode) {
  // One entry fewer leaves 32 shared codes where 33 are required.
  json short_shared = store_support::test_reward_section()["shared"];
  short_shared.erase(short_shared.begin());
  json three_fours = store_support::test_reward_section()["shared"];
  // A 3-digit entry is replaced by a 4-digit one. The count is still 33, so only the check on the
  // lengths can object.
  three_fours[31] = "3999";  // 32 of 4 digits and 1 of 3
  json long_newtok = store_support::test_reward_section()["villages"];
  long_newtok["Newtok"] = "50000";
  json no_luke = store_support::test_reward_section()["dogs"];
  no_luke.erase("Luke");
  const struct {
    const char* name;
    json configuration;
    std::string problem_part;
  } cases[] = {
      {"no section", json{{"urls", json::object()}}, "section is missing"},
      {"cash of 3 digits", section_with("cash", "045"), "cash must have 4 digits"},
      {"a number loses its zero", section_with("cash", 451), "cash is missing or not a text"},
      {"letters", section_with("food", "19a9"), "food is not a text of digits"},
      {"32 shared codes", section_with("shared", short_shared), "shared must list 33"},
      {"the wrong mix of lengths", section_with("shared", three_fours), "31 codes of 4 digits and 2 of 3"},
      {"Newtok of 5 digits", section_with("villages", long_newtok), "villages.Newtok must have 6 digits"},
      {"a dog missing", section_with("dogs", no_luke), "dogs.Luke"},
      {"a 19-digit kit code", section_with("repair_kits", "2424242424242424242"), "20 digits"},
      {"a code twice", section_with("food", "2020"), "2020 stands in the table twice"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    reward_codes codes;
    EXPECT_NE(read_reward_codes(row.configuration, codes).find(row.problem_part), std::string::npos)
        << read_reward_codes(row.configuration, codes);
    // A good table is put in force before each broken one is loaded, so the null pointer
    // afterwards proves that the failed load removed it rather than that none was there.
    set_reward_codes(store_support::test_reward_codes());
    const std::string problem = load_reward_codes(platform::Config::from_text(row.configuration.dump()));
    EXPECT_NE(problem, "");
    EXPECT_EQ(active_reward_codes(), nullptr);
  }

  // No file, a file that is not there, a folder in its place, or text that is
  // not JSON: the game starts, the keypad refuses.
  for (const std::string& path : {std::string(""), std::string("/nonexistent/kivra.json"),
                                  std::filesystem::temp_directory_path().string()}) {
    EXPECT_NE(load_reward_codes(platform::Config::load(path)), "");
    EXPECT_EQ(active_reward_codes(), nullptr);
  }
  EXPECT_NE(load_reward_codes(platform::Config::from_text("{\"reward_codes\": ")), "");

  // The last load above left no table active, so even the cash code is refused here. The storage
  // is set up by hand because this test has no fixture.
  test_support::scoped_storage files;
  std::string response;
  EXPECT_FALSE(redeem("0451", response, submit_key));
  EXPECT_TRUE(global.redeemed_array.empty());
}

TEST(RewardCodeTable, TheShippedConfigurationHoldsAWholeTable) {
  // The configuration the build puts beside the game.
  const std::string binary = KIVRA_BINARY;
  // Everything after the last slash is the program's name: "/a/b/game" gives
  // "/a/b/config/kivra.json".
  const std::string path = binary.substr(0, binary.rfind('/')) + "/config/kivra.json";
  const platform::Config config = platform::Config::load(path);
  // Checked before the table, so that a missing or unreadable file is reported as such and not as
  // a fault of the codes.
  ASSERT_EQ(config.problem(), "");
  EXPECT_EQ(load_reward_codes(config), "");
  ASSERT_NE(active_reward_codes(), nullptr);
  EXPECT_EQ(active_reward_codes()->shared.size(), 33u);
  // The active table outlives the test, so it is cleared to keep later tests from starting with
  // it.
  clear_reward_codes();
}

}  // namespace
