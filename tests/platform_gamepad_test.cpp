// Game controllers: what a pad's buttons and stick mean as keys, and a
// virtual pad read through SDL's game controller API like a real one, from
// plugging in to unplugging.
#include <gtest/gtest.h>

#include "platform/input/gamepad.h"
#include "platform/input/input.h"

namespace {

using platform::Key;
using platform::PadButton;
using platform::PadKeys;

TEST(PadKeys, DpadAndStickAreArrowsAndTheButtonsEnterBackAndPause) {
  constexpr int count = static_cast<int>(PadButton::count);
  const struct {
    PadButton button;  // pressed alone; `count` for none
    double x, y;
    PadKeys keys;
  } cases[] = {
      {PadButton::count, 0, 0, {}},
      {PadButton::count, -0.4, 0.45, {}},  // a stick resting a little off centre steers nothing
      {PadButton::count, -0.8, 0, {.left = true}},
      {PadButton::count, 1, 0, {.right = true}},
      {PadButton::count, 0.6, -0.7, {.right = true, .up = true}},
      {PadButton::count, 0, 0.5, {.down = true}},
      {PadButton::left, 0, 0, {.left = true}},
      {PadButton::down, 0, 0, {.down = true}},
      {PadButton::a, 0, 0, {.enter = true}},
      {PadButton::b, 0, 0, {.back = true}},
      {PadButton::start, 0, 0, {.pause = true}},
  };
  for (const auto& c : cases) {
    bool buttons[count] = {};
    if (c.button != PadButton::count) buttons[static_cast<int>(c.button)] = true;
    EXPECT_EQ(platform::pad_keys(buttons, c.x, c.y), c.keys) << static_cast<int>(c.button) << " " << c.x << "," << c.y;
  }
  EXPECT_EQ(platform::pad_button_from_name("Start"), PadButton::start);
  EXPECT_FALSE(platform::pad_button_from_name("start"));
}

TEST(Gamepads, AVirtualPadIsFoundPressesKeysAndLetsGoWhenUnplugged) {
  auto pads = platform::Gamepads::open(true);
  ASSERT_TRUE(pads) << "no game controller subsystem";
  platform::Input input;
  const auto frame = [&] {
    input.begin_frame();
    pads->update(input);
  };
  ASSERT_TRUE(pads->connect_virtual());
  frame();
  EXPECT_EQ(pads->connected(), 1);

  pads->set_virtual_button(PadButton::a, true);
  frame();
  EXPECT_TRUE(input.key_pressed(Key::enter));
  frame();
  EXPECT_TRUE(input.key_held(Key::enter)) << "held for as long as the button";
  EXPECT_FALSE(input.key_pressed(Key::enter));
  pads->set_virtual_button(PadButton::a, false);
  frame();
  EXPECT_TRUE(input.key_released(Key::enter));

  pads->set_virtual_stick(-1, 0);
  frame();
  EXPECT_TRUE(input.key_held(Key::left));
  pads->set_virtual_button(PadButton::start, true);
  frame();
  EXPECT_TRUE(input.key_pressed(Key::escape));

  // Unplugged while steering: the sled does not go on steering.
  pads->disconnect_virtual();
  frame();
  EXPECT_EQ(pads->connected(), 0);
  EXPECT_FALSE(input.key_held(Key::left));
  EXPECT_FALSE(input.key_held(Key::escape));
}

}  // namespace
