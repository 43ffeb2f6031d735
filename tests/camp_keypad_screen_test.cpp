// The keypad of the store on screen: typing with either finger, clearing,
// submitting, the flash of a firing key, and leaving and coming back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camp/store/redeem.h"
#include "core/game_state.h"
#include "effects/particles.h"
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

// A refusal is unmistakable: the sparks in the refusal's red, and the
// typed digits shown in red for a moment, shaking; the message line stays
// empty, as for every refusal.
TEST_F(KeypadScreen, ARefusedCodeShowsItsDigitsInRedAndItsSparksAreRed) {
  type("987");
  tap("submit");
  EXPECT_EQ(camp().responsestring, "");
  EXPECT_EQ(camp().codestring, "");
  EXPECT_EQ(camp().refused_code, "987");
  EXPECT_GT(camp().refusal_frames, 0);
  int sparks = 0;
  runtime.for_each<particle_generic>([&](particle_generic& spark) {
    ++sparks;
    EXPECT_EQ(spark.image_blend.r, keypad_refusal_red.r);
    EXPECT_EQ(spark.image_blend.g, keypad_refusal_red.g);
  });
  EXPECT_EQ(sparks, 15);
  // Red letters on the code line, above the keys.
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  const platform::Box key = *find_control("1");
  int red = 0;
  for (int y = static_cast<int>(key.top) - 80; y < static_cast<int>(key.top); ++y)
    for (int x = 0; x < 700; ++x)
      if ((pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF) ==
          0xFF4D4D)
        ++red;
  EXPECT_GT(red, 20);
  frames(60);
  EXPECT_EQ(camp().refusal_frames, 0) << "only for a moment";
}

// Digits typed on a keyboard go on the code line; Enter submits it.
TEST_F(KeypadScreen, KeyboardDigitsTypeAndEnterSubmits) {
  for (char digit : std::string("0451")) {
    input.key_event(platform::digit_key(digit - '0'), true);
    frame();
    input.key_event(platform::digit_key(digit - '0'), false);
    frame();
  }
  EXPECT_EQ(camp().codestring, "0451");
  input.key_event(platform::Key::enter, true);
  frame();
  input.key_event(platform::Key::enter, false);
  frame();
  EXPECT_EQ(camp().responsestring, "I'm SHOCKED (have $4,510)");
  EXPECT_EQ(camp().codestring, "");
  // Backspace is still the way back to the shop.
  back_key();
  EXPECT_EQ(camp().dogshop_state, 0);
}

}  // namespace
