// Every scrolling camp screen stops where its content ends: by a drag, by
// the mouse wheel and by the focus ring, the page goes no further than its
// end at the room's bottom edge and no further than its top.
#include <gtest/gtest.h>

#include <string>

#include "camp/draw_camp.h"
#include "core/save_files.h"
#include "core/room.h"
#include "dog_yard_support.h"

namespace {

class CampScrollBounds : public dog_yard_support::dog_yard_room, public ::testing::WithParamInterface<const char*> {
 protected:
  CampScrollBounds() {
    // A yard long enough to scroll well past a screen.
    set_yard({2, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 21});
    global.sledyard_array = {1, 2, 3, 4, 5, 6};
    global.sledyard_size = 6;
    io_export_sleds();
    io_export_dogs();
    global.money_player = 100000;
  }

  void open_screen() {
    open_camp(camp_support::tuesday);
    const std::string entry = GetParam();
    if (!entry.empty()) tap(entry);
  }

  // Where the content's end stands, screen y: the thumb's drawing lowers the
  // layout's value by the room height.
  double content_end() { return camp().scroll.scrollbar_boty + room_height; }

  // The page rests inside its bounds: at its top, or with its end no higher
  // than the room's bottom edge.
  void expect_in_bounds(const char* how) {
    const scroll_state& scroll = camp().scroll;
    EXPECT_LE(scroll.originy, 0) << how;
    EXPECT_GE(content_end(), room_height - 0.5) << how << ": blank below the content";
  }

  void wheel(double notches) {
    input.wheel_event(notches);
    frame();
  }
};

TEST_P(CampScrollBounds, DragsWheelAndFocusStopAtTheContentsEnd) {
  open_screen();
  ASSERT_EQ(camp().scroll.scrollable, 1);
  const double page_end = content_end();
  ASSERT_GT(page_end, room_height + 200) << "the page is long enough to scroll";

  // Long drags up: the page stops with its end at the bottom edge, and stays there.
  for (int drag = 0; drag < 6; ++drag) drag_up(900);
  frames(2);
  expect_in_bounds("dragged");
  EXPECT_NEAR(content_end(), room_height, 0.5) << "scrolled to its end";
  const double end_origin = camp().scroll.originy;
  EXPECT_NEAR(end_origin, room_height - page_end, 1);

  // The wheel: back to the top, and down again no further than the end.
  for (int turn = 0; turn < 60; ++turn) wheel(2);
  EXPECT_EQ(camp().scroll.originy, 0);
  wheel(-1);
  EXPECT_DOUBLE_EQ(camp().scroll.originy, -wheel_step_distance);
  for (int turn = 0; turn < 60; ++turn) wheel(-2);
  frame();
  expect_in_bounds("wheeled");
  EXPECT_NEAR(camp().scroll.originy, end_origin, 1);

  // The ring walked all the way round keeps the page inside its bounds.
  for (int turn = 0; turn < 60; ++turn) wheel(2);
  for (int press = 0; press < 40; ++press) {
    input.key_event(platform::Key::up, true);
    frame();
    input.key_event(platform::Key::up, false);
    frame();
    expect_in_bounds("focus");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CampScrollBounds,
                         ::testing::Values("", "Dog Yard >", "$tore >", "Start Delivery >", "Sled Yard >"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string name = info.param;
                           if (name.empty()) return std::string("Home");
                           std::string word;
                           for (char c : name)
                             if (std::isalpha(static_cast<unsigned char>(c))) word += c;
                           return word;
                         });

}  // namespace

namespace {

using MoreBelow = camp_support::camp_room;

// A tap on "More below" shows the item the edge cut, whole, and never moves
// the page past its end, however often it is tapped.
TEST_F(MoreBelow, ATapShowsTheCutItemWholeAndNeverScrollsPastTheEnd) {
  for (const int food : {10, 25}) {  // low enough that the refill offer shows
    global.food_player = food;
    global.nextfeed_player = 4102444800;  // feeding far off: the offer shows when food is low
    open_camp(camp_support::tuesday);
    camp().scroll.originy = 0;
    frame();
    ASSERT_TRUE(has_control("More below")) << food;
    for (int tap_count = 0; tap_count < 5 && has_control("More below"); ++tap_count) {
      const platform::Box cut = camp().home_more_below.cut_item;
      const double before = camp().scroll.originy;
      tap("More below");
      const double moved = camp().scroll.originy - before;
      EXPECT_LT(moved, 0) << "the page moved up";
      EXPECT_GE(cut.top + moved, 0) << food << ": the cut item's head on the screen";
      const double next_fade = has_control("More below") ? find_control("More below")->top : room_height;
      EXPECT_LE(cut.bottom + moved, next_fade) << food << ": the cut item whole, above any fade";
      EXPECT_GE(camp().scroll.scrollbar_boty + room_height, room_height - 0.5) << food << ": past the end";
    }
    EXPECT_FALSE(has_control("More below")) << food << ": nothing left cut";
  }
}

}  // namespace
