// The options: each setting tap saved at once, the volume's wrap and bar,
// the hidden developer switch and the 120-frame reset hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "effects/particles.h"
#include "menu_support.h"

namespace {

// A player with a figure, a few starts in: the menu opens on the main view.
class MenuOptions : public menu_support::MenuRoom {
 protected:
  MenuOptions() {
    files.put("settings.txt", "3\n0\n0\n0\n0\n0\n2\n");
    files.put("launched.txt", "2");
    launch();
    tap("Options");
  }

  std::vector<int> saved_settings() const {
    std::vector<int> values;
    std::istringstream lines(files.get("settings.txt").value_or(""));
    std::string line;
    while (std::getline(lines, line))
      if (!line.empty()) values.push_back(std::stoi(line));
    return values;
  }
  std::string dev_file() const { return files.get("item5.txt").value_or("(missing)"); }

  // Presses on the row for `frames_down` frames, lifts, and lets the cursor park.
  void hold_reset(int frames_down) {
    const platform::Box row = box_of("Reset Player Data");
    input.touch_press(0, 300, (row.top + row.bottom) / 2);
    for (int i = 0; i < frames_down; ++i) counted_frame();
    input.touch_release(0);
    for (int i = 0; i < 6; ++i) counted_frame();
  }
  void counted_frame() {
    frame();
    if (menu() && menu()->reset_holder > highest_count) highest_count = menu()->reset_holder;
  }
  int highest_count = 0;

  // Whether any pixel of the column between two heights is pure cyan.
  bool cyan_between(double x, double top, double bottom) {
    gfx.snap();
    for (double y = top; y <= bottom; ++y)
      if (gfx.at(x, y) == 0x00FFFF) return true;
    return false;
  }
};

TEST_F(MenuOptions, EachSettingTapIsSavedAtOnce) {
  struct setting_case {
    const char* control;
    int line;  // of settings.txt, from 0
    std::vector<int> values;  // shown after each tap, in turn
  };
  const setting_case cases[] = {
      {"Control Style", 2, {1, 0}},
      {"Notifications", 4, {1, 0}},
      {"Camp Screen", 5, {1, 0}},
      {"Gender", 6, {3, 1, 2, 3, 1}},  // starts at 2; above 3 comes 1
  };
  for (const setting_case& c : cases) {
    for (int value : c.values) {
      tap(c.control);
      ASSERT_EQ(saved_settings().size(), 7u);
      EXPECT_EQ(saved_settings()[static_cast<std::size_t>(c.line)], value) << c.control;
    }
  }
  EXPECT_EQ(view(), "options");
  // A value that is no figure reads "OOPS" until the next tap makes it 1.
  global.player_gender = 0;
  tap("Gender");
  EXPECT_EQ(global.player_gender, 1);
  EXPECT_EQ(gender_word(0), "OOPS");
  EXPECT_EQ(gender_word(4), "OOPS");
  EXPECT_EQ(gender_word(3), "Non-Binary");
}

TEST_F(MenuOptions, VolumeWrapsFromTenToZeroAndItsBarEmpties) {
  const platform::Box volume = box_of("SFX Volume");
  const platform::Box next_row = box_of("Control Style");
  for (int expected = 4; expected <= 10; ++expected) {
    tap("SFX Volume");
    EXPECT_EQ(global.volume_sfx, expected);
  }
  // At 10 of 10 the bar reaches the right edge.
  EXPECT_TRUE(cyan_between(760, volume.bottom, next_row.top));
  tap("SFX Volume");
  EXPECT_EQ(global.volume_sfx, 0);
  EXPECT_EQ(saved_settings()[0], 0);
  frame();
  EXPECT_FALSE(cyan_between(4, volume.bottom, next_row.top));
  EXPECT_FALSE(cyan_between(384, volume.bottom, next_row.top));
}

TEST_F(MenuOptions, SixthTapOnTheTitleSwitchesDeveloperModeEvenAcrossAVisitToTheMainView) {
  for (int i = 0; i < 5; ++i) tap("Options");
  EXPECT_EQ(menu()->dev_tapper, 5);
  EXPECT_EQ(global.dev_mode, 0);
  tap("Back");
  ASSERT_EQ(view(), "main");
  tap("Options");
  ASSERT_EQ(view(), "options");
  EXPECT_EQ(menu()->dev_tapper, 5);

  tap("Options");
  EXPECT_EQ(global.dev_mode, 1);
  EXPECT_EQ(menu()->dev_tapper, 0);
  EXPECT_EQ(dev_file(), "1\n");
  // The burst of sparks at the finger.
  EXPECT_EQ(runtime.count<particle_generic>(), 10);
  // Developer mode shows its way out; six more taps switch it back too.
  box_of("UwU Disable Dev Mode UwU");
  for (int i = 0; i < 6; ++i) tap("Options");
  EXPECT_EQ(global.dev_mode, 0);
  EXPECT_EQ(dev_file(), "0\n");
  EXPECT_FALSE(menu()->control_box("UwU Disable Dev Mode UwU"));
}

TEST_F(MenuOptions, LeavingTheRoomForgetsTheTapsButTheFlagFileIsReadAgain) {
  for (int i = 0; i < 5; ++i) tap("Options");
  key(platform::Key::r);  // a restart: start-up runs and a new controller opens
  ASSERT_EQ(view(), "main");
  EXPECT_EQ(menu()->dev_tapper, 0);
  tap("Options");
  tap("Options");
  EXPECT_EQ(global.dev_mode, 0);
  EXPECT_EQ(menu()->dev_tapper, 1);

  // A saved flag survives the restart, though start-up clears it first.
  files.put("item5.txt", "1\n");
  key(platform::Key::r);
  EXPECT_EQ(global.dev_mode, 1);
  show("options");
  tap("UwU Disable Dev Mode UwU");
  EXPECT_EQ(global.dev_mode, 0);
  EXPECT_EQ(dev_file(), "0\n");
}

TEST_F(MenuOptions, ResetHoldLiftedBeforeThe121stCountedFrameCancels) {
  // The cursor lingers for the release frame and three more, so a finger
  // down for 116 frames counts 120: not past the maximum.
  hold_reset(116);
  EXPECT_EQ(highest_count, 120);
  EXPECT_EQ(view(), "options");
  EXPECT_EQ(menu()->reset_holder, 0);
  EXPECT_EQ(files.get("launched.txt"), "3");
  EXPECT_TRUE(files.has("item1.txt"));
  // The sweep is gone with the count.
  gfx.snap();
  EXPECT_NE(gfx.at(10, 600), 0xFF0000u);
}

TEST_F(MenuOptions, ResetHoldPassingTheMaximumWipesAndRestarts) {
  files.put("item5.txt", "1\n");
  const std::string settings = *files.get("settings.txt");
  // Half-way, the red sweep covers the left half of the whole screen.
  const platform::Box row = box_of("Reset Player Data");
  input.touch_press(0, 300, (row.top + row.bottom) / 2);
  frames(60);
  gfx.snap();
  EXPECT_EQ(gfx.at(10, 20), 0xFF0000u);
  EXPECT_EQ(gfx.at(370, 1300), 0xFF0000u);
  EXPECT_NE(gfx.at(500, 20), 0xFF0000u);
  frames(57);
  input.touch_release(0);
  frames(4);  // the 121st counted frame fires
  frame();
  EXPECT_EQ(files.get("launched.txt"), "1");  // a new count, from a deleted file
  EXPECT_EQ(view(), "camp mode");
  EXPECT_EQ(files.get("settings.txt"), settings);
  EXPECT_FALSE(files.has("item5.txt"));
  EXPECT_EQ(global.dev_mode, 0);
}

}  // namespace
