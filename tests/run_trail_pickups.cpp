// The five pickups against the sled, the race's cash in place of cargo, and
// the magnetic and boosted sleds.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/sled_catalogue.h"
#include "core/save_files.h"
#include "effects/particles.h"
#include "run/pickups.h"
#include "run_trail_support.h"

namespace {

class RunTrailPickups : public run_trail_support::trail_test {
 protected:
  // Cancels the team's speed so the trail stands still from the next frame.
  void hold_trail_still() {
    frame();
    sled->myspeed -= sled->finalspeed;
    frame();
    ASSERT_EQ(sled->finalspeed, 0);
  }
  bool on_light_list(const platform::Instance& carrier) const {
    for (std::uint64_t id : lights->Light_List)
      if (id == carrier.id()) return true;
    return false;
  }
};

TEST_F(RunTrailPickups, FoodCountsOnTheSled) {
  start();
  hold_trail_still();
  pickup_food* food = place<pickup_food>(sled->x, sled->y);
  frame();
  EXPECT_TRUE(food->destroyed());
  EXPECT_EQ(sled->collected_food, 1);
  EXPECT_EQ(global.food_player, 0) << "credited only on arrival";
  EXPECT_EQ(runtime.count<particle_multiple>(), 10);
}

TEST_F(RunTrailPickups, RepairKitMendsOnePointUpToTheMaximum) {
  start({}, false, 10);
  hold_trail_still();
  sled->mylife = 5;
  place<pickup_repairkit>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->mylife, 6);
  // At full durability the point is lost again in the sled's next step.
  sled->mylife = 10;
  place<pickup_repairkit>(sled->x, sled->y);
  frame();
  frame();
  EXPECT_EQ(sled->mylife, 10);
}

TEST_F(RunTrailPickups, CashIsPaidAndSavedAtOnce) {
  start();
  hold_trail_still();
  global.money_player = 100;
  pickup_cash* cash = place<pickup_cash>(sled->x, sled->y);
  const double value = cash->value;
  EXPECT_GE(value, 5);
  EXPECT_LT(value, 20);
  frame();
  EXPECT_DOUBLE_EQ(global.money_player, 100 + value) << "not rounded";
  global.money_player = 0;
  io_import_money();
  EXPECT_NEAR(global.money_player, 100 + value, 0.005) << "the file keeps two decimals";
}

TEST_F(RunTrailPickups, LostCargoGoesOnTheLoad) {
  start();
  hold_trail_still();
  place<pickup_lostcargo>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->mylostdeliveries, 1);
  EXPECT_EQ(sled->addpackage, 1);
  frame();
  EXPECT_EQ(sled->load.size(), 1u);
}

// Appearing spends the run's special cargo and starts the dry spell again,
// saved at once, whether or not the sled gets it.
TEST_F(RunTrailPickups, SpecialCargoResetsTheDrySpellWhenItAppears) {
  start({}, true);
  hold_trail_still();
  global.lastdrop_km = 240;
  pickup_specialcargo* special = place<pickup_specialcargo>(600, 100);
  EXPECT_EQ(global.lastdrop_km, 0);
  EXPECT_EQ(spawner->specialspawned, 1);
  EXPECT_TRUE(on_light_list(*special));
  global.lastdrop_km = 7;
  io_import_player();
  EXPECT_EQ(global.lastdrop_km, 0);
  EXPECT_EQ(global.mission_array[0].mission_loot, 0);
}

TEST_F(RunTrailPickups, SpecialCargoBecomesTheMissionsLoot) {
  start();
  hold_trail_still();
  pickup_specialcargo* special = place<pickup_specialcargo>(sled->x, sled->y);
  ASSERT_TRUE(on_light_list(*special));
  frame();
  const mission_record& record = global.mission_array[0];
  EXPECT_GE(record.mission_loot, 1);
  EXPECT_LE(record.mission_loot, 5);
  EXPECT_GT(record.mission_lootval, 0);
  EXPECT_FALSE(on_light_list(*special));
  EXPECT_EQ(sled->mylostdeliveries, 0) << "it is no lost cargo";
  frame();
  EXPECT_EQ(sled->load.size(), 1u) << "but it rides on the load";
}

TEST_F(RunTrailPickups, AMissedPickupStaysUntilTheRunEnds) {
  start();
  pickup_food* food = place<pickup_food>(700, room_height + 600);
  frames(300);
  EXPECT_FALSE(food->destroyed());
  EXPECT_GT(food->y, room_height + 2000);
}

// A race carries no cargo: both kinds turn into cash where they appear, and
// the special cargo still spends the run's one and resets the dry spell.
TEST_F(RunTrailPickups, RacesHaveCashForCargo) {
  start({.location = "Weekly Race", .difficulty = 1.1, .race = 1}, true);
  hold_trail_still();
  global.lastdrop_km = 300;
  pickup* lost = place<pickup_lostcargo>(200, 300);
  pickup* special = place<pickup_specialcargo>(500, 400);
  EXPECT_TRUE(lost->destroyed());
  EXPECT_TRUE(special->destroyed());
  EXPECT_FALSE(on_light_list(*special));
  EXPECT_EQ(runtime.count<pickup_lostcargo>(), 0);
  EXPECT_EQ(runtime.count<pickup_specialcargo>(), 0);
  ASSERT_EQ(runtime.count<pickup_cash>(), 2);
  std::vector<std::pair<double, double>> places;
  runtime.for_each<pickup_cash>([&](pickup_cash& cash) { places.emplace_back(cash.x, cash.y); });
  EXPECT_EQ(places, (std::vector<std::pair<double, double>>{{200, 300}, {500, 400}}));
  EXPECT_EQ(global.lastdrop_km, 0);
  EXPECT_EQ(spawner->specialspawned, 1);
  EXPECT_EQ(global.mission_array[race_slot].mission_loot, 0);
}

// The magnet pulls what is closer than 320 px and more than 16 px to the
// side; exactly 16 px to the side stays put.
TEST_F(RunTrailPickups, TheMagnetsSixteenPixelEdge) {
  global.sled_player = run_trail_support::sled_with([](const sled_record& s) { return s.sled_magnetic == 1; });
  ASSERT_NE(global.sled_player, 0);
  start();
  hold_trail_still();
  struct magnet_case {
    double dx, dy;   // from the sled
    double pulled;   // px moved toward the sled's x
  };
  const magnet_case cases[] = {
      {16, -200, 0}, {-16, -200, 0}, {17, -200, 5},  {-17, -200, -5},
      {150, -200, 5}, {-150, 200, -5}, {192, -256, 0},  // 320 away: out of reach
      {191, -256, 5},                                 // just inside it
  };
  std::vector<pickup_food*> items;
  for (const magnet_case& c : cases) items.push_back(place<pickup_food>(sled->x + c.dx, sled->y + c.dy));
  frame();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const magnet_case& c = cases[i];
    EXPECT_DOUBLE_EQ(items[i]->x, sled->x + c.dx - c.pulled);
    EXPECT_DOUBLE_EQ(items[i]->y, sled->y + c.dy) << "sideways only";
  }
}

TEST_F(RunTrailPickups, APlainSledHasNoMagnet) {
  start();
  hold_trail_still();
  pickup_food* item = place<pickup_food>(sled->x + 100, sled->y - 100);
  frame();
  EXPECT_EQ(item->x, sled->x + 100);
}

// On a boosted sled each pickup makes the sled's next step a combo step:
// three pickups in three frames are three steps, one a frame.
TEST_F(RunTrailPickups, ThreeBoostedPickupsInThreeFrames) {
  global.sled_player = run_trail_support::sled_with([](const sled_record& s) { return s.sled_boosted == 1; });
  ASSERT_NE(global.sled_player, 0);
  start();
  hold_trail_still();
  const double combo = sled->mycombo;
  place<pickup_food>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->combo_timer, 70);
  EXPECT_GE(runtime.count<particle_boost>(), 2);
  EXPECT_LE(runtime.count<particle_boost>(), 7);
  place<pickup_cash>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->mycombo, combo + 0.25);
  EXPECT_EQ(sled->combo_timer, 70);
  place<pickup_lostcargo>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->mycombo, combo + 0.5);
  frame();
  EXPECT_EQ(sled->mycombo, combo + 0.75);
  EXPECT_EQ(sled->combo_timer, 0) << "the next 61-frame wait starts from 0";

  // The special cargo gives no boost.
  place<pickup_specialcargo>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->combo_timer, 1);
}

TEST_F(RunTrailPickups, APlainSledGetsNoBoost) {
  start();
  hold_trail_still();
  const int timer = sled->combo_timer;
  place<pickup_repairkit>(sled->x, sled->y);
  frame();
  EXPECT_EQ(sled->combo_timer, timer + 1);
  EXPECT_EQ(runtime.count<particle_boost>(), 0);
}

// On the real picture the special cargo glows: a yellow disc of radius 128
// under the package.
TEST_F(RunTrailPickups, TheSpecialCargoGlows) {
  start();
  runtime.set_drawing(true);
  hold_trail_still();
  global.dev_mode = 1;
  place<pickup_specialcargo>(200, 400);
  place<pickup_food>(600, 400);
  place<pickup_repairkit>(600, 500);
  place<pickup_cash>(600, 600);
  place<pickup_lostcargo>(600, 700);
  frame();
  const std::vector<std::uint32_t> pixels = run_trail_support::shared_gfx().read_pixels();
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * platform::view_width + x] & 0xFFFFFF; };
  EXPECT_EQ(at(200 + 120, 400), 0xFFFF00u);
  EXPECT_EQ(at(200, 400 - 120), 0xFFFF00u);
  EXPECT_NE(at(200 + 140, 400), 0xFFFF00u);
}

}  // namespace
