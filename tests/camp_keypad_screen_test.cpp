// The keypad of the store on screen: typing with either finger, clearing,
// submitting, the flash of a firing key, and leaving and coming back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "store_support.h"

namespace {

class KeypadScreen : public store_support::store_room {
 protected:
  void SetUp() override {
    global.money_player = 1000;
    open_store();
    open_keypad();
  }
  std::uint32_t pixel_at_centre(std::string_view key) {
    const platform::Point at = centre_of(key);
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    return pixels[static_cast<std::size_t>(at.y) * platform::view_width + static_cast<std::size_t>(at.x)] & 0xFFFFFF;
  }
};

TEST_F(KeypadScreen, TwentyDigitsTypeInFullAndSubmitOnce) {
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "clear", "submit"})
    EXPECT_TRUE(has_control(key)) << key;
  type("24242424242424242424");
  EXPECT_EQ(camp().codestring, "24242424242424242424");
  tap("submit");
  EXPECT_EQ(camp().codestring, "");
  EXPECT_EQ(camp().responsestring, "Have some Repair Kits");
  EXPECT_EQ(global.repairkits_player, 3);
  EXPECT_EQ(plays_of("reward"), 1);
  EXPECT_EQ(plays_of("keypad_click"), 21);
}

TEST_F(KeypadScreen, ClearAfterASuccessEmptiesTheMessageAndTheCode) {
  type("0451");
  tap("submit");
  ASSERT_EQ(camp().responsestring, "I'm SHOCKED (have $4,510)");
  type("12");
  tap("clear");
  EXPECT_EQ(camp().responsestring, "");
  EXPECT_EQ(camp().codestring, "");
  EXPECT_EQ(global.money_player, 5510);
}

TEST_F(KeypadScreen, LeavingAndComingBackKeepsTheDigitsButNotTheMessage) {
  type("0451");
  tap("submit");
  type("21");
  files.storage().remove("item3.txt");
  tap("Back to Shop");
  EXPECT_EQ(camp().dogshop_state, 0);
  EXPECT_TRUE(files.has("item3.txt"));
  open_keypad();
  EXPECT_EQ(camp().codestring, "21");
  EXPECT_EQ(camp().responsestring, "");

  // The Back key leaves the same way.
  back_key();
  EXPECT_EQ(camp().dogshop_state, 0);
  EXPECT_EQ(camp().codestring, "21");
}

TEST_F(KeypadScreen, TheSecondFingerTypesDigitsButDoesNotSubmit) {
  // The first finger rests on the title; the second taps 7, then submit.
  input.touch_press(0, 100, 60);
  frame();
  for (const char* key : {"7", "submit"}) {
    const platform::Point at = centre_of(key);
    input.touch_press(1, at.x, at.y);
    frame();
    input.touch_release(1);
    frame();
  }
  EXPECT_EQ(camp().codestring, "7");
  EXPECT_EQ(plays_of("refusal"), 0);
  input.touch_release(0);
  frame();
  EXPECT_EQ(camp().codestring, "7") << "the first finger lifted over no key";
}

TEST_F(KeypadScreen, AKeyIsDarkGreyInTheFrameItFiresAndAnUnknownCodeIsRefused) {
  EXPECT_NE(pixel_at_centre("5"), 0x404040u);
  const platform::Point at = centre_of("5");
  input.touch_press(0, at.x, at.y);
  frame();
  EXPECT_NE(pixel_at_centre("5"), 0x404040u) << "not while held";
  input.touch_release(0);
  frame();
  EXPECT_EQ(pixel_at_centre("5"), 0x404040u);
  EXPECT_EQ(camp().codestring, "5");
  frame();
  EXPECT_NE(pixel_at_centre("5"), 0x404040u);

  tap("submit");
  EXPECT_EQ(camp().responsestring, "");
  EXPECT_EQ(plays_of("refusal"), 1);
  EXPECT_EQ(global.money_player, 1000);
  EXPECT_EQ(file("rd.txt"), "");
}

}  // namespace
