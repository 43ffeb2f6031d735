// The delivery and race screens: choosing, the paid shuffle, the start
// line's refusals, the 45-frame start hold and the hand-over to the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "camp/draw_camp.h"
#include "camp/home/delivery_view.h"
#include "camp/home/race_view.h"
#include "camp_support.h"
#include "core/room.h"
#include "missions/race_calendar.h"
#include "run/carriers.h"
#include "text_contrast.h"

namespace {

using camp_support::camp_room;
using camp_support::saturday;
using camp_support::tuesday;

// Works the camp's delivery and race screens by touch, then checks the controls, the global state,
// the saved files and the pixels drawn. CampDelivery opens the board on a Tuesday, CampRace the
// race on a Saturday, and CampHoldFill compares pictures taken before and half way through a hold.
// A start goes from the refusal text to the start control, through the hold's frame counter, and
// into the gameplay room, where an injector_mission carries the chosen record. Values put into
// global show in the controls only after another frame has run.
class CampDelivery : public camp_room {
 protected:
  // The screen is reached through the main menu's own control. A failed ASSERT leaves only this
  // helper; the calling test runs on.
  void open_delivery_screen() {
    open_camp(tuesday);
    tap("Start Delivery >");
    ASSERT_EQ(camp().menu_state, "deliv");
  }
  // Looks into the global array at each call, so after a shuffle the same index gives the new
  // delivery. Deliveries fill the places below race_slot, and the race has race_slot itself.
  const mission_record& slot(int index) { return global.mission_array[static_cast<std::size_t>(index)]; }
  // A delivery's control in the list, and alone once chosen: its title.
  std::string delivery(int index) {
    // Slots can share a title, so the title alone may not pick out a row; the name is worked out
    // from all the titles together with the index.
    std::vector<std::string> titles;
    for (int other = 0; other < race_slot; ++other) titles.push_back(slot(other).mission_title);
    return test_support::noted_name(titles, static_cast<std::size_t>(index));
  }
  std::string chosen(int index) { return slot(index).mission_title; }
  // Controls are found by their label, so this text must match the one on screen character for
  // character.
  static constexpr const char* shuffle = "Generate New Deliveries: $200";
};

using test_support::text_contrast;

// Every text of the delivery screen reads at 4.5 : 1 or better against what
// lies behind it: the list, the shuffle bar empty and half full (the navy
// label on the pale bar and on the yellow fill), and the chosen delivery with
// its start band risen past the text.
TEST_F(CampDelivery, EveryTextReadsAtFourAndAHalfToOneOverWhatLiesBehindIt) {
  ASSERT_NE(gfx_, nullptr);
  open_delivery_screen();
  frame();
  std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  for (int index = 0; index < race_slot; ++index) {
    SCOPED_TRACE(index);
    const platform::Box row = *controls().find(delivery(index));
    // A row that runs past the bottom of the room is left out, because part of it is not in the
    // picture.
    if (row.bottom > room_height) continue;
    EXPECT_GE(text_contrast(pixels, {32, row.top + 16, 400, row.bottom - 16}), 4.5);
  }
  const platform::Box shuffle_row = *controls().find(shuffle);
  const double middle = (shuffle_row.top + shuffle_row.bottom) / 2;
  EXPECT_GE(text_contrast(pixels, {32, middle - 20, 600, middle + 20}), 4.5) << "on the empty bar";
  // Money must be above the price of 200, or the hold would not count and the bar would stay
  // empty.
  global.money_player = 1000;
  // The shuffle takes place on the 121st frame, so 60 frames fill about half the bar and leave the
  // board as it was. The two samples below stop at 360 and begin at 420, which keeps the edge of
  // the fill out of both.
  press_on(shuffle, 60);
  pixels = gfx_->read_pixels();
  EXPECT_GE(text_contrast(pixels, {32, middle - 20, 360, middle + 20}), 4.5) << "on the yellow fill";
  EXPECT_GE(text_contrast(pixels, {420, middle - 20, 600, middle + 20}), 4.5) << "on the rest of the bar";
  lift();
  frames(5);

  tap(delivery(1));
  // Six frames short of the start: the band is high, but the room is still the camp, as the next
  // line makes sure.
  press_on("Play >", 40);  // the band stands far above the chosen block
  ASSERT_EQ(runtime.room(), "camp");
  pixels = gfx_->read_pixels();
  const platform::Box block = *controls().find(chosen(1));
  const platform::Box play = *controls().find("Play >");
  EXPECT_GE(text_contrast(pixels, {32, block.top + 16, 400, block.bottom - 16}), 4.5) << "the block over the band";
  EXPECT_GE(text_contrast(pixels, {32, play.top + 10, 200, play.bottom - 10}), 4.5) << "\"Play >\" over the band";
}

TEST_F(CampDelivery, ATapChoosesADeliveryAndASecondTapPutsItBack) {
  open_delivery_screen();
  for (int index = 0; index < race_slot; ++index) EXPECT_TRUE(has_control(delivery(index)));
  EXPECT_FALSE(has_control("Play >"));

  tap(delivery(3));
  EXPECT_EQ(global.mission_selected, 3);
  EXPECT_TRUE(has_control(chosen(3)));
  // Another slot may carry the same title as the chosen one, and its name would then rightly be
  // found; such slots are passed over.
  for (int other : {0, 1, 2, 4})
    if (chosen(other) != chosen(3)) EXPECT_FALSE(has_control(chosen(other))) << "only the chosen one stays";
  EXPECT_TRUE(has_control("Play >"));

  tap(chosen(3));
  EXPECT_EQ(global.mission_selected, -1);
  EXPECT_TRUE(has_control(delivery(0)));

  tap(delivery(1));
  // Scrolls away from the top first, so that the zero offset checked at the end shows that Back
  // resets it.
  drag_up(120);
  tap("Back");
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(global.mission_selected, -1) << "Back always puts the choice back";
  EXPECT_EQ(camp().scroll.originy, 0);
}

TEST_F(CampDelivery, TheBackKeyLeavesTooAndTheNextScreenDoesNotSeeIt) {
  open_delivery_screen();
  tap(delivery(0));
  back_key();
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(global.mission_selected, -1);
  // One press leaves one screen: a restart counted here would mean that the main screen had acted
  // on the same key.
  EXPECT_EQ(restarts, 0);
}

struct start_case {
  const char* name;
  int durability;
  int food_against_need;  // food = need + this
  // Empty when the run may start, and then "Play >" must be there.
  const char* refusal;
};

TEST_F(CampDelivery, TheStartLineRefusesABrokenSledAndTooLittleFoodButNotExactlyEnough) {
  // Each refused row fails in one respect only: the broken sled has 10 food to spare, and the row
  // short of food has a sound sled. The last two rows stand on the limits, food equal to the need
  // and a durability of 1.
  const start_case cases[] = {
      {"broken sled", 0, 10, "Repair sled!"},
      {"one food short", 4, -1, "Not Enough Food!"},
      {"exactly the food", 4, 0, ""},
      {"durability exactly 1", 1, 5, ""},
  };
  for (const start_case& test : cases) {
    SCOPED_TRACE(test.name);
    reset_game_state();
    global.durability_player = test.durability;
    open_delivery_screen();
    tap(delivery(2));
    // Set only now because the need is known once the board is filled; with -1 the player has one
    // food less than the delivery asks for.
    global.food_player = slot(2).mission_food + test.food_against_need;
    frame();
    EXPECT_EQ(delivery_refusal(2), test.refusal);
    EXPECT_EQ(has_control("Play >"), std::string(test.refusal).empty());
  }
}

TEST_F(CampDelivery, HoldingPlayStartsTheRunOnItsFortySixthFrameWithTheFoodTaken) {
  open_delivery_screen();
  tap(delivery(4));
  const int need = slot(4).mission_food;
  global.food_player = need;  // exactly enough
  frame();
  // After 45 frames the counter stands at 45 and nothing has been taken; the single frame that
  // follows starts the run and takes the food.
  press_on("Play >", 45);
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_EQ(camp().holder.counter, 45);
  EXPECT_EQ(global.food_player, need);
  frame();
  EXPECT_EQ(runtime.room(), "gameplay");
  EXPECT_EQ(runs_started, 1);
  EXPECT_EQ(global.food_player, 0);
  EXPECT_EQ(player_line(3), "0");
  EXPECT_EQ(global.mission_selected, 4);
  // The run gets its data from this object. A race value of 0 marks a delivery; the race test
  // expects 1.
  const injector_mission* carrier = runtime.find_first<injector_mission>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->mission_startdist, 0);
  EXPECT_EQ(carrier->race, 0);
  EXPECT_EQ(carrier->mission_distance, slot(4).mission_distance);
}

TEST_F(CampDelivery, LettingGoOfPlayEarlyStartsNothingAndTheBandFalls) {
  open_delivery_screen();
  tap(delivery(0));
  // The count goes on for a moment after the finger lifts: 30 held frames, 1 for the release and 3
  // more make 34, and the next frame drops it to 0. That stays below the 46 frames a start needs.
  press_on("Play >", 30);
  lift();  // the cursor lingers for the release frame and three more
  EXPECT_EQ(camp().holder.counter, 31);
  frames(3);
  EXPECT_EQ(camp().holder.counter, 34);
  frame();
  EXPECT_EQ(camp().holder.counter, 0);
  frames(30);
  EXPECT_EQ(runtime.room(), "camp");
  EXPECT_EQ(runs_started, 0);
  EXPECT_EQ(global.food_player, 40);
}

TEST_F(CampDelivery, ANewBoardCostsTwoHundredAndNeedsMoreThanThatAndKeepsTheChosenSlot) {
  global.money_player = 200;
  open_delivery_screen();
  tap(delivery(2));
  // Copied as a value, since the shuffle overwrites the record that slot(2) refers to.
  const double old_cargo_pay = slot(2).mission_cargoreward;
  // 150 frames would be more than enough for a shuffle, so the counter at 0 shows that the hold
  // was never accepted with exactly 200.
  press_on(shuffle, 150);
  lift();
  EXPECT_EQ(camp().shuffleholder.counter, 0);
  EXPECT_EQ(global.money_player, 200);
  EXPECT_EQ(slot(2).mission_cargoreward, old_cargo_pay);

  global.money_player = 201;
  // Lets the first press die away, so that the second hold counts from 0.
  frames(5);
  press_on(shuffle, 120);
  EXPECT_EQ(global.money_player, 201);
  frame();
  EXPECT_EQ(global.money_player, 1);
  EXPECT_EQ(files.get("item1.txt"), "1");
  // The cargo pay tells the old delivery from the new one; the title could come up again.
  EXPECT_NE(slot(2).mission_cargoreward, old_cargo_pay);
  EXPECT_EQ(global.mission_selected, 2) << "the same slot, now a new delivery";
  EXPECT_TRUE(has_control("Play >"));
  lift();
}

TEST_F(CampDelivery, ABlockListsItsLinesWithNightBeforeSnow) {
  open_camp(tuesday);
  mission_record& record = global.mission_array[0];
  record.mission_title = "Easy delivery to Napakiak";
  // The values bring out the formatting: 120.4 is shown with two decimals as $120.40, a whole 30
  // as $30, and 16000 as 16km.
  record.mission_reward = 120.4;
  record.mission_cargoreward = 30;
  record.mission_distance = 16000;
  record.mission_food = 8;
  record.mission_night = 1;
  record.mission_snow = 1;
  const std::vector<std::string> both = {"Easy delivery to Napakiak",
                                         "Pay: $120.40",
                                         "Extra Cargo Reward: $30",
                                         "Distance: 16km",
                                         "Food Required: 8",
                                         "Night Delivery(+15% pay)",
                                         "Snowy Delivery(+5% pay)"};
  EXPECT_EQ(delivery_block_lines(0), both);
  // Five lines are always there, and night and snow add one each: 7 with both, 6 with snow alone,
  // 5 with neither.
  record.mission_night = 0;
  EXPECT_EQ(delivery_block_lines(0).back(), "Snowy Delivery(+5% pay)");
  EXPECT_EQ(delivery_block_lines(0).size(), 6u);
  record.mission_snow = 0;
  EXPECT_EQ(delivery_block_lines(0).size(), 5u);
}

class CampRace : public camp_room {
 protected:
  void open_race_screen() {
    open_camp(saturday);
    // The race screen is meaningful only on a race day, so the day is checked before go_to skips
    // the main menu.
    ASSERT_EQ(raceday, 1);
    camp().go_to("race");
    frame();
  }
  const mission_record& race() { return global.mission_array[race_slot]; }
};

TEST_F(CampRace, MoneyExactlyTheEntryFeeEntersTheRaceOnceForTheDay) {
  global.durability_player = 1;
  global.food_player = 25;
  open_race_screen();
  // Exactly the fee: the money must end at 0, which also shows that it was charged once.
  // Durability 1 and food 25 are likewise just enough.
  global.money_player = race().mission_entryfee;
  frame();
  ASSERT_EQ(race_refusal(), "");
  press_on("RACE", 46);
  EXPECT_EQ(runtime.room(), "gameplay");
  EXPECT_EQ(global.raced_player, 1);
  EXPECT_EQ(global.money_player, 0);
  EXPECT_EQ(global.food_player, 0);
  EXPECT_EQ(global.mission_selected, race_slot);
  EXPECT_EQ(files.get("item1.txt"), "0");
  EXPECT_EQ(player_line(7), "1");
  const injector_mission* carrier = runtime.find_first<injector_mission>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->race, 1);
  EXPECT_EQ(carrier->mission_title, "Weekly Race");

  // The finger from the hold is still down. It is lifted before the camp opens again, so that it
  // does not press on the new screen.
  input.touch_release(0);
  open_camp(saturday);
  EXPECT_EQ(raceday, 0) << "no second race the same day";
  EXPECT_TRUE(has_control("No Race today. Tap to see Race schdeule online!"));
}

struct refusal_case {
  const char* name;
  int durability;
  int food_short;   // below the race's food by this much
  int money_short;  // below the entry fee by this much
  const char* refusal;
};

TEST_F(CampRace, TheStartLineChecksTheSledThenTheFoodThenTheFee) {
  // The first two rows lack several things at once, and the refusal shows which check comes first:
  // sled, then food, then fee. No reset is needed between rows, since each sets all three values.
  const refusal_case cases[] = {
      {"everything missing", 0, 25, 500, "Fix your sled before trying to race!"},
      {"food and money missing", 1, 1, 500, "Not enough Food to make the trip!"},
      {"a dollar short", 1, 0, 1, "Not enough $$$ for entry fee!"},
  };
  open_race_screen();
  for (const refusal_case& test : cases) {
    SCOPED_TRACE(test.name);
    global.durability_player = test.durability;
    global.food_player = race().mission_food - test.food_short;
    global.money_player = race().mission_entryfee - test.money_short;
    frame();
    EXPECT_EQ(race_refusal(), test.refusal);
    EXPECT_FALSE(has_control("RACE"));
    EXPECT_EQ(camp().holder.counter, 0);
  }
  EXPECT_EQ(global.raced_player, 0);
}

TEST_F(CampRace, BackHomeClosesTheRaceScreen) {
  open_race_screen();
  // Set by hand to values other than those of a closed screen, so that -1 and 0 afterwards prove
  // that leaving resets them.
  camp().infocard_id = 7;
  camp().onteam = 1;
  tap("Back Home");
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(camp().infocard_id, -1);
  EXPECT_EQ(camp().onteam, 0);

  camp().go_to("race");
  frame();
  back_key();
  EXPECT_EQ(camp().menu_state, "main");
  EXPECT_EQ(restarts, 0);
}

}  // namespace

namespace {

// Half way through a hold, what changed in the picture lies inside the held
// control's box, filling it from the left: the left part of the box has
// changed and its right part has not.
class CampHoldFill : public camp_room {
 public:
  using camp_room::camp;
  using camp_room::frame;
  using camp_room::open_camp;
  using camp_room::tap;
};

struct hold_fill_case {
  const char* control;
  int half;  // frames: half the hold's length
  // A plain function pointer, so the lambdas given for it cannot capture anything; the fixture
  // comes in as the argument, and they can call only what it makes public.
  void (*open)(CampHoldFill&);
};

struct changed_share {
  double left = 0, right = 0;  // share of pixels changed in each part of the box
};

changed_share changed_in(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
                         const platform::Box& box) {
  const auto share = [&](double from, double to) {
    int changed = 0, total = 0;
    // Four pixels are trimmed at the top and bottom, and the rows are kept within the screen so
    // that the index below stays inside the picture. Columns are not limited, so the box must fit
    // the screen's width.
    const int top = std::max(0, static_cast<int>(box.top) + 4);
    const int bottom = std::min(platform::view_height, static_cast<int>(box.bottom) - 4);
    for (int y = top; y < bottom; ++y)
      for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x);
        ++total;
        // Only the lower 24 bits, the colour, are compared; a difference in the top byte does not
        // count.
        if ((before[at] & 0xFFFFFF) != (after[at] & 0xFFFFFF)) ++changed;
      }
    // With no pixels to count, the share is 0 instead of a division by zero, and the caller's
    // check on the left part then fails.
    return total > 0 ? static_cast<double>(changed) / total : 0.0;
  };
  const double width = box.width();
  // Measures 5 to 40 and 60 to 95 percent of the width. In a box from 0 to 700 that is 35 to 280
  // and 420 to 665; the middle, where the edge of a half-finished fill stands, is left out.
  return changed_share{share(box.left + width * 0.05, box.left + width * 0.4),
                       share(box.left + width * 0.6, box.right - width * 0.05)};
}

TEST_F(CampHoldFill, HalfWayEveryHoldHasFilledTheLeftOfItsOwnControlAndNothingElse) {
  const hold_fill_case cases[] = {
      {"Play >", 22,
       [](CampHoldFill& t) {
         t.open_camp(tuesday);
         t.tap("Start Delivery >");
         t.tap(global.mission_array[1].mission_title);
       }},
      {"RACE", 22,
       [](CampHoldFill& t) {
         t.open_camp(saturday);
         t.camp().go_to("race");
         t.frame();
       }},
      {"Generate New Deliveries: $200", 60,
       [](CampHoldFill& t) {
         t.open_camp(tuesday);
         t.tap("Start Delivery >");
       }},
      {"Refill All Food", 60,
       [](CampHoldFill& t) {
         // Set before the camp opens: the next feed lies 3600 seconds, one hour, after the opening
         // time. The food of 20 replaces the 40 given by the loop.
         global.nextfeed_player = camp_support::seconds_of(tuesday) + 3600;
         global.food_player = 20;
         t.open_camp(tuesday);
       }},
  };
  ASSERT_NE(gfx_, nullptr);
  for (const hold_fill_case& test : cases) {
    SCOPED_TRACE(test.control);
    // Given again for every case and before open runs, because a case may put in values of its
    // own.
    global.money_player = 1000;
    global.durability_player = 4;
    global.food_player = 40;
    test.open(*this);
    ASSERT_TRUE(has_control(test.control));
    // The control scrolled up into the middle of the screen.
    camp().scroll.originy = std::min(0.0, camp().scroll.originy + room_height / 2.0 - controls().find(test.control)->top);
    // The new scroll offset has to be drawn before the first picture; otherwise the movement
    // itself would count as change.
    frames(2);
    const std::vector<std::uint32_t> before = gfx_->read_pixels();
    const platform::Box box = *controls().find(test.control);
    ASSERT_LE(box.bottom, room_height);
    press_on(test.control, test.half);
    // If the hold had already fired, the second picture would show another room and the comparison
    // would mean nothing.
    ASSERT_EQ(runtime.room(), "camp");
    const changed_share changed = changed_in(before, gfx_->read_pixels(), box);
    EXPECT_GE(changed.left, 0.5) << "the fill stands in the left of the control";
    EXPECT_LE(changed.right, 0.1) << "and has not reached its right part";
    lift();
    // A released hold goes on counting for a few frames, so these let it fall back to 0 before the
    // next case opens its screen.
    frames(5);
  }
}

}  // namespace
