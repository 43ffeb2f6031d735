// The views and the ways between them: taps, Back and Backspace where each
// view takes it, the restart key everywhere, the pages the controls open,
// drags that open nothing, and controls a finger can hit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/room.h"
#include "menu_support.h"

namespace {

// Each test here puts the menu into a view by writing its name, acts on it with a tap, a key or
// raw touches, and reads back what changed: the view name, the saved settings, the recorded page
// openings or the room. The fixture writes the data files and then launches, so a test body begins
// with a drawn main view. Most checks are tables whose rows run in one game without a fresh launch
// between them, so state left by one row is still there for the next. The list of view names below
// serves the restart and the control size tests.
const char* const every_view[] = {"main",      "options",   "credits",    "links",
                                  "update",    "review ui", "camp mode",  "gender select"};

// A player with a figure, a few starts in: the menu opens on the main view.
class MenuViews : public menu_support::MenuRoom {
 protected:
  // Both files must exist before launch, because start-up reads them. The last two settings lines
  // are the camp choice (0) and the gender (1), which FirstRunChoicesAreSaved builds on, and
  // launch itself raises the start count from 2 to 3.
  MenuViews() {
    files.put("settings.txt", "5\n0\n0\n0\n0\n0\n1\n");
    files.put("launched.txt", "2");
    launch();
  }
};

TEST_F(MenuViews, ControlsLeadWhereTheyShould) {
  struct transition {
    const char* from;
    const char* control;
    const char* to;
  };
  const transition cases[] = {
      {"main", "Options", "options"},
      {"main", "Credits", "credits"},
      {"main", "links icon", "links"},
      {"main", "1.2.6 -- Update Notes", "update"},
      {"options", "Back", "main"},
      {"credits", "Back", "main"},
      {"links", "Back", "main"},
      {"update", "Back to Menu", "main"},
      {"review ui", "Back", "main"},
      {"camp mode", "Back", "main"},
      {"camp mode", "Explorable!", "gender select"},
      {"camp mode", "Menu!", "gender select"},
      {"gender select", "Back", "main"},
      {"gender select", "Female", "main"},
  };
  for (const transition& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " / " + c.control);
    show(c.from);
    // Each row starts from a scrolled view. The extra frame redraws it, since tap aims at the box
    // recorded in the last drawn frame and would otherwise use the one from before the scroll.
    menu()->scroll.originy = -200;
    frame();
    tap(c.control);
    EXPECT_EQ(view(), c.to);
  }
  // The options start at the top.
  show("main");
  // The options are entered by a tap here because show only writes the view name and would skip
  // whatever the control does on the way in.
  tap("Options");
  EXPECT_EQ(menu()->scroll.originy, 0);
}

TEST_F(MenuViews, FirstRunChoicesAreSaved) {
  struct choice {
    const char* view;
    const char* control;
    int camp_new, player_gender;
  };
  const choice cases[] = {
      {"camp mode", "Explorable!", 1, 1}, {"camp mode", "Menu!", 0, 1},    {"gender select", "Male", 0, 1},
      {"gender select", "Female", 0, 2},   {"gender select", "Nonbinary", 0, 3},
  };
  // The row order matters, as the choices add up: "Explorable!" stores 1, "Menu!" puts back 0, and
  // the three gender rows then expect that 0 to stay.
  for (const choice& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " / " + c.control);
    show(c.view);
    tap(c.control);
    EXPECT_EQ(global.camp_new, c.camp_new);
    EXPECT_EQ(global.player_gender, c.player_gender);
    // The whole file is compared, so a save that disturbs the first five settings fails as well.
    const std::string expected = "5\n0\n0\n0\n0\n" + std::to_string(c.camp_new) + "\n" +
                                 std::to_string(c.player_gender) + "\n";
    EXPECT_EQ(files.get("settings.txt"), expected);
  }
}

TEST_F(MenuViews, PlayGoesToTheCampAndQuitEndsTheGame) {
  tap("Play");
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_FALSE(runtime.ended());

  // Two frames bring the menu back after the camp. If the main view is not up by then the test
  // stops, since there would be no Quit control to tap.
  runtime.room_goto("menu");
  frames(2);
  ASSERT_EQ(view(), "main");
  tap("Quit");
  EXPECT_TRUE(runtime.ended());
}

TEST_F(MenuViews, BackspaceActsAsBackOnlyWhereTheViewTakesIt) {
  struct key_case {
    const char* view;
    bool goes_back;
  };
  const key_case cases[] = {
      {"main", false},      {"options", false},  {"update", false},    {"credits", true},
      {"links", true},      {"review ui", true}, {"camp mode", true},  {"gender select", true},
  };
  for (const key_case& c : cases) {
    show(c.view);
    key(platform::Key::backspace);
    // A view that ignores the key must keep its own name. For the main view both outcomes read the
    // same, so its row only shows that the key leads nowhere else.
    EXPECT_EQ(view(), c.goes_back ? "main" : c.view) << c.view;
  }
}

TEST_F(MenuViews, TheRestartKeyRunsStartUpAgainFromEveryView) {
  // The fixture's launch has already counted 2 up to 3, so the first restart must write 4. Later
  // rounds begin from the 2 put back at the end of the loop and expect 3.
  int launched = 3;
  for (const char* view_name : every_view) {
    show(view_name);
    // The id is noted before the key because the restart replaces the controller. A pointer would
    // prove less, as a new object can land at the old address.
    const std::uint64_t before = menu()->id();
    key(platform::Key::r);
    ++launched;
    EXPECT_EQ(files.get("launched.txt"), std::to_string(launched)) << view_name;
    EXPECT_NE(menu()->id(), before) << view_name;  // a new controller
    EXPECT_EQ(view(), "main") << view_name;
    // Keep away from the fifth start, which would ask for a review.
    files.put("launched.txt", "2");
    launched = 2;
  }
}

TEST_F(MenuViews, EachPageControlOpensItsConfiguredAddress) {
  struct page_case {
    const char* view;
    const char* control;
    const char* address;
  };
  const page_case cases[] = {
      {"credits", "Nika Falvoro", "https://people.example/nika"},
      {"credits", "Tove Amarok", "https://people.example/tove"},
      {"credits", "Reuben Kassik", "https://people.example/reuben"},
      {"credits", "Falvoro Games logo", "https://falvoro.example/"},
      {"credits", "Alaska Game Makers logo", "https://makers.example/"},
      {"links", "Falvoro Games Twitter", "https://twitter.example/falvoro"},
      {"links", "Falvoro Games Facebook", "https://facebook.example/falvoro"},
      {"links", "DOZORodu", "https://discord.example/dozorodu"},
      {"review ui", "YEA!", "https://play.example/kivra"},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.control);
    show(c.view);
    // The browser's record grows across the rows, so the count before the tap is what shows that
    // exactly one page was opened.
    const std::size_t opened = browser.opened().size();
    tap(c.control);
    ASSERT_EQ(browser.opened().size(), opened + 1);
    EXPECT_EQ(browser.opened().back(), c.address);
  }
}

TEST_F(MenuViews, AnAddressTheConfigurationLacksOpensNothing) {
  // The services table points at this very member, so assigning to it changes what the menu reads
  // without registering it again. The taps cover an address that is not a web page and two keys
  // that are absent.
  config = platform::Config::from_text(R"json({"urls": {"credit_design": "javascript:alert(1)"}})json");
  show("credits");
  tap("Nika Falvoro");
  tap("Tove Amarok");
  show("links");
  tap("DOZORodu");
  EXPECT_TRUE(browser.opened().empty());
}

TEST_F(MenuViews, ADragEndingOverACreditsNameOpensNothing) {
  show("credits");
  const platform::Box name = box_of("Nika Falvoro");
  const double x = (name.left + name.right) / 2, y = (name.top + name.bottom) / 2;
  // Press on the name and drag the list up 40 px: the name rides along
  // under the finger, which is lifted over it.
  input.touch_press(0, x, y);
  frame();
  input.touch_move(0, x, y - 40);
  frame();
  input.touch_release(0);
  frame();
  // The box is asked for again because the drag has moved it.
  const platform::Box moved = box_of("Nika Falvoro");
  EXPECT_EQ(menu()->scroll.originy, -40);
  // This shows the finger really was lifted over the name, so the empty record below is due to the
  // drag and not to a miss.
  EXPECT_TRUE(moved.contains(x, y - 40));
  // As many frames as a tap waits, so a page opened with a delay would be caught too.
  frames(5);
  EXPECT_TRUE(browser.opened().empty());
  EXPECT_EQ(view(), "credits");
  // The same finger without the drag opens the page.
  tap("Nika Falvoro");
  EXPECT_EQ(browser.opened().size(), 1u);
}

TEST_F(MenuViews, EveryControlIsFingerSizedOnScreenAndApartFromTheOthers) {
  for (const char* view_name : every_view) {
    SCOPED_TRACE(view_name);
    show(view_name);
    global.dev_mode = 1;  // with the developer's extra control
    // The flag is set after show has drawn the view, so the extra control needs another frame to
    // be recorded.
    frame();
    const auto& controls = menu()->controls.notes();
    ASSERT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const platform::Box& box = controls[i].box;
      EXPECT_GE(box.height(), 88) << controls[i].name;
      EXPECT_GE(box.width(), 88) << controls[i].name;
      EXPECT_GE(box.left, 0) << controls[i].name;
      EXPECT_LE(box.right, room_width) << controls[i].name;
      EXPECT_GE(box.top, 0) << controls[i].name;
      EXPECT_LE(box.bottom, room_height) << controls[i].name;
      // Starting at i + 1 checks each pair once and keeps a box from being compared with itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(platform::boxes_overlap(box, controls[j].box)) << controls[i].name << " / " << controls[j].name;
    }
    global.dev_mode = 0;
  }
}

}  // namespace
