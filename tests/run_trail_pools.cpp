// The trail's draws as weights: which obstacle, pickup and decoration comes
// next, and that a draw over the weights laid end to end hands out exactly
// those proportions.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "platform/loop/rng.h"
#include "run/item_pool.h"
#include "run/obstacle_pool.h"
#include "run_trail_support.h"

namespace {

using weights6 = std::array<int, obstacle_kind_count>;

struct pool_case {
  const char* name;
  const char* location;
  double difficulty;
  bool race;
  weights6 expected;  // moose, rock, trail marker, willow, ice hole, racer
};

TEST(RunTrailPools, ObstacleWeightsFollowDifficultyRaceAndLocation) {
  const pool_case cases[] = {
      {"easy delivery", "Napakiak", 1, false, {0, 60, 2, 70, 0, 0}},
      {"medium delivery", "Napakiak", 1.1, false, {4, 60, 2, 70, 0, 0}},
      {"hard delivery", "Napakiak", 1.3, false, {2, 60, 2, 70, 20, 0}},
      // A difficulty read back from a file as 1.2999999 is still hard.
      {"hard delivery read back", "Napakiak", 1.2999999, false, {2, 60, 2, 70, 20, 0}},
      {"race at 1.1", "Weekly Race", 1.1, true, {4, 60, 2, 70, 0, 1}},
      {"race at 1.2 keeps the base row", "Weekly Race", 1.2, true, {0, 60, 2, 70, 0, 1}},
      {"Eek replaces an easy row", "Eek", 1, false, {10, 60, 6, 70, 0, 0}},
      {"Eek replaces a hard row", "Eek", 1.3, false, {10, 60, 6, 70, 0, 0}},
      {"an unknown difficulty is the base", "Napakiak", 2, false, {0, 60, 2, 70, 0, 0}},
  };
  for (const pool_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get_obstaclepool(c.location, c.difficulty, c.race).weight, c.expected);
  }
  // The proportions the trail is known for.
  EXPECT_EQ(get_obstaclepool("Napakiak", 1.3, false).total(), 154);  // 20 ice holes in 154
  EXPECT_EQ(get_obstaclepool("Weekly Race", 1.1, true).total(), 137);
  EXPECT_EQ(get_obstaclepool("Weekly Race", 1.2, true).total(), 133);
}

// Every index of the draw, 0 to total - 1, lands on one kind; counting them
// gives back the weights, and nothing with weight 0 is ever reached.
TEST(RunTrailPools, TheDrawLaysTheWeightsEndToEnd) {
  for (const obstacle_weights& pool : {get_obstaclepool("Napakiak", 1, false), get_obstaclepool("Napakiak", 1.3, false),
                                       get_obstaclepool("Weekly Race", 1.1, true), get_obstaclepool("Eek", 1, false)}) {
    std::array<int, obstacle_kind_count> counted{};
    for (int index = 0; index < pool.total(); ++index) ++counted[static_cast<int>(obstacle_at(pool, index))];
    EXPECT_EQ(counted, pool.weight);
  }
  // In the order moose, rock, trail marker, willow, ice hole, racer.
  const obstacle_weights hard = get_obstaclepool("Napakiak", 1.3, false);
  EXPECT_EQ(obstacle_at(hard, 0), obstacle_kind::moose);
  EXPECT_EQ(obstacle_at(hard, 1), obstacle_kind::moose);
  EXPECT_EQ(obstacle_at(hard, 2), obstacle_kind::rock);
  EXPECT_EQ(obstacle_at(hard, 63), obstacle_kind::trailmarker);
  EXPECT_EQ(obstacle_at(hard, 134), obstacle_kind::icehole);
  EXPECT_EQ(obstacle_at(hard, 153), obstacle_kind::icehole);
  // An easy row starts with rocks: its moose weight is 0.
  EXPECT_EQ(obstacle_at(get_obstaclepool("Napakiak", 1, false), 0), obstacle_kind::rock);
  EXPECT_EQ(obstacle_at(get_obstaclepool("Weekly Race", 1.2, true), 132), obstacle_kind::racer);
}

// `select_obstacle` draws one whole number over the whole total: replaying
// the generator's draws through the row gives the same kinds.
TEST(RunTrailPools, SelectObstacleDrawsOverTheWholeTotal) {
  const obstacle_weights pool = get_obstaclepool("Eek", 1, false);
  platform::rng().seed(77);
  std::vector<obstacle_kind> expected;
  for (int i = 0; i < 300; ++i)
    expected.push_back(obstacle_at(pool, static_cast<int>(platform::rng().random_int(0, pool.total() - 1))));
  platform::rng().seed(77);
  std::vector<obstacle_kind> drawn;
  for (int i = 0; i < 300; ++i) drawn.push_back(select_obstacle(1, "Eek"));
  EXPECT_EQ(drawn, expected);
}

struct item_case {
  const char* name;
  int mylife;
  bool specialspawned;
  double lastdrop_km;
  std::array<int, item_kind_count> expected;  // food, lost cargo, repair kit, special cargo
};

TEST(RunTrailPools, PickupWeightsFollowDurabilityAndTheDrySpell) {
  const item_case cases[] = {
      {"a worn sled gets repair kits", 2, false, 100, {112, 56, 20, 1}},
      {"a broken-down sled too", 1, false, 0, {112, 56, 20, 1}},
      {"a sound sled does not", 3, false, 100, {112, 56, 0, 1}},
      {"175 km is not yet past 175", 5, false, 175, {112, 56, 0, 1}},
      {"just past 175 the weight jumps, rounded up", 5, false, 175.01, {112, 56, 0, 53}},
      {"200 km without a special cargo", 5, false, 200, {112, 56, 0, 60}},
      {"one special cargo per run", 2, true, 500, {112, 56, 20, 0}},
  };
  for (const item_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get_itempool(c.mylife, c.specialspawned, c.lastdrop_km).weight, c.expected);
  }
  EXPECT_EQ(get_itempool(2, false, 100).total(), 189);  // 20 repair kits in 189

  const item_weights pool = get_itempool(2, false, 100);
  std::array<int, item_kind_count> counted{};
  for (int index = 0; index < pool.total(); ++index) ++counted[static_cast<int>(item_at(pool, index))];
  EXPECT_EQ(counted, pool.weight);
  EXPECT_EQ(item_at(pool, 188), item_kind::specialcargo);
  EXPECT_EQ(item_at(pool, 189), item_kind::food);
}

// In a run `select_item` reads the sled, the spawner and the game state.
class RunTrailItemDraw : public run_trail_support::trail_test {};

TEST_F(RunTrailItemDraw, ReadsTheSledTheSpawnerAndTheDrySpell) {
  start({}, true, 2);
  global.lastdrop_km = 200;
  const item_weights pool = get_itempool(2, false, 200);
  platform::rng().seed(5);
  std::vector<item_kind> expected;
  for (int i = 0; i < 300; ++i)
    expected.push_back(item_at(pool, static_cast<int>(platform::rng().random_int(0, pool.total() - 1))));
  platform::rng().seed(5);
  std::vector<item_kind> drawn;
  for (int i = 0; i < 300; ++i) drawn.push_back(select_item());
  EXPECT_EQ(drawn, expected);

  // Once a special cargo has appeared, none can come again in this run.
  spawner->specialspawned = 1;
  for (int i = 0; i < 2000; ++i) ASSERT_NE(select_item(), item_kind::specialcargo);
}

}  // namespace
