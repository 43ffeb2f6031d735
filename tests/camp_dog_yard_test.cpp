// The dog yard: its overview of team and yard, a dog's card with its three
// kinds of action, the swap list, and when the dogs file is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camp/dog_yard/dog_entry.h"
#include "camp/dog_yard/dog_yard.h"
#include "dog_yard_support.h"
#include "effects/drift_particles.h"
#include "team/team_stats.h"

namespace {

using DogYard = dog_yard_support::dog_yard_room;

// The centre of a yard entry that has no control, from its neighbours.
platform::Point between(const platform::Point& above, const platform::Point& below) {
  // Entries stand 192 px apart, so the two neighbours' centres are 384 px apart and their midpoint
  // falls 192 px below the first, on the centre of the entry between them.
  return {(above.x + below.x) / 2, (above.y + below.y) / 2};
}

TEST_F(DogYard, TheOverviewListsTheTeamInItsPlacesAndEverySpareDog) {
  open_dog_yard();
  ASSERT_EQ(camp().menu_state, "dogyard");
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(camp().scroll.scrollable, 1);
  for (const char* name : {"team lead", "team lswing", "team rswing", "team lwheel", "team rwheel", "yard 0",
                           "yard 1", "yard 2", "$tore >", "Back to Home"})
    EXPECT_TRUE(has_control(name)) << name;
  // The lead alone in its row, the pairs side by side under it.
  const platform::Box lead = *find_control("team lead");
  const platform::Box left = *find_control("team lswing");
  const platform::Box right = *find_control("team rswing");
  const platform::Box wheel = *find_control("team lwheel");
  EXPECT_EQ(lead.left, 192);
  EXPECT_EQ(left.left, 64);
  EXPECT_EQ(right.left, 64 + 332);
  // The two swing dogs share one row below the lead's, and the wheel row starts below theirs. Only
  // the order of the rows is checked, so card heights and gaps may change without breaking this.
  EXPECT_EQ(left.top, right.top);
  EXPECT_GT(left.top, lead.bottom);
  EXPECT_GT(wheel.top, left.bottom);
  // Spare dogs 192 px apart.
  EXPECT_EQ(find_control("yard 1")->top - find_control("yard 0")->top, 192);
}

TEST_F(DogYard, AnEmptyYardShowsNoEntries) {
  set_yard({});
  open_dog_yard();
  EXPECT_FALSE(has_control("yard 0"));
  EXPECT_TRUE(has_control("$tore >"));
}

// Each modifier is written as its sign repeated once per point: Brutus's durability of +3 gives
// "+++". Id 0 stands for no dog and gives an empty text, not four tildes.
TEST_F(DogYard, TheStatBreakdownMarksEachModifierAndAZeroWithATilde) {
  EXPECT_EQ(dog_stat_breakdown(3), "SPD: ~ : AGIL: ~ : DUR: ~ : INT: ~");  // Pepper, average in all
  EXPECT_EQ(dog_stat_breakdown(2), "SPD: -- : AGIL: + : DUR: + : INT: ~");  // Moose
  EXPECT_EQ(dog_stat_breakdown(81), "SPD: - : AGIL: - : DUR: +++ : INT: -");  // Brutus
  EXPECT_EQ(dog_stat_breakdown(0), "");
}

TEST_F(DogYard, ASpareDogTakesAnyPlaceAndTheReplacedDogTakesItsVeryYardEntry) {
  struct place_case {
    const char* line;
    team_slot slot;
    int replaced;
  };
  const place_case cases[] = {
      {"Assign Team Lead", team_slot::lead, 1},     {"Assign Left Swing", team_slot::lswing, 5},
      {"Assign Right Swing", team_slot::rswing, 13}, {"Assign Left Wheel", team_slot::lwheel, 19},
      {"Assign Right Wheel", team_slot::rwheel, 81},
  };
  for (const place_case& test : cases) {
    SCOPED_TRACE(test.line);
    // The team and yard are set again in each round, because an exchange changes the global state.
    // After the first case the lead would be 9 and the yard {2, 1, 10}, and the next round's
    // expectations would no longer fit.
    set_team({1, 5, 13, 19, 81});
    set_yard({2, 9, 10});
    open_spare(1);  // Sage
    ASSERT_EQ(camp().dogyard_state, 1);
    EXPECT_EQ(camp().infocard_id, 9);
    // The card keeps the yard index beside the dog's id: entry 1 holds dog 9.
    EXPECT_EQ(camp().infocard_count, 1);
    EXPECT_EQ(camp().onteam, 0);
    tap("Add to Running Team");
    EXPECT_EQ(camp().addteam, 1);
    EXPECT_FALSE(has_control("sell"));
    // Sounds from opening the card are dropped here, so the count of one below belongs to the tap
    // on the place line alone.
    audio_->forget_played();
    tap(test.line);

    std::vector<int> expected_team = {1, 5, 13, 19, 81};
    // The slot's value serves as an index, so team_slot must number its places in the order team()
    // lists them: lead, lswing, rswing, lwheel, rwheel. For rswing, index 2 changes from 13 to 9,
    // and 13 lands in yard entry 1, giving {2, 13, 10}.
    expected_team[static_cast<std::size_t>(test.slot)] = 9;
    EXPECT_EQ(team(), expected_team);
    EXPECT_EQ(yard(), (std::vector<int>{2, test.replaced, 10}));
    EXPECT_EQ(plays_of("selection"), 1);
    // An exchange also closes the card: the state returns to the overview, the card's fields are
    // cleared and the list is scrolled back to its top.
    EXPECT_EQ(camp().dogyard_state, 0);
    EXPECT_EQ(camp().infocard_id, -1);
    EXPECT_EQ(camp().addteam, 0);
    EXPECT_EQ(camp().scroll.originy, 0);
  }
}

TEST_F(DogYard, ATeamDogsCardNamesItsPlaceAndALaterPlaceWinsForADogInTwo) {
  struct place_case {
    const char* card;
    const char* position;
    int dog;
  };
  const place_case cases[] = {{"lead", "lead", 1},     {"lswing", "lswing", 5}, {"rswing", "rswing", 13},
                              {"lwheel", "lwheel", 19}, {"rwheel", "rwheel", 81}};
  for (const place_case& test : cases) {
    SCOPED_TRACE(test.card);
    open_team_dog(test.card);
    EXPECT_EQ(camp().onteam, 1);
    EXPECT_EQ(camp().infocard_id, test.dog);
    EXPECT_EQ(camp().position, test.position);
    EXPECT_EQ(camp().oldog, test.dog);
    EXPECT_FALSE(has_control("Add to Running Team"));
    EXPECT_FALSE(has_control("sell"));
    EXPECT_TRUE(has_control("Swap Dog >"));
    tap("Back to Dog Yard");
  }
  // Dog 1 now stands both in the lead and at the right wheel. Its card is opened from the lead,
  // yet the position reads "rwheel", so the tapped card does not decide the place.
  set_team({1, 5, 13, 19, 1});
  open_team_dog("lead");
  EXPECT_EQ(camp().position, "rwheel");
}

TEST_F(DogYard, TheSwapListSendsTheTeamDogToTheTappedDogsEntry) {
  open_team_dog("rwheel");  // Brutus
  tap("Swap Dog >");
  ASSERT_EQ(camp().dogyard_state, 2);
  EXPECT_EQ(camp().scroll.scrollable, 1);
  // The pen dog belongs to the card and is already gone while the swap list is open.
  EXPECT_EQ(runtime.count<dogger>(), 0);
  audio_->forget_played();
  tap("yard 2");  // Zippy

  EXPECT_EQ(team(), (std::vector<int>{1, 5, 13, 19, 10}));
  EXPECT_EQ(yard(), (std::vector<int>{2, 9, 81}));
  EXPECT_EQ(plays_of("selection"), 1);
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(camp().scroll.originy, 0);
}

TEST_F(DogYard, BackFromTheSwapListChangesNothing) {
  open_team_dog("lswing");
  tap("Swap Dog >");
  tap("back");
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(camp().oldog, -1);
  EXPECT_EQ(team(), (std::vector<int>{1, 5, 13, 19, 81}));
  EXPECT_EQ(yard(), (std::vector<int>{2, 9, 10}));
  // The Back key leaves it the same way.
  tap("team lswing");
  tap("Swap Dog >");
  back_key();
  EXPECT_EQ(camp().dogyard_state, 0);
  // One press of the Back key leaves just the swap list; the camp is still in the yard menu.
  EXPECT_EQ(camp().menu_state, "dogyard");
}

TEST_F(DogYard, ANoDogEntryCannotBeOpenedFromEitherList) {
  set_yard({2, 0, 10});
  open_dog_yard();
  EXPECT_FALSE(has_control("yard 1"));
  const platform::Point empty = between(centre_of("yard 0"), centre_of("yard 2"));
  // An entry without a control cannot be tapped by name, so the finger is put down at raw
  // coordinates.
  auto tap_at = [&](platform::Point at) {
    input.touch_press(0, at.x, at.y);
    frame();
    input.touch_release(0);
    frames(2);
  };
  tap_at(empty);
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(plays_of("selection"), 0);

  tap("team lead");
  tap("Swap Dog >");
  // The point is measured afresh, since the swap list lays out its own entries.
  const platform::Point empty_in_swap = between(centre_of("yard 0"), centre_of("yard 2"));
  tap_at(empty_in_swap);
  EXPECT_EQ(camp().dogyard_state, 2);
  EXPECT_EQ(team(), (std::vector<int>{1, 5, 13, 19, 81}));
  EXPECT_EQ(yard(), (std::vector<int>{2, 0, 10}));
}

TEST_F(DogYard, AnExchangeSetsTheDurabilityMaximumInItsOwnFrameAndLeavesTheDurability) {
  // Brutus (durability +3) out, Zippy (0) in: the maximum drops by 3.
  open_spare(2);
  tap("Add to Running Team");
  const int before = global.durability_player_max;
  // Starting with full durability makes the drop visible: the maximum falls by 3 while the points
  // stay, leaving them 3 above it.
  global.durability_player = before;
  const platform::Point line = centre_of("Assign Right Wheel");
  input.touch_press(0, line.x, line.y);
  frame();
  input.touch_release(0);
  // Exactly one frame follows the release, so a maximum recomputed a frame late would fail here.
  frame();
  EXPECT_EQ(global.dog_wheel2_id, 10);
  EXPECT_EQ(global.durability_player_max, before - 3);
  EXPECT_EQ(global.durability_player, before) << "the sled keeps its points above the new maximum";
}

TEST_F(DogYard, TheDogsFileIsWrittenOnLeavingForHomeAndNotForTheStore) {
  struct leave_case {
    const char* how;
    bool key;
  };
  for (const leave_case& test : {leave_case{"Back to Home", false}, leave_case{"the Back key", true}}) {
    SCOPED_TRACE(test.how);
    set_team({1, 5, 13, 19, 81});
    set_yard({2, 9, 10});
    // Writing the starting team first gives each round a known file to compare with, whatever the
    // round before left on disk.
    io_export_dogs();
    const std::string before = file("item3.txt");
    open_team_dog("lead");
    tap("Swap Dog >");
    tap("yard 0");  // Moose leads now
    tap("$tore >");
    EXPECT_EQ(camp().menu_state, "dogshop");
    // The swap lives in memory alone at this point, and it must survive the trip to the store to
    // reach the file later.
    EXPECT_EQ(file("item3.txt"), before);

    // Back from the store and into the yard again, then home.
    back_key();
    tap("Dog Yard >");
    if (test.key)
      back_key();
    else
      tap("Back to Home");
    EXPECT_EQ(camp().menu_state, "main");
    // Five team dogs come first, each followed by its love count, then the bare yard ids. Moose
    // (2) leads and Clyde (1) has Moose's old entry.
    EXPECT_EQ(file("item3.txt"), "2\n0\n5\n0\n13\n0\n19\n0\n81\n0\n1\n9\n10\n");
  }
}

TEST_F(DogYard, TheSaleHoldKeepsItsCountOffTheLineAndLosesItOnARelease) {
  open_spare(0);
  press_on("sell", 60);
  EXPECT_EQ(camp().sellholder.counter, 60);
  // Off the line the count stands still, finger down or not.
  input.touch_move(0, 384, 1100);
  frames(30);
  EXPECT_EQ(camp().sellholder.counter, 60);
  const platform::Point line = centre_of("sell");
  input.touch_move(0, line.x, line.y);
  frames(10);
  EXPECT_EQ(camp().sellholder.counter, 70);
  input.touch_move(0, 384, 1100);
  frame();
  lift();
  frames(10);
  EXPECT_EQ(camp().sellholder.counter, 70);
  // A new touch starts from nothing: a count left standing by an earlier
  // touch never sells on a later short one.
  press_on("sell", 5);
  EXPECT_EQ(camp().sellholder.counter, 5);
  lift();
  EXPECT_EQ(camp().sellholder.counter, 0);
  press_on("sell", 100);
  input.touch_move(0, 384, 1100);
  frame();
  lift();
  press_on("sell", 25);
  lift();
  EXPECT_EQ(yard(), (std::vector<int>{2, 9, 10}));
}

// The sale writes the yard with the money: quit at once after it, and
// neither the money nor the dog comes back.
TEST_F(DogYard, ASaleSavesTheYardWithTheMoneyAtOnce) {
  io_export_dogs();
  open_spare(0);  // Moose
  press_on("sell", 121);
  lift();
  EXPECT_EQ(file("item1.txt"), "1240");
  EXPECT_EQ(file("item3.txt"), "1\n0\n5\n0\n13\n0\n19\n0\n81\n0\n9\n10\n");
}

// A team card shows the weights the team's stats give its place.
TEST_F(DogYard, APlacesCardShowsTheWeightsTheStatsUse) {
  int nimble = 1;
  for (int id = 1; id <= 81; ++id)
    if (get_dog(id).dog_agilitymod > get_dog(nimble).dog_agilitymod) nimble = id;
  for (team_slot slot : team_slots) {
    SCOPED_TRACE(team_slot_key(slot));
    const auto lines = dog_position_lines(slot);
    const double agility = std::stod(lines[1]), speed = std::stod(lines[2]);
    // Moose (speed -2, agility +1) alone in the place, in a team of
    // nimble dogs so the agility floor of 5 does not hide anything.
    set_team({nimble, nimble, nimble, nimble, nimble});
    team_slot_dog(slot) = 0;
    const double base_speed = calc_dogspeed(), base_agility = calc_dogagility();
    team_slot_dog(slot) = 2;
    EXPECT_NEAR((calc_dogspeed() - base_speed) / get_dog(2).dog_speedmod, speed, 1e-9) << lines[2];
    EXPECT_NEAR((calc_dogagility() - base_agility) / get_dog(2).dog_agilitymod, agility, 1e-9) << lines[1];
  }
}

// An empty place in the harness is no card: nothing to tap, nothing heard.
TEST_F(DogYard, ANoDogTeamCardIsNotAControl) {
  set_team({0, 5, 13, 19, 81});
  open_dog_yard();
  EXPECT_FALSE(has_control("No Dog - Team Lead"));
  EXPECT_TRUE(has_control("team lswing"));
}

// "Swap Dog >" with nobody in the yard says so, under the dog it was for.
TEST_F(DogYard, TheSwapListOfAnEmptyYardSaysThereIsNoDog) {
  set_yard({});
  open_team_dog("lead");
  tap("Swap Dog >");
  ASSERT_EQ(camp().dogyard_state, 2);
  // Something white is written in the band below the heading, where the
  // list would start.
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  int white = 0;
  for (int y = 240; y < 600; ++y)
    for (int x = 32; x < 700; ++x)
      if ((pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)] & 0xFFFFFF) ==
          0xFFFFFF)
        ++white;
  EXPECT_GT(white, 200);
  tap("Back");
  EXPECT_EQ(camp().dogyard_state, 0);
}

TEST_F(DogYard, HoldingTheSaleLinePastItsMaximumSellsForThirtyPercentAndSavesTheMoney) {
  open_spare(0);  // Moose, worth 800
  // Thirty percent of 800 is 240, which takes the money from 1000 to 1240 below.
  EXPECT_EQ(dog_sale_price(2), 240);
  // The sale needs the count to pass 120, so it comes on the 121st frame. The shop's purchase hold
  // differs: it fires on reaching 120.
  press_on("sell", 120);
  EXPECT_EQ(global.money_player, 1000) << "120 frames are not enough";
  EXPECT_EQ(runtime.count<particle_money>(), 0);
  frame();
  EXPECT_EQ(global.money_player, 1240);
  EXPECT_EQ(file("item1.txt"), "1240");
  // A sold dog leaves a 0 in its entry and the others keep their indexes, so "yard 1" still means
  // dog 9.
  EXPECT_EQ(yard(), (std::vector<int>{0, 9, 10}));
  EXPECT_EQ(runtime.count<particle_money>(), 24);
  EXPECT_EQ(plays_of("cash_chime"), 1);
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(camp().infocard_id, -1);
  lift();

  // The empty place stays, unopenable, until the file is written and read.
  frames(2);
  EXPECT_FALSE(has_control("yard 0"));
  EXPECT_TRUE(has_control("yard 1"));
  tap("Back to Home");
  io_import_dogs();
  // The zero is gone after the round trip through the file, and the remaining dogs move up: {0, 9,
  // 10} becomes {9, 10}.
  EXPECT_EQ(yard(), (std::vector<int>{9, 10}));
}

TEST_F(DogYard, ThePenDogLivesOnlyWhileACardIsOpenAndItsFurnitureGoesAFrameLater) {
  open_spare(1);
  dogger* dog = pen_dog();
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->dogid, 9);
  ASSERT_NE(pen_bowl(), nullptr);
  EXPECT_EQ(pen_bowl()->y, pen_bottom);
  // The bowl's place along the pen's bottom is not fixed, so its x is checked against the pen's
  // sides alone.
  EXPECT_GE(pen_bowl()->x, pen_left);
  EXPECT_LE(pen_bowl()->x, pen_right);
  ASSERT_NE(pen_bed(), nullptr);
  ASSERT_NE(pen_digpoint(), nullptr);

  // The tap is spelled out frame by frame to catch the single frame in which the dog is gone but
  // its furniture still stands.
  const platform::Point back = centre_of("Back to Dog Yard");
  input.touch_press(0, back.x, back.y);
  frame();
  input.touch_release(0);
  frame();
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(pen_dog(), nullptr);
  EXPECT_NE(pen_bowl(), nullptr) << "the furniture follows in the next frame";
  frame();
  EXPECT_EQ(pen_bowl(), nullptr);
  EXPECT_EQ(pen_bed(), nullptr);
  EXPECT_EQ(pen_digpoint(), nullptr);

  // A card opened again has a new dog with new furniture; a sale, which
  // closes the card without a word, takes the dog away all the same.
  bring_up("yard 2");
  tap("yard 2");
  ASSERT_NE(pen_dog(), nullptr);
  EXPECT_EQ(pen_dog()->dogid, 10);
  EXPECT_NE(pen_bowl(), nullptr);
  back_key();
  EXPECT_EQ(camp().dogyard_state, 0);
  EXPECT_EQ(pen_dog(), nullptr);
  bring_up("yard 2");
  tap("yard 2");
  ASSERT_NE(pen_dog(), nullptr);
  press_on("sell", 121);
  // The finger is still down here, so the dog's going cannot depend on the release that follows.
  frame();
  EXPECT_EQ(pen_dog(), nullptr);
  lift();
  EXPECT_EQ(pen_bowl(), nullptr);
}

}  // namespace
