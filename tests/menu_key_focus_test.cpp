// Keyboard focus on a screen that scrolls: a control out of sight comes into
// view when the ring reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/cursor.h"
#include "core/key_focus.h"
#include "core/room.h"
#include "menu_support.h"

namespace {

using platform::Key;


class KeyFocusMenu : public menu_support::MenuRoom {
 protected:
  KeyFocusMenu() { set_focus_ring_wanted(false); }
  ~KeyFocusMenu() override { set_focus_ring_wanted(false); }
};

TEST_F(KeyFocusMenu, AControlScrolledOutOfSightComesBackIntoViewWhenFocused) {
  launch();
  show("credits");
  menu()->scroll.originy = -1500;  // the list dragged up past its first names
  frames(2);
  const auto order = reading_order(menu()->controls.notes());
  ASSERT_FALSE(order.empty());
  const std::string first = order.front().name;
  ASSERT_LT(box_of(first).bottom, 0) << "the first control starts out of sight";
  key(Key::tab);  // shows the ring on the first control in reading order
  ASSERT_EQ(cursor_instance()->focus.focused(), first);
  const platform::Box box = box_of(first);
  EXPECT_GE(box.top, 0);
  EXPECT_LE(box.bottom, room_height);
  key(Key::up);  // round to the last, "Back", which stands in its footer
  EXPECT_EQ(cursor_instance()->focus.focused(), "Back");
  EXPECT_GE(box_of(first).top, 0) << "a control that is in sight scrolls nothing";
}

}  // namespace
