// Which view the menu opens on, start after start, from the launch count
// that start-up keeps and the figure chosen: the home-style choice while no
// figure is chosen and once more after, the review request on the fifth
// start, and what each answer and a reset do to the count.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "menu_support.h"
#include "new_game.h"

namespace {

using menu_support::MenuRoom;

// The numbers of a save file, one a line.
std::vector<double> file_numbers(const std::optional<std::string>& text) {
  std::vector<double> numbers;
  if (!text) return numbers;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty()) numbers.push_back(std::stod(line));
  return numbers;
}

class MenuLaunchCount : public MenuRoom {
 protected:
  std::string launched_file() const { return files.get("launched.txt").value_or("(missing)"); }
  int saved_gender() const {
    const std::vector<double> settings = file_numbers(files.get("settings.txt"));
    return settings.size() == 7 ? static_cast<int>(settings[6]) : -1;
  }
  // A player who has chosen a figure and has started the game `starts` times since.
  void seed_chosen_figure(int starts) {
    files.put("settings.txt", "7\n0\n0\n0\n0\n0\n1\n");
    files.put("launched.txt", std::to_string(starts));
  }

  void act(const std::string& action) {
    if (action == "launch") return launch();
    if (action == "restart") return restart();
    if (action == "choose figure") {
      ASSERT_EQ(view(), "camp mode");
      tap("Explorable!");
      ASSERT_EQ(view(), "gender select");
      return tap("Male");
    }
    if (action == "back out") return tap("Back");
    if (action == "reset") {
      show("options");
      const platform::Box row = box_of("Reset Player Data");
      input.touch_press(0, 200, (row.top + row.bottom) / 2);
      frames(117);
      input.touch_release(0);
      frames(6);
      return;
    }
    FAIL() << "unknown action " << action;
  }

  struct start_step {
    const char* action;
    const char* view;      // shown after the action
    const char* launched;  // launched.txt after the action
  };
  void run_story(const std::vector<start_step>& story) {
    for (std::size_t i = 0; i < story.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i) + ": " + story[i].action);
      act(story[i].action);
      EXPECT_EQ(view(), story[i].view);
      EXPECT_EQ(launched_file(), story[i].launched);
    }
  }
};

TEST(MenuFirstView, FromLaunchCountAndFigure) {
  struct first_view_case {
    int launched, player_gender;
    const char* view;
  };
  const first_view_case cases[] = {
      {0, 0, "camp mode"}, {1, 0, "camp mode"},   {1, 2, "camp mode"}, {2, 1, "main"},
      {4, 3, "main"},      {5, 1, "review ui"},   {6, 1, "main"},      {5, 0, "review ui"},  // the review wins
  };
  for (const first_view_case& c : cases)
    EXPECT_EQ(first_menu_state(c.launched, c.player_gender), c.view)
        << "launched " << c.launched << ", figure " << c.player_gender;
}

TEST_F(MenuLaunchCount, FromTheFirstStartToTheReviewRequest) {
  run_story({
      {"launch", "camp mode", "0"},  // no files at all: start-up puts the count back to 0
      {"choose figure", "main", "0"},
      {"restart", "camp mode", "1"},  // the first start after the choice asks once more
      {"choose figure", "main", "1"},
      {"restart", "main", "2"},
      {"restart", "main", "3"},
      {"restart", "main", "4"},
      {"restart", "review ui", "5"},
  });
  EXPECT_EQ(saved_gender(), 1);
}

TEST_F(MenuLaunchCount, WithoutAFigureEveryStartAsksAndTheCountStaysAtZero) {
  run_story({
      {"launch", "camp mode", "0"},
      {"back out", "main", "0"},
      {"restart", "camp mode", "0"},
      {"restart", "camp mode", "0"},
  });
  // Backing out leaves no figure, which the options call "OOPS".
  act("back out");
  show("options");
  EXPECT_EQ(global.player_gender, 0);
  EXPECT_EQ(gender_word(global.player_gender), "OOPS");
  box_of("Gender");
}

struct answer_case {
  const char* answer;
  double money_added;
  const char* launched_after;  // launched.txt right after the answer
  // The starts that follow: (action, view, launched.txt).
  std::vector<std::array<const char*, 3>> then;
};

// gtest names each case by its answer, not by its bytes.
void PrintTo(const answer_case& c, std::ostream* out) { *out << c.answer; }

class MenuReviewAnswer : public MenuLaunchCount, public ::testing::WithParamInterface<answer_case> {};

TEST_P(MenuReviewAnswer, MoneyAndTheStartsAfterIt) {
  const answer_case& c = GetParam();
  seed_chosen_figure(4);
  files.put("item1.txt", "1234.5");
  act("launch");
  ASSERT_EQ(view(), "review ui");
  ASSERT_EQ(launched_file(), "5");
  ASSERT_EQ(global.money_player, 1234.5);

  tap(c.answer);
  EXPECT_EQ(view(), "main");
  EXPECT_EQ(global.money_player, 1234.5 + c.money_added);
  EXPECT_EQ(file_numbers(files.get("item1.txt")), std::vector<double>{1234.5 + c.money_added});
  EXPECT_EQ(launched_file(), c.launched_after);

  std::vector<start_step> story;
  for (const auto& step : c.then) story.push_back({step[0], step[1], step[2]});
  run_story(story);
}

INSTANTIATE_TEST_SUITE_P(
    MenuReview, MenuReviewAnswer,
    ::testing::Values(
        // Held at 5, the count passes it at the next start and never comes back.
        answer_case{"YEA!", 8000, "5", {{"restart", "main", "6"}, {"restart", "main", "7"}, {"restart", "main", "8"}}},
        answer_case{"Naw.", 3000, "5", {{"restart", "main", "6"}, {"restart", "main", "7"}, {"restart", "main", "8"}}},
        answer_case{"Later Maybe?",
                    0,
                    "0",
                    {{"restart", "camp mode", "1"},
                     {"choose figure", "main", "1"},
                     {"restart", "main", "2"},
                     {"restart", "main", "3"},
                     {"restart", "main", "4"},
                     {"restart", "review ui", "5"}}}),
    [](const ::testing::TestParamInfo<answer_case>& info) {
      const std::string answer = info.param.answer;
      return answer == "YEA!" ? std::string("Yea") : answer == "Naw." ? std::string("Naw") : std::string("Later");
    });

TEST_F(MenuLaunchCount, BackingOutOfTheReviewAddsNothingAndKeepsTheCount) {
  seed_chosen_figure(4);
  files.put("item1.txt", "250");
  act("launch");
  ASSERT_EQ(view(), "review ui");
  key(platform::Key::backspace);
  EXPECT_EQ(view(), "main");
  EXPECT_EQ(global.money_player, 250);
  EXPECT_EQ(files.get("item1.txt"), "250");
  EXPECT_EQ(launched_file(), "5");
  EXPECT_TRUE(browser.opened().empty());
}

TEST_F(MenuLaunchCount, AResetKeepsTheFigureSoTheCountRunsOnToTheReview) {
  seed_chosen_figure(2);
  files.put("item1.txt", "999");
  files.put("rd.txt", "0042\n");
  const std::string settings = *files.get("settings.txt");
  run_story({
      {"launch", "main", "3"},
      {"reset", "camp mode", "1"},  // the count's file is gone: this start counts 1
  });
  EXPECT_EQ(files.get("settings.txt"), settings);
  // The old purse and codes are gone; start-up set up a new camp.
  EXPECT_EQ(global.money_player, new_game_money);
  EXPECT_FALSE(files.has("rd.txt"));
  EXPECT_TRUE(global.redeemed_array.empty());
  run_story({
      {"choose figure", "main", "1"},
      {"restart", "main", "2"},
      {"restart", "main", "3"},
      {"restart", "main", "4"},
      {"restart", "review ui", "5"},
  });
}

}  // namespace
