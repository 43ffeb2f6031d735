// Keyboard focus over the noted controls: reading order, moving the ring,
// Enter as a tap and as a held finger, the first key only showing the ring,
// a real touch hiding it, and a ring that reads on light and dark screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camp_support.h"
#include "core/cursor.h"
#include "core/key_focus.h"
#include "platform/draw/gfx.h"

namespace {

using platform::Box;
using platform::Key;

TEST(KeyFocusOrder, RowsFromTheTopEachFromTheLeft) {
  // Noted out of order; "right" and "left" share a row though their tops differ a little.
  const std::vector<control_notes::note> notes = {
      {"bottom", Box{0, 900, 768, 1000}},
      {"right", Box{400, 300, 700, 400}},
      {"top", Box{0, 100, 768, 200}},
      {"left", Box{50, 310, 350, 410}},
      {"under left", Box{50, 420, 350, 520}},
  };
  std::vector<std::string> names;
  for (const auto& note : reading_order(notes)) names.push_back(note.name);
  EXPECT_EQ(names, (std::vector<std::string>{"top", "left", "right", "under left", "bottom"}));
  EXPECT_TRUE(reading_order({}).empty());
}

class KeyFocus : public camp_support::camp_room {
 protected:
  KeyFocus() { set_focus_ring_wanted(false); }
  ~KeyFocus() override { set_focus_ring_wanted(false); }

  void key(Key which) {
    input.key_event(which, true);
    frame();
    input.key_event(which, false);
    frame();
  }
  std::string focused() {
    const cursor* pointer = cursor_instance();
    return pointer ? pointer->focus.focused() : "";
  }
  std::vector<std::string> order() {
    std::vector<std::string> names;
    for (const auto& note : reading_order(controls().notes())) names.push_back(note.name);
    return names;
  }
};

TEST_F(KeyFocus, TabAndArrowsWalkTheControlsInReadingOrderAndWrap) {
  open_camp(camp_support::tuesday);
  const std::vector<std::string> names = order();
  ASSERT_GE(names.size(), 3u);
  key(Key::tab);  // the first key shows the ring where it starts
  EXPECT_TRUE(focus_ring_wanted());
  EXPECT_EQ(focused(), names[0]);
  key(Key::tab);
  EXPECT_EQ(focused(), names[1]);
  key(Key::down);
  EXPECT_EQ(focused(), names[2]);
  key(Key::up);
  key(Key::up);
  EXPECT_EQ(focused(), names[0]);
  input.key_event(Key::shift, true);
  key(Key::tab);
  input.key_event(Key::shift, false);
  EXPECT_EQ(focused(), names.back()) << "Shift+Tab from the first wraps to the last";
  EXPECT_EQ(camp().menu_state, "main") << "moving the ring taps nothing";
}

TEST_F(KeyFocus, EnterTapsTheFocusedControlButTheFirstKeyOnlyShowsTheRing) {
  open_camp(camp_support::tuesday);
  key(Key::enter);
  EXPECT_EQ(camp().menu_state, "main");
  const std::vector<std::string> names = order();
  const auto at = std::find(names.begin(), names.end(), "Start Delivery >");
  ASSERT_NE(at, names.end());
  for (auto i = names.begin(); i != at; ++i) key(Key::down);
  ASSERT_EQ(focused(), "Start Delivery >");
  key(Key::space);
  EXPECT_EQ(camp().menu_state, "deliv");
  frames(2);
  // "Generate New Deliveries: $200" reads first, but a new view starts at
  // its first control that spends nothing: the first delivery.
  ASSERT_EQ(order().front().rfind("Generate New Deliveries", 0), 0u) << order().front();
  EXPECT_EQ(focused(), global.mission_array[0].mission_title);
}

TEST_F(KeyFocus, HeldEnterFillsAHoldLikeAFingerAndLettingGoEarlyStartsNothing) {
  open_camp(camp_support::tuesday);
  camp().go_to("deliv");
  frame();
  tap(global.mission_array[0].mission_title);
  ASSERT_TRUE(has_control("Play >"));
  key(Key::tab);
  while (focused() != "Play >" && focused() != "") key(Key::tab);
  ASSERT_EQ(focused(), "Play >");

  input.key_event(Key::enter, true);
  frames(30);
  EXPECT_GE(camp().holder.counter, 28);
  input.key_event(Key::enter, false);
  frames(10);  // the cursor lingers a few frames after a lift, as after a finger
  EXPECT_EQ(camp().holder.counter, 0);
  EXPECT_EQ(runs_started, 0);

  input.key_event(Key::enter, true);
  frames(50);
  input.key_event(Key::enter, false);
  frame();
  EXPECT_EQ(runs_started, 1);
}

TEST_F(KeyFocus, ARealTouchHidesTheRingAndTheNextKeyBringsItBackInPlace) {
  open_camp(camp_support::tuesday);
  key(Key::tab);
  key(Key::tab);
  const std::string second = focused();
  input.touch_press(0, 700, 1300);
  frame();
  input.touch_release(0);
  frame();
  EXPECT_FALSE(focus_ring_wanted());
  key(Key::tab);
  EXPECT_TRUE(focus_ring_wanted());
  EXPECT_EQ(focused(), second) << "the key after a touch shows the ring without moving it";
}

// The mean brightness of a row of the view between two x positions.
double brightness(const std::vector<std::uint32_t>& pixels, int y, int from_x, int to_x) {
  double total = 0;
  for (int x = from_x; x < to_x; ++x) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * platform::view_width + x];
    total += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
  }
  return total / (to_x - from_x);
}

TEST_F(KeyFocus, TheRingReadsOnWhiteAndOnNearBlack) {
  open_camp(camp_support::tuesday);
  key(Key::tab);
  const platform::Box* box = controls().find(focused());
  ASSERT_NE(box, nullptr);
  // The ring stands above the box's top, clear of the control's text.
  const int top = static_cast<int>(std::max(box->top - 16, 0.0));
  for (const platform::Color background : {platform::c_white, platform::Color::hex(0x101418)}) {
    gfx_->reset_target();
    gfx_->clear(background);
    cursor_instance()->focus.draw();
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    const double ground = (background.r + background.g + background.b) / 3.0;
    // Down through the ring's bands, 200 px in from its left edge.
    double darkest = 255, brightest = 0;
    for (int y = top; y < top + 16; ++y) {
      darkest = std::min(darkest, brightness(pixels, y, 200, 210));
      brightest = std::max(brightest, brightness(pixels, y, 200, 210));
    }
    EXPECT_GT(std::max(ground - darkest, brightest - ground), 120) << "background " << ground;
    // Nothing of the ring over the control: only a row as wide as the
    // screen keeps its sides at the screen's edges.
    for (int y = static_cast<int>(box->top) + 1; y < static_cast<int>(box->bottom) - 1; ++y)
      EXPECT_NEAR(brightness(pixels, y, static_cast<int>(box->left) + 12, static_cast<int>(box->right) - 12), ground, 1)
          << "row " << y;
  }
}

}  // namespace

