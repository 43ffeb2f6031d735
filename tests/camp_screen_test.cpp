// The camp controller: its set-up on every visit, its per-frame update, the
// menu camp's home screen, and the switch to the explorable camp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "camp/draw_camp.h"
#include "camp/home/home_view.h"
#include "camp/team_status.h"
#include "camp/walk/realcamp_active.h"
#include "camp_support.h"
#include "catalogue/dog_catalogue.h"
#include "core/feeding_clock.h"
#include "core/room.h"
#include "effects/particles.h"
#include "missions/race_calendar.h"

namespace {

using camp_support::camp_room;
using camp_support::saturday;
using camp_support::seconds_of;
using camp_support::tuesday;

using CampSetup = camp_room;

// Values are spoiled after the first visit, and reenter_camp must put them right. A value that
// comes back has been reloaded or redrawn by the set-up, not merely left over.
TEST_F(CampSetup, EveryVisitReloadsThePlayerAndDrawsAFreshBoardAndFreshPrices) {
  open_camp(tuesday);
  ASSERT_EQ(runtime.room(), "camp");
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_EQ(global.time_current, seconds_of(tuesday));
  // The pay of the first board is kept slot by slot, because the second visit overwrites
  // mission_array and the old numbers would be gone by the time they are compared.
  std::vector<double> first_cargo_pay;
  for (int slot = 0; slot < race_slot; ++slot) {
    EXPECT_EQ(global.mission_array[static_cast<std::size_t>(slot)].mission_type, "delivery") << slot;
    first_cargo_pay.push_back(global.mission_array[static_cast<std::size_t>(slot)].mission_cargoreward);
  }
  const double first_resale = camp().foodsellcost;
  // Both ends of the price ranges belong to them: 200 and 350 are valid repair prices, 65 and 85
  // valid resale prices.
  EXPECT_GE(camp().repair_cost, 200);
  EXPECT_LE(camp().repair_cost, 350);
  EXPECT_GE(first_resale, 65);
  EXPECT_LE(first_resale, 85);

  // What a run leaves behind: a chosen slot, loot in the record, food in
  // memory that the file does not hold, a half-done hold.
  global.mission_selected = 2;
  global.mission_array[2].mission_loot = 3;
  // This is set after open_camp, so it exists only in memory and reenter_camp replaces it with the
  // 40 in the file. Values put into global before open_camp, as the tests below do, are still
  // there once the camp is open.
  global.food_player = 7;
  camp().holder.counter = 20;
  // Leaving the home screen first makes the later check on "main" mean something: the set-up
  // itself has to bring the menu back.
  camp().go_to("deliv");
  reenter_camp();

  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(camp().holder.counter, 0);
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_EQ(global.food_player, 40) << "the player record comes back from its file";
  EXPECT_EQ(global.mission_array[2].mission_loot, 0);
  for (int slot = 0; slot < race_slot; ++slot)
    EXPECT_NE(global.mission_array[static_cast<std::size_t>(slot)].mission_cargoreward,
              first_cargo_pay[static_cast<std::size_t>(slot)])
        << "a new delivery in slot " << slot;
  EXPECT_NE(camp().foodsellcost, first_resale);
  EXPECT_GE(camp().repair_cost, 200);
  EXPECT_LE(camp().repair_cost, 350);
}

// One row is one visit: the day and the raced mark that go in, then what must hold in memory, in
// the file and on the screen afterwards.
struct race_day_case {
  const char* name;
  platform::DateTime day;
  int raced_before;
  int raceday_after;
  int raced_in_memory;
  const char* raced_in_file;  // line 7 of item2.txt after the visit
  const char* race_control;   // the home screen's race entry
};

TEST_F(CampSetup, RaceDaysOfferOneRaceAndTheFirstDayWithoutOneOpensTheNext) {
  // The two Saturdays differ only in the raced mark, which closes the race but stays set. The
  // Tuesday row starts with the same mark and must lose it in memory and in the file, so that the
  // next race day starts open.
  const race_day_case cases[] = {
      {"open Saturday", saturday, 0, 1, 0, "0", "Race Menu >"},
      {"Saturday already raced", saturday, 1, 0, 1, "1", "No Race today. Tap to see Race schdeule online!"},
      {"Tuesday clears the mark and saves it", tuesday, 1, 0, 0, "0", "No Race today. Tap to see Race schdeule online!"},
  };
  for (const race_day_case& test : cases) {
    SCOPED_TRACE(test.name);
    // The rows share one fixture, so each starts from a fresh state; otherwise the mark and the
    // board of the row before would leak into the next.
    reset_game_state();
    global.durability_player = 4;
    global.raced_player = test.raced_before;
    open_camp(test.day);
    EXPECT_EQ(raceday, test.raceday_after);
    EXPECT_EQ(global.raced_player, test.raced_in_memory);
    EXPECT_EQ(player_line(7), test.raced_in_file);
    EXPECT_TRUE(has_control(test.race_control));
    // The race slot is filled only on an open race day. On the other days its title must be empty,
    // and the participant count is not looked at.
    if (test.raceday_after == 1) {
      EXPECT_EQ(global.mission_array[race_slot].mission_title, "Weekly Race");
      EXPECT_GE(race_participants, 3);
      EXPECT_LE(race_participants, 5);
    } else {
      EXPECT_EQ(global.mission_array[race_slot].mission_title, "");
    }
  }
}

TEST_F(CampSetup, TheNoRaceLinkOpensTheScheduleAndTheRaceEntryOpensTheRace) {
  open_camp(tuesday);
  // The race entry stands low on the home screen and has to be scrolled up before it can be
  // tapped.
  drag_up(600);
  tap("No Race today. Tap to see Race schdeule online!");
  ASSERT_EQ(browser.opened().size(), 1u);
  EXPECT_EQ(browser.opened()[0], "https://races.example/schedule");
  EXPECT_EQ(camp().menu_state, "main");

  reset_game_state();
  global.durability_player = 4;
  open_camp(saturday);
  drag_up(600);
  tap("Race Menu >");
  EXPECT_EQ(camp().menu_state, "race");
  // The home screen was scrolled by the drag, so 0 here shows that the race screen starts at its
  // own top and does not inherit the offset.
  EXPECT_EQ(camp().scroll.originy, 0);
}

TEST_F(CampSetup, TheClockDurabilityAndLicencePriceFollowEveryFrame) {
  open_camp(tuesday);
  EXPECT_EQ(global.durability_player_max, 4);
  // The game runs 60 frames to the second, so 120 frames move the clock on by exactly 2.
  frames(120);
  EXPECT_EQ(global.time_current, seconds_of(tuesday) + 2);

  // A stronger lead dog raises the maximum in the next frame.
  int sturdy = 0;
  for (int id = 1; id <= totaldogs && sturdy == 0; ++id)
    if (master_dogarray[static_cast<std::size_t>(id)].dog_durabilitymod > 0) sturdy = id;
  ASSERT_NE(sturdy, 0);
  global.dog_lead_id = sturdy;
  // Level and lead dog are changed in memory only, with no new visit, so a single frame has to
  // bring both the maximum and the price up to date. Level 3 gives the third price, 24000.
  global.level_player = 3;
  frame();
  EXPECT_GT(global.durability_player_max, 4);
  EXPECT_EQ(camp().upgradecost, 24000);

  const int prices[] = {4000, 12000, 24000, 40000, 60000};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(upgrade_cost(level), prices[level - 1]) << level;
}

TEST_F(CampSetup, TheStateDumpHoldsTheControllerAndTheReminders) {
  open_camp(tuesday);
  notifications.schedule(tuesday, "Dog Check-in", "text", "dog_feed");
  nlohmann::json dump;
  camp().dump_state(dump);
  EXPECT_EQ(dump["draw_camp"]["menu_state"], "main");
  EXPECT_EQ(dump["draw_camp"]["repair_cost"], camp().repair_cost);
  EXPECT_EQ(dump["draw_camp"]["holder"], 0);
  // contains with a string looks for a key, so the controls must be dumped as an object keyed by
  // their labels; an array of labels would fail here.
  EXPECT_TRUE(dump["draw_camp"]["controls"].contains("Dog Yard >"));
  // The size is asserted before element 0 is read, since indexing past the end of a non-const JSON
  // array would add a null element instead of failing.
  ASSERT_EQ(dump["notifications"].size(), 1u);
  EXPECT_EQ(dump["notifications"][0]["tag"], "dog_feed");
  EXPECT_EQ(dump["notifications"][0]["fire"], "2026-12-22T10:00:00");
}

using CampHome = camp_room;

TEST_F(CampHome, EachEntryOpensItsScreenAtItsTopAndBackReturnsHome) {
  const std::pair<const char*, const char*> entries[] = {
      {"Dog Yard >", "dogyard"}, {"Sled Yard >", "sledshop"}, {"$tore >", "dogshop"}, {"Start Delivery >", "deliv"}};
  open_camp(tuesday);
  // The camp is opened once for all entries, so each round depends on the back key of the round
  // before having returned to the home screen.
  for (const auto& [entry, state] : entries) {
    SCOPED_TRACE(entry);
    tap(entry);
    EXPECT_EQ(camp().menu_state, state);
    EXPECT_EQ(camp().scroll.originy, 0);
    back_key();
    EXPECT_EQ(camp().menu_state, "main");
  }
  // The back key was pressed on four sub-screens without a restart; on the home screen the same
  // key restarts the game, as the test after next shows.
  EXPECT_EQ(restarts, 0);
}

TEST_F(CampHome, ADragThatEndsOnAnEntryOpensNothing) {
  open_camp(tuesday);
  const platform::Point entry = centre_of("Sled Yard >");
  // The finger lands 200 px below the entry and is lifted on its centre. The release point alone
  // would look like a tap, so the movement before it has to rule the tap out. A frame after each
  // step lets the camp see the drag happen.
  input.touch_press(0, entry.x, entry.y + 200);
  frame();
  input.touch_move(0, entry.x, entry.y + 100);
  frame();
  input.touch_move(0, entry.x, entry.y);
  frame();
  input.touch_release(0);
  frame();
  EXPECT_EQ(camp().menu_state, "main");
  // Scrolling down the page makes originy negative; 0 is the top.
  EXPECT_LT(camp().scroll.originy, 0);
}

TEST_F(CampHome, TheBackKeyRestartsTheWholeGame) {
  open_camp(tuesday);
  back_key();
  EXPECT_EQ(restarts, 1);
}

TEST_F(CampHome, RepairingChargesEveryTapEvenIntoDebtAndStopsAtTheMaximum) {
  global.durability_player = 2;
  global.money_player = 100;
  open_camp(tuesday);
  // One copy of the price serves both repairs, so the test also holds that repairing does not
  // change it. With a price of 200 the money goes from 100 to -100 and then to -300.
  const int price = camp().repair_cost;
  tap(repair_line_text(camp().repair_cost));
  EXPECT_EQ(global.durability_player, 3);
  EXPECT_EQ(global.money_player, 100 - price);
  // Money and durability live in different files, and both must be written by the tap itself,
  // without leaving the camp.
  EXPECT_EQ(files.get("item1.txt"), std::to_string(100 - price));
  EXPECT_EQ(player_line(1), "3");
  tap(repair_line_text(camp().repair_cost));
  EXPECT_EQ(global.durability_player, 4);
  EXPECT_EQ(global.money_player, 100 - 2 * price);
  EXPECT_FALSE(has_control(repair_line_text(camp().repair_cost)));
}

TEST_F(CampHome, TheRepairLineBlinksAtAQuarterOfTheMaximumAndNotAboveIt) {
  // 1 of 4 is exactly a quarter.
  global.durability_player = 1;
  open_camp(tuesday);
  // lowlife counts frames of the blink. It runs from -1 down to -60, jumps to 60, runs down to 0
  // and starts again at -1, which makes a cycle of 121 frames.
  EXPECT_EQ(camp().lowlife, -1);
  frames(59);
  EXPECT_EQ(camp().lowlife, -60);
  EXPECT_EQ(runtime.count<particle_generic>(), 0);
  frame();  // the 61st yellow frame turns it round, with three bursts along the row
  EXPECT_EQ(camp().lowlife, 60);
  EXPECT_GE(runtime.count<particle_generic>(), 3 * 2);
  frames(60);
  EXPECT_EQ(camp().lowlife, 0);
  frame();
  EXPECT_EQ(camp().lowlife, -1);

  // The line's colour in the picture: yellow while below 0, white after the turn.
  const auto yellow_in_row = [&] {
    const platform::Box row = *camp().control(repair_line_text(camp().repair_cost));
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    for (int y = static_cast<int>(row.top); y < static_cast<int>(row.bottom); ++y)
      for (int x = 0; x < platform::view_width; ++x)
        if ((pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF) ==
            0xFFFF00)
          return true;
    return false;
  };
  EXPECT_TRUE(yellow_in_row());
  // From -1, 59 frames lead to -60, the 60th turns it to 60 and the 61st leaves 59.
  frames(61);  // now at 59: white
  EXPECT_FALSE(yellow_in_row());

  global.durability_player = 2;  // half: steady white
  // The counter stands at 59 from the blink above. Starting it at 0 shows that it stays at rest
  // while durability is over a quarter.
  camp().lowlife = 0;
  frames(100);
  EXPECT_EQ(camp().lowlife, 0);
}

TEST_F(CampHome, FeedingFromTheFoodLineAddsSixtyPercentOfTheStore) {
  // The store holds 65 at level 1, and 60 percent of that is 39; the 42 of level 2 is 60 percent
  // of 70.
  const std::pair<int, int> level_and_gain[] = {{1, 39}, {2, 42}};
  for (const auto& [level, gain] : level_and_gain) {
    SCOPED_TRACE(level);
    reset_game_state();
    global.durability_player = 4;
    global.level_player = level;
    // With an empty store to begin with, the food after the tap equals the gain, and the upper
    // limit plays no part.
    global.food_player = 0;
    open_camp(tuesday);
    ASSERT_TRUE(has_control("Tap here to Feed Dogs!"));
    tap("Tap here to Feed Dogs!");
    EXPECT_EQ(global.food_player, gain);
    EXPECT_EQ(player_line(3), std::to_string(gain));
    EXPECT_EQ(global.nextfeed_player, global.lastfeed_player + 10800);
    // At 60 percent the store is still low enough to feed, so only the new feed time, 10800
    // seconds after the last, can take the entry away.
    frame();
    EXPECT_FALSE(has_control("Tap here to Feed Dogs!")) << "three hours to wait";
  }
}

TEST_F(CampHome, TheFoodLineOffersFeedingOnlyLaterThanTheNextFeedTimeAndAtNinetyPercentOrLess) {
  // The feed time equals the clock, which tests the strict comparison: one second later, after 60
  // frames, the entry appears.
  global.nextfeed_player = seconds_of(tuesday);
  open_camp(tuesday);
  EXPECT_FALSE(has_control("Tap here to Feed Dogs!")) << "exactly at the next feed time";
  frames(60);
  EXPECT_EQ(global.time_current, seconds_of(tuesday) + 1);
  EXPECT_TRUE(has_control("Tap here to Feed Dogs!"));

  global.food_player = 59;  // 90.8 % of 65
  frame();
  EXPECT_FALSE(has_control("Tap here to Feed Dogs!"));
  // Ninety percent of 65 is 58.5, so 58 (89.2 %) is the highest whole amount that still allows
  // feeding.
  global.food_player = 58;
  frame();
  EXPECT_TRUE(has_control("Tap here to Feed Dogs!"));
}

TEST_F(CampHome, FoodAboveTheStoreIsCutBackOnTheHomeScreen) {
  global.food_player = 80;
  open_camp(tuesday);
  EXPECT_EQ(global.food_player, 65);
}

TEST_F(CampHome, TheRefillOfferShowsWhileTheDogsMustWaitAndFoodIsBelowThirtyAndFillsOnAHold) {
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  // 30 is the first amount without an offer and 29 the last with one. The feed time an hour ahead
  // fulfils the other condition.
  global.food_player = 30;
  open_camp(tuesday);
  EXPECT_FALSE(has_control("Refill All Food"));
  global.food_player = 29;
  frame();
  ASSERT_TRUE(has_control("Refill All Food"));

  // 100 frames are too short for this hold, and letting go sets its counter back to 0. The next
  // press therefore needs its full 121 frames and gains nothing from this one.
  press_on("Refill All Food", 100);
  lift();
  frames(6);
  EXPECT_EQ(global.food_player, 29) << "let go before the end";
  EXPECT_EQ(camp().refillholder.counter, 0);

  press_on("Refill All Food", 121);
  EXPECT_EQ(global.food_player, 65);
  EXPECT_EQ(player_line(3), "65");
  lift();
  EXPECT_FALSE(has_control("Refill All Food"));

  global.food_player = 10;
  // Food is again below 30, so only the feed time decides: the refill needs a wait, feeding needs
  // the wait to be over, and the two are not offered together.
  global.nextfeed_player = 0;  // the feeding time has come: feed instead
  frame();
  EXPECT_FALSE(has_control("Refill All Food"));
  EXPECT_TRUE(has_control("Tap here to Feed Dogs!"));
}

// The race entry starts at the break line under the refill offer.
TEST_F(CampHome, TheRaceEntryStartsRightUnderTheRefillOffersBreakLine) {
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  global.food_player = 10;
  open_camp(tuesday);
  const platform::Box refill = *find_control("Refill All Food");
  const platform::Box race = *find_control("No Race today");
  // The link's finger box reaches up over its text; its middle stands
  // within a line of the offer's end, not 164 px below it.
  EXPECT_LT((race.top + race.bottom) / 2 - refill.bottom, 60);
  // The link's finger box may reach into the refill's box, but by less than 24 px.
  EXPECT_GT(race.top + 24, refill.bottom);
}

// When the refill fires the offer goes and the link slides up under the
// finger: lifting it then opens nothing.
TEST_F(CampHome, TheFingerThatHeldTheRefillTapsNothingWhenItLifts) {
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  global.food_player = 10;
  open_camp(tuesday);
  drag_up(200);
  // The box is copied after the drag, because scrolling moves it, and before the hold, because the
  // control is gone once the refill has fired.
  const platform::Box refill = *find_control("Refill All Food");
  input.touch_press(0, 384, refill.top + 12);
  // A few frames more than the 121 the hold needs, so the finger is still down when the screen is
  // laid out again without the offer.
  frames(125);
  EXPECT_EQ(global.food_player, 65);
  const platform::Box* link = find_control("No Race today");
  ASSERT_NE(link, nullptr);
  ASSERT_LE(link->top, refill.top + 12) << "the link now lies under the finger";
  lift();
  // Frames run after the lift so that a tap, if one were taken, would have been carried out before
  // the checks.
  frames(3);
  EXPECT_TRUE(browser.opened().empty());
  EXPECT_EQ(camp().menu_state, "main");
}

// The "More below" fade takes every touch on it: a hold there does not
// refill the food hidden under it.
TEST_F(CampHome, AHoldOnTheMoreBelowFadeRunsNothingUnderIt) {
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  global.food_player = 10;
  global.durability_player = 1;  // the repair line pushes the offer down
  open_camp(tuesday);
  const platform::Box* fade = find_control("More below");
  ASSERT_NE(fade, nullptr) << camp().controls.to_json().dump();
  const platform::Box refill = *find_control("Refill All Food");
  ASSERT_LT(refill.top, room_height) << "the offer starts under the fade";
  // The middle of the strip that both boxes share: the lower of the two tops and the higher of the
  // two bottoms. Boxes from 100 to 160 and from 130 to 200 share 130 to 160, so y would be 145.
  const double y = (std::max(refill.top, fade->top) + std::min(refill.bottom, fade->bottom)) / 2;
  input.touch_press(0, 384, y);
  // Long enough to fill the store if the hold reached the refill, so unchanged food shows that the
  // fade took the touch.
  frames(130);
  EXPECT_EQ(global.food_player, 10);
  EXPECT_EQ(camp().refillholder.counter, 0);
}

// The fade never covers the food lines above the item it hides.
TEST_F(CampHome, TheMoreBelowFadeLeavesTheFoodLinesWhole) {
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  global.food_player = 10;
  global.durability_player = 1;
  open_camp(tuesday);
  const platform::Box* fade = find_control("More below");
  ASSERT_NE(fade, nullptr);
  const platform::Box refill = *find_control("Refill All Food");
  EXPECT_GE(fade->top, refill.top - 32) << "the food lines end 32 px above the offer";
}

// The explorable camp's parts, standing in for the walk-around objects.
class stand_in_part final : public platform::Instance {
 public:
  explicit stand_in_part(realcamp_part made_part) : part(made_part) {}
  void draw() override {}
  realcamp_part part;
};

class CampExplorable : public camp_room {
 protected:
  CampExplorable() {
    global.camp_new = 1;
    set_realcamp_maker([this](realcamp_part part, double x, double y) -> platform::Instance* {
      ++made;
      return runtime.instance_create<stand_in_part>(x, y, part);
    });
  }
  // Returns null when the part is not found, so a test has to be sure of the part before it reads
  // its position.
  stand_in_part* part(realcamp_part which) {
    stand_in_part* found = nullptr;
    runtime.for_each<stand_in_part>([&](stand_in_part& instance) {
      if (instance.part == which) found = &instance;
    });
    return found;
  }
  // False both for a part that is switched off and for one that is not found; a test that must
  // tell these apart has to look at made or part() as well.
  bool running(realcamp_part which) {
    stand_in_part* instance = part(which);
    return instance && instance->active();
  }
  // Counts calls of the maker. If it still equals realcamp_part_count after a round trip through
  // another screen, nothing was built twice.
  int made = 0;
};

TEST_F(CampExplorable, ThePartsAreMadeOnceAtTheirPlacesAndRunOnlyOnTheHomeScreen) {
  open_camp(tuesday);
  ASSERT_EQ(made, realcamp_part_count);
  EXPECT_EQ(camp().init_realcamp, 1);
  ASSERT_NE(part(realcamp_part::player), nullptr);
  EXPECT_EQ(part(realcamp_part::player)->x, 384);
  EXPECT_EQ(part(realcamp_part::player)->y, 683);
  EXPECT_EQ(part(realcamp_part::store)->x, 1000);
  EXPECT_EQ(part(realcamp_part::floor)->y, -600);
  // The extra feeder and the start line are left out here, because they run only under conditions
  // of their own, tested below.
  for (realcamp_part which : {realcamp_part::player, realcamp_part::stables, realcamp_part::dogfeeder,
                              realcamp_part::deliverystation, realcamp_part::store, realcamp_part::workshop,
                              realcamp_part::floor})
    EXPECT_TRUE(running(which)) << static_cast<int>(which);
  EXPECT_FALSE(has_control("Dog Yard >")) << "nothing of the menu home is drawn";

  // No scrolling and no scroll thumb here.
  drag_up(300);
  EXPECT_EQ(camp().scroll.originy, 0);
  EXPECT_EQ(camp().scroll.scrolling, 0);
  frame();
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  // Reads the pixel in row 5, column 760, where a white thumb would show; the highest byte is
  // masked off.
  EXPECT_NE(pixels[5 * platform::view_width + 760] & 0xFFFFFF, 0xFFFFFFu);

  // A building opens a screen: everything freezes; the screen scrolls.
  part(realcamp_part::player)->x = 500;
  camp().go_to("deliv");
  // Parts are switched off and on by the controller's frame, not by the change of screen, so a
  // frame must pass before they are checked.
  frame();
  EXPECT_FALSE(running(realcamp_part::player));
  EXPECT_FALSE(running(realcamp_part::floor));
  drag_up(300);
  EXPECT_LT(camp().scroll.originy, 0);

  back_key();
  EXPECT_EQ(camp().menu_state, "main");
  frame();
  EXPECT_TRUE(running(realcamp_part::player));
  EXPECT_EQ(part(realcamp_part::player)->x, 500) << "found where it was left";
  EXPECT_EQ(made, realcamp_part_count);
}

struct station_case {
  const char* name;
  int food;
  // Counted from the clock at the moment the row runs: 3600 leaves an hour to wait, -1 means the
  // feed time passed a second ago.
  std::int64_t next_feed_after_now;  // seconds
  bool extra_open;
};

TEST_F(CampExplorable, TheExtraFeedStationOpensOnlyWhileTheDogsMustWaitAndFoodIsBelowThirty) {
  const station_case cases[] = {
      {"waiting, 29 food", 29, 3600, true},
      {"waiting, 30 food", 30, 3600, false},
      {"feeding time, 29 food", 29, -1, false},
  };
  // One visit serves all rows; a single frame after each change has to open or close the station.
  open_camp(tuesday);
  for (const station_case& test : cases) {
    SCOPED_TRACE(test.name);
    global.food_player = test.food;
    global.nextfeed_player = global.time_current + test.next_feed_after_now;
    frame();
    EXPECT_EQ(running(realcamp_part::dogfeeder_extra), test.extra_open);
    // The query function and the part's running state must give the same answer.
    EXPECT_EQ(realcamp_extra_feeder_open(), test.extra_open);
    EXPECT_TRUE(running(realcamp_part::dogfeeder));
  }
  EXPECT_FALSE(running(realcamp_part::racestart)) << "no race on a Tuesday";
}

TEST_F(CampExplorable, TheStartLineStandsOnlyWhileTheDaysRaceIsOpen) {
  open_camp(saturday);
  EXPECT_TRUE(running(realcamp_part::racestart));
  // Only the mark in memory changes, on the same day and in the same visit; the start line has to
  // go in the next frame.
  global.raced_player = 1;
  frame();
  EXPECT_FALSE(running(realcamp_part::racestart));
}

TEST_F(CampExplorable, WithoutTheWalkAroundCampTheMenuHomeStandsIn) {
  // An empty maker replaces the one from the constructor while camp_new stays 1, so the camp must
  // fall back to the menu home, scrolling included.
  set_realcamp_maker({});
  open_camp(tuesday);
  EXPECT_TRUE(has_control("Dog Yard >"));
  drag_up(300);
  EXPECT_LT(camp().scroll.originy, 0);
}

}  // namespace
