// The delivery report: its plain number texts, the race placed once on the
// first frame, the loot revealed before the report and granted by "Accept",
// the cargo list and its cards, and the 45-frame way home.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/particles.h"
#include "core/room.h"
#include "missions/loot.h"
#include "results/draw_report.h"
#include "results_support.h"

namespace {

using results_support::results_room;
using results_support::test_delivery;
using results_support::test_race;

// Adds to the shared room fixture a way to name cargo rows, so that tests can look up, tap or drag
// a row by its position.
class ResultsReport : public results_room {
 protected:
  // The control of the i-th cargo row: the item's name.
  std::string cargo(std::size_t i) {
    // The rows hold indices into cargoitems, so the names are gathered first. A position past the
    // end gives a text such as "no cargo row 3", which lets a test check that a row is absent
    // without reading beyond the list.
    std::vector<std::string> names;
    for (int row : report().cargo_rows) names.push_back(report().cargoitems[static_cast<std::size_t>(row)].cargo_name);
    return i < names.size() ? test_support::noted_name(names, i) : "no cargo row " + std::to_string(i);
  }
};

TEST(ResultsReportTexts, NumbersShowInThePlainNumberForm) {
  // Metres become kilometres with two decimals, which are left out when the result is whole: 28600
  // gives 28.60 but 10000 gives 10.
  EXPECT_EQ(report_distance_text(28600), "28.60km");
  EXPECT_EQ(report_distance_text(10000), "10km");
  EXPECT_EQ(report_distance_text(113000), "113km");

  struct payment_case {
    double pay;
    int packages;
    double per_package;
    std::vector<std::string> lines;
  };
  const payment_case cases[] = {
      {211.2, 0, 30, {"Base Pay: $211.20", "Lost Packages : $0(0 x 30)", "Total Payment: $211.20"}},
      {240, 3, 30, {"Base Pay: $240", "Lost Packages : $90(3 x 30)", "Total Payment: $330"}},
      {100.5, 2, 12.25, {"Base Pay: $100.50", "Lost Packages : $24.50(2 x 12.25)", "Total Payment: $125"}},
  };
  // The fields are filled so that the sums agree: 3 packages at 30 make 90, and 240 + 90 = 330. In
  // the last case 100.50 + 24.50 is a whole 125 and loses its decimals.
  for (const payment_case& c : cases) {
    report_carrier_fields fields;
    fields.base_reward = c.pay;
    fields.cargo_count = c.packages;
    fields.mission_cargoreward = c.per_package;
    fields.cargo_reward = c.packages * c.per_package;
    fields.final_reward = c.pay + fields.cargo_reward;
    EXPECT_EQ(report_payment_lines(fields), c.lines) << c.pay;
  }

  // The takeaway is the pot less the fee, whatever the place.
  EXPECT_EQ(report_winnings_lines(4000, 500),
            (std::vector<std::string>{"Winnings: $4000", "Entry Fee : $500", "Total Takeaway: $3500"}));
  EXPECT_EQ(report_winnings_lines(18000, 0).back(), "Total Takeaway: $18000");
  EXPECT_EQ(report_place_text(1), "1st Place");
  EXPECT_EQ(report_place_text(2), "2nd Place");
  EXPECT_EQ(report_place_text(3), "3rd Place");
}

TEST_F(ResultsReport, ADeliveryWithoutLootOpensOnTheReportWithItsCargoList) {
  arrive(test_delivery(), 2, 3, 7);
  EXPECT_EQ(report().menu_state, "main");
  // Without loot the reveal counts as settled from the start, which is why the menu is already
  // "main".
  EXPECT_EQ(report().loot_resolved, 1);
  EXPECT_EQ(report().race_resolved, 0);
  EXPECT_EQ(report().playerplace, 0);
  ASSERT_EQ(report().cargo_rows.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(has_control(cargo(i)));
  EXPECT_FALSE(has_control(cargo(3)));
  EXPECT_TRUE(has_control("Return Home >"));
  EXPECT_EQ(plays_of(loot_sound_cargo), 0);

  // The rows are drawn once and stay while the screen is open.
  const std::vector<int> drawn = report().cargo_rows;
  // Rows picked again on a later frame would very likely differ from the saved copy within these
  // frames.
  frames(20);
  EXPECT_EQ(report().cargo_rows, drawn);
}

TEST_F(ResultsReport, NoPackagesShowNoCargoHeadingNorItsDivider) {
  arrive(test_delivery(), 0, 1, 0);
  ASSERT_EQ(report().cargo_rows.size(), 1u);
  const double with_one = find_control("Return Home >")->top;
  runtime.room_goto("gameplay_from");
  frame();
  arrive(test_delivery(), 0, 0, 0);
  EXPECT_TRUE(report().cargo_rows.empty());
  EXPECT_EQ(report().cargo_drawn, 1);
  EXPECT_FALSE(has_control(cargo(0)));
  ASSERT_TRUE(has_control("Return Home >"));
  // One row is 98 px; the heading and its divider come on top of that.
  EXPECT_GT(with_one - find_control("Return Home >")->top, 98 + 60) << "room kept for an empty heading";
}

// With more cargo than the first screen holds, "More below" says the way
// home goes on below; a tap brings it up whole, and a hold on the fade
// starts nothing.
TEST_F(ResultsReport, AWayHomeBelowTheFirstScreenShowsMoreBelowAndATapBringsItUp) {
  arrive(test_delivery(), 0, 6, 0);
  ASSERT_GT(find_control("Return Home >")->bottom, room_height) << "the way home starts below the screen";
  ASSERT_TRUE(has_control("More below"));
  press_on("More below", 60);
  EXPECT_EQ(camp_entries, 0) << "the hold under the fade counted";
  EXPECT_EQ(report().holder.counter, 0);
  lift();  // the finger lifted on the fade taps it
  frame();
  const platform::Box home = *find_control("Return Home >");
  EXPECT_GE(home.top, 0);
  EXPECT_LE(home.bottom, room_height);
  EXPECT_FALSE(has_control("More below"));
  EXPECT_GE(report().scroll.scrollbar_boty + room_height, room_height - 0.5) << "scrolled past the end";
}

TEST_F(ResultsReport, TheRevealComesBeforeTheReportAndAcceptGrantsTheLootOnce) {
  mission_record mission = test_delivery();
  mission.mission_loot = loot_cash;
  mission.mission_lootval = 1300;
  arrive(mission, 1, 0, 0);
  const double paid = global.money_player;  // the pay came on arrival; the loot waits
  ASSERT_DOUBLE_EQ(paid, 1000 + 211.2);

  EXPECT_EQ(report().menu_state, "special loot");
  EXPECT_TRUE(has_control("Accept"));
  EXPECT_FALSE(has_control("Return Home >")) << "the way home shows only after Accept";
  EXPECT_GT(runtime.count<particle_generic>(), 0) << "the sparkles of the reveal";
  frames(30);
  EXPECT_EQ(plays_of(loot_sound_cargo), 1) << "the drop's sound plays once";
  EXPECT_DOUBLE_EQ(global.money_player, paid);

  // Holding and lifting anywhere but on "Accept" does nothing.
  input.touch_press(0, 384, 900);
  // Longer than the 45 frames of the way home, so a hold taken by the hidden "Return Home >" would
  // have changed the room.
  frames(60);
  lift();
  frames(4);
  EXPECT_EQ(runtime.room(), "report");
  EXPECT_EQ(report().menu_state, "special loot");

  // Removed first, so the text read below can only come from the save made by "Accept": 1000 +
  // 211.20 + 1300 = 2511.20.
  files.storage().remove("item1.txt");
  tap("Accept");
  EXPECT_EQ(report().menu_state, "main");
  EXPECT_DOUBLE_EQ(global.money_player, paid + 1300);
  EXPECT_EQ(file("item1.txt"), "2511.20") << "the cash is saved at once";
  // The carrier's loot is cleared with the grant, so nothing is left there to be granted again.
  EXPECT_EQ(find_injector_report()->loot, 0);
  EXPECT_DOUBLE_EQ(report().scroll.originy, 0);
  EXPECT_EQ(plays_of(sound_menu_tap), 1);
  EXPECT_TRUE(has_control("Return Home >"));

  frames(30);
  EXPECT_DOUBLE_EQ(global.money_player, paid + 1300) << "granted once";
  EXPECT_EQ(report().menu_state, "main");
}

TEST_F(ResultsReport, AcceptAnswersBesideItsTextButNotFarAway) {
  mission_record mission = test_delivery();
  mission.mission_loot = loot_repairkits;
  mission.mission_lootval = 2;
  arrive(mission);
  const platform::Box accept = *controls().find("Accept");
  // 128 px beside the word and 32 px above or below it.
  EXPECT_GE(accept.width(), 256 + 100);
  EXPECT_GE(accept.height(), 64 + 30);

  // A lift well above it changes nothing.
  input.touch_press(0, 384, accept.top - 60);
  // A frame between press and lift lets the screen see the finger down before it goes up.
  frame();
  lift();
  frames(2);
  EXPECT_EQ(report().menu_state, "special loot");
  EXPECT_EQ(global.repairkits_player, 0);

  // Near its left end it is taken.
  input.touch_press(0, accept.left + 4, accept.top + 4);
  frame();
  lift();
  frame();
  EXPECT_EQ(report().menu_state, "main");
  EXPECT_EQ(global.repairkits_player, 2);
}

TEST_F(ResultsReport, ASledPrizeLandsInTheSledYardReadFreshFromItsFile) {
  // The yard on file differs from the one in memory: the report reads it.
  global.sledyard_array = {9};
  // The yard's size is kept apart from its array, so a test that sets one has to set the other.
  global.sledyard_size = 1;
  files.put("item4.txt", "3\n5\n");
  mission_record race = test_race();
  race.mission_loot = loot_sled;
  race.mission_lootval = 101;
  race_participants = 3;
  arrive(race, race_slot, 0, 0);
  EXPECT_EQ(report().menu_state, "special loot");
  // Already on arrival the yard is the file's 3 and 5, not the 9 from memory. The prize is then
  // added behind them and saved, so stale memory would have overwritten the file.
  ASSERT_EQ(global.sledyard_size, 2);
  EXPECT_EQ(global.sledyard_array[0], 3);
  tap("Accept");
  ASSERT_EQ(global.sledyard_size, 3);
  EXPECT_EQ(global.sledyard_array[2], 101);
  EXPECT_EQ(file("item4.txt"), "3\n5\n101\n");
}

TEST_F(ResultsReport, TheRaceIsPlacedOnceOnTheFirstFrameFromItsHits) {
  struct race_case {
    int mistakes;
    int place;
  };
  // The team's maximum durability is 10: up to 4 hits win, 5 to 7 are second.
  for (const race_case c : {race_case{0, 1}, race_case{4, 1}, race_case{5, 2}, race_case{7, 2}, race_case{8, 3}}) {
    // Two others have already finished, so counting the player once makes 3; counting on each
    // frame would run past it during the ten frames below.
    global.race_placed = 2;
    race_participants = 4;
    for (int i = 0; i < 4; ++i) global.race_participant_array[static_cast<std::size_t>(i)] = i;
    // The hits are set on the carrier inside the arrival, because the place is settled on the
    // first frame and a later change would come too late.
    arrive(test_race(), race_slot, 0, 0, [&](injector_report& carrier) {
      EXPECT_EQ(carrier.race, 1);
      carrier.mistakes = c.mistakes;
    });
    EXPECT_EQ(report().race_resolved, 1);
    EXPECT_EQ(report().playerplace, c.place) << c.mistakes << " hits";
    // The array is indexed by the place itself, so first place is element 1.
    EXPECT_EQ(global.placing_array[static_cast<std::size_t>(c.place)], "You");
    frames(10);
    EXPECT_EQ(global.race_placed, 3) << "counted once";
    EXPECT_TRUE(report().cargo_rows.empty()) << "a race lists no cargo";
    EXPECT_EQ(report().cargo_drawn, 0);
    EXPECT_TRUE(has_control("Return Home >"));
    // Leaves the report, so that the next case arrives in a new one and is placed again.
    runtime.room_goto("gameplay_from");
    frame();
  }
}

TEST_F(ResultsReport, ReturnHomeFiresOnReachingFortyFiveFramesAndRemovesTheCarrier) {
  arrive(test_delivery(), 0, 2, 0);
  // This hold fires on reaching 45, one frame sooner than the evacuation on the crash screen,
  // which has to pass 45. So 44 frames must leave everything as it was.
  press_on("Return Home >", 44);
  EXPECT_EQ(report().holder.counter, 44);
  EXPECT_EQ(runtime.room(), "report");
  EXPECT_EQ(camp_entries, 0);
  frame();
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_EQ(camp_entries, 1);
  EXPECT_EQ(runtime.count<injector_report>(), 0);
  EXPECT_EQ(find_injector_report(), nullptr);
  EXPECT_EQ(plays_of(sound_menu_tap), 1);
}

TEST_F(ResultsReport, TheGreenBarFillsFromTheLeftEdgeAsTheHoldGrows) {
  ASSERT_NE(gfx_, nullptr);
  arrive(test_delivery());
  // 22 of 45 frames fill about 49 percent of the width, so the sample at 40 percent is green and
  // the one near the right edge is not.
  press_on("Return Home >", 22);  // about half of the 45 frames
  const platform::Box row = *controls().find("Return Home >");
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  const auto at = [&](double x, double y) {
    // Pixels lie row by row, view_width to a row; the mask drops the top byte so that only the
    // colour is compared.
    return pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF;
  };
  EXPECT_EQ(at(10, row.top + 6), 0x008000u);
  EXPECT_EQ(at(room_width * 0.4, row.bottom - 6), 0x008000u);
  EXPECT_EQ(at(room_width - 10, row.top + 6), 0x000000u) << "the unfilled part stays black";
}

TEST_F(ResultsReport, LettingGoEarlyStartsTheHoldFromZeroNextTime) {
  arrive(test_delivery());
  press_on("Return Home >", 40);
  EXPECT_GT(runtime.count<particle_snow>(), 0) << "snow flies from the filling bar";
  lift();
  frames(4);  // the cursor lingers a few frames, then the count drops
  EXPECT_EQ(report().holder.counter, 0);
  // Had the earlier 40 frames still counted, this hold would have fired after five more.
  press_on("Return Home >", 44);
  EXPECT_EQ(runtime.room(), "report");
  frame();
  EXPECT_EQ(runtime.room(), "camp");
}

TEST_F(ResultsReport, ACargoRowOpensItsCardAndAPressAnywhereClosesIt) {
  arrive(test_delivery(), 0, 2, 0);
  // cargo_card holds the item's index in cargoitems, not the row's position on the screen, so this
  // value is what the open card is compared with.
  const int row = report().cargo_rows[1];
  tap(cargo(1));
  EXPECT_EQ(report().cargo_card, row);
  EXPECT_EQ(report().scroll.scrollable, 0);
  EXPECT_TRUE(has_control("Tap anywhere to close"));
  EXPECT_FALSE(has_control("Return Home >"));
  EXPECT_EQ(plays_of(sound_menu_tap), 1);

  // The press that closes the card lands where the first row was: its lift
  // must not open that row's card.
  input.touch_press(0, 384, 10);
  frame();
  // The card closes on the press, while the finger is still down; the rest of the test follows
  // that same finger.
  EXPECT_EQ(report().cargo_card, -1);
  EXPECT_EQ(plays_of(sound_menu_tap), 2);
  // One frame without the card brings the rows back among the controls, so that centre_of can find
  // the first one.
  frame();
  const platform::Point cargo0 = centre_of(cargo(0));
  input.touch_move(0, cargo0.x, cargo0.y);
  frame();
  lift();
  frames(2);
  EXPECT_EQ(report().cargo_card, -1);
}

TEST_F(ResultsReport, ADragThatEndsOnACargoRowScrollsAndOpensNothing) {
  arrive(test_delivery(), 0, 4, 0);
  // The content follows the finger, so the row pressed stays under it.
  const platform::Point at = centre_of(cargo(1));
  input.touch_press(0, at.x, at.y);
  frame();
  double y = at.y;
  for (int step = 1; step <= 5; ++step) {
    y -= 40;
    input.touch_move(0, at.x, y);
    // A frame after each step, so the list scrolls in five moves of 40 px, 200 px upwards in all,
    // which is the -200 checked below.
    frame();
  }
  const platform::Box row = *controls().find(cargo(1));
  // Without this the test could pass for the wrong reason: a lift beside the row would open no
  // card either.
  ASSERT_TRUE(row.contains(at.x, y)) << "the drag ends on the row";
  lift();
  frames(2);
  EXPECT_EQ(report().cargo_card, -1);
  EXPECT_DOUBLE_EQ(report().scroll.originy, -200);
  EXPECT_EQ(plays_of(sound_menu_tap), 0);
}

}  // namespace
