// The passages of a run: into the run, to the report, to the crash screen
// and back into the run, with what each pays and saves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/save_files.h"
#include "effects/light_ctrl.h"
#include "platform/loop/runtime.h"
#include "run/destination.h"
#include "run_sled_support.h"

namespace {

using run_support::run_test;
using run_support::test_delivery;
using run_support::test_race;

// Checks each passage by staging the sled or the mission in the current room, running the frame on
// which the room changes, then looking at the new room's carrier, the globals and the saved files.
// A room change asked for by a call takes effect in the following frame(), so values from the old
// room's carrier must be copied before that frame. Most tests use a mission distance of 1e9, which
// a few frames at 8 px cannot reach, so the run ends when the test makes it end.
class RunHandover : public run_test {
 protected:
  // Takes the marker to just above the sled, so the next frame arrives.
  void arrive_next_frame() {
    // Far past the 1e9 distance its callers use, so the frame below creates the end marker.
    sled().mydist = 1e12;
    frame();
    envir_missionend* marker = runtime.find_first<envir_missionend>();
    ASSERT_NE(marker, nullptr);
    // One pixel above the sled is enough for the next frame to count as arrival. The caller must
    // run that frame itself, which leaves room to clear files or change state first.
    marker->y = sled().y - 1;
  }
  // Forgets every saved file, so a test sees which ones a passage writes.
  void forget_files() {
    // Call this after the run has started and just before the frame under test; a file found
    // afterwards was then written by that frame.
    for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"}) files.storage().remove(name);
  }
};

TEST_F(RunHandover, TheMissionCarrierCopiesTheRecordAndTheStart) {
  mission_record mission = test_delivery(28600);
  mission.mission_loot = 4;
  mission.mission_lootval = 1300;
  mission.mission_night = 1;
  mission.mission_snow = 1;
  global.mission_array[3] = mission;
  // The selected slot changes at once, but the room and its carrier exist after the next frame().
  // Slot 3 shows that the index is really followed.
  xfer_gameplay(3, 0);
  EXPECT_EQ(global.mission_selected, 3);
  frame();
  ASSERT_EQ(runtime.room(), "gameplay");
  const injector_mission* carrier = find_injector_mission();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->mission_title, mission.mission_title);
  EXPECT_EQ(carrier->mission_location, "Napakiak");
  EXPECT_DOUBLE_EQ(carrier->mission_distance, 28600);
  EXPECT_DOUBLE_EQ(carrier->mission_reward, 240);
  EXPECT_EQ(carrier->mission_loot, 4);
  EXPECT_EQ(carrier->mission_lootval, 1300);
  EXPECT_EQ(carrier->mission_night, 1);
  EXPECT_EQ(carrier->mission_snow, 1);
  EXPECT_EQ(carrier->race, 0);
  EXPECT_DOUBLE_EQ(carrier->mission_startdist, 0);
  EXPECT_EQ(runtime.count<injector_mission>(), 1);
  // The carrier's own first step comes one frame after the room is entered, and that step sets
  // both flags checked below.
  frame();
  EXPECT_EQ(carrier->darked, 1);
  EXPECT_EQ(carrier->startdist_resolved, 1);
}

TEST_F(RunHandover, TheCarriersFirstFrameSetsUpTheNightOnce) {
  const struct {
    int night;
    double darkness;
    int daynight;
    bool headlamp;
  } cases[] = {{0, 0, 0, false}, {1, 0.9, 0, true}, {2, 0, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.night);
    mission_record mission = test_delivery(1e9);
    mission.mission_night = c.night;
    start_run(mission, 0, 0, true);
    const light_ctrl* lighting = light_controller();
    ASSERT_NE(lighting, nullptr);
    // The sled is already in the light list when the run starts, before the carrier's first step
    // sets the darkness.
    const bool registered = std::find(lighting->Light_List.begin(), lighting->Light_List.end(), sled().id()) !=
                            lighting->Light_List.end();
    EXPECT_EQ(registered, c.headlamp);
    frame();
    EXPECT_DOUBLE_EQ(lighting->Blackness_Value, c.darkness);
    EXPECT_EQ(find_itemspawner()->daynight, c.daynight);
    EXPECT_EQ(find_injector_mission()->darked, 1);
    // 0.5 differs from what the first step sets (0 or 0.9), so a second set-up would overwrite it
    // and show. With night 2 the running clock takes off 0.004 in the one frame: 0.5 - 0.004 =
    // 0.496.
    fakelight_set_darkness(0.5);
    frame();
    EXPECT_DOUBLE_EQ(lighting->Blackness_Value, c.night == 2 ? 0.496 : 0.5) << "set once; a race's clock goes on";
  }
}

// The sum is 240 + 3 * 30 = 330, and on top of the 100 already held that makes 430.
TEST_F(RunHandover, DeliveryOf240WithThreePackagesAt30Pays330) {
  global.money_player = 100;
  start_run(test_delivery(1e9));
  // Despite its name, this count is what arrival pays for: it becomes the report's cargo_count.
  sled().mylostdeliveries = 3;
  sled().collected_food = 4;
  arrive_next_frame();
  // Cleared between the marker's frame and the arrival frame, so writes made at the start of the
  // run do not count.
  forget_files();
  frame();
  ASSERT_EQ(runtime.room(), "report");
  EXPECT_DOUBLE_EQ(global.money_player, 430);
  EXPECT_EQ(file("item1.txt"), "430");
  const injector_report* report = find_injector_report();
  ASSERT_NE(report, nullptr);
  EXPECT_DOUBLE_EQ(report->base_reward, 240);
  EXPECT_EQ(report->cargo_count, 3);
  EXPECT_DOUBLE_EQ(report->mission_cargoreward, 30);
  EXPECT_DOUBLE_EQ(report->cargo_reward, 90);
  EXPECT_DOUBLE_EQ(report->final_reward, 330);
  EXPECT_EQ(report->food, 4);
  EXPECT_EQ(report->name, "Easy delivery to Napakiak");
  EXPECT_EQ(report->location, "Napakiak");
  EXPECT_EQ(report->villagesprite, "village_napakiak");
  EXPECT_EQ(report->race, 0);
  EXPECT_EQ(report->mistakes, 0);
  // Arrival writes the player record and the money, and nothing else.
  EXPECT_TRUE(files.has("item2.txt"));
  EXPECT_FALSE(files.has("item3.txt"));
  EXPECT_FALSE(files.has("item4.txt"));
  EXPECT_EQ(find_injector_mission(), nullptr);
}

TEST_F(RunHandover, ARaceIsPaidInFullWithItsHitCount) {
  global.money_player = 0;
  mission_record race = test_race(1e9);
  race.mission_loot = 2;
  race.mission_lootval = 101;
  start_run(race, race_slot);
  EXPECT_EQ(find_injector_mission()->race, 1);
  // The hits are passed on to the report but take nothing off the reward.
  sled().mistakes = 9;
  arrive_next_frame();
  frame();
  ASSERT_EQ(runtime.room(), "report");
  const injector_report* report = find_injector_report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->race, 1);
  EXPECT_EQ(report->mistakes, 9);
  EXPECT_EQ(report->loot, 2);
  EXPECT_EQ(report->lootval, 101);
  EXPECT_DOUBLE_EQ(report->final_reward, 1500);
  EXPECT_DOUBLE_EQ(global.money_player, 1500) << "the whole pot, whatever the placing";
}

TEST_F(RunHandover, FoodFromTheTrailMayPassTheMaximumAtArrival) {
  global.food_player = 60;
  start_run(test_delivery(1e9));
  // Guards the example: 60 + 12 = 72 proves something only while the maximum lies below 72.
  ASSERT_EQ(global.food_player_max, 65);
  sled().collected_food = 12;
  arrive_next_frame();
  frame();
  ASSERT_EQ(runtime.room(), "report");
  EXPECT_EQ(global.food_player, 72);
  // Reading the file back replaces the global, so this also shows that loading does not cut the
  // food to the maximum.
  io_import_player();
  EXPECT_EQ(global.food_player, 72) << "saved uncapped";
}

TEST_F(RunHandover, ArrivalSavesTheDurabilityAtArrival) {
  start_run(test_delivery(1e9));
  sled().mylife = 2;
  arrive_next_frame();
  frame();
  ASSERT_EQ(runtime.room(), "report");
  // Wiped so that the 2 expected below can come from nowhere but the file.
  global.durability_player = 0;
  io_import_player();
  EXPECT_EQ(global.durability_player, 2);
}

TEST_F(RunHandover, ACrashSavesNegativeDurabilityReadBackAsZeroAndLosesTheFood) {
  global.money_player = 77;
  global.food_player = 30;
  start_run(test_delivery(1e9));
  frames(5);
  sled().collected_food = 6;
  // A fresh sled has 5, so 5 - 15 leaves -10, which is saved as it stands.
  sled().mylife -= 15;  // an ice hole
  forget_files();
  frame();
  ASSERT_EQ(runtime.room(), "dead");
  EXPECT_EQ(global.durability_player, -10);
  // Durability is the first line of the player record.
  EXPECT_TRUE(file("item2.txt").rfind("-10\n", 0) == 0) << file("item2.txt");
  EXPECT_FALSE(files.has("item1.txt")) << "a crash leaves the money alone";
  // Loading is where the negative value becomes 0. The food stays at 30, not 36, because the 6
  // picked up on the trail are dropped by the crash.
  io_import_player();
  EXPECT_EQ(global.durability_player, 0);
  EXPECT_EQ(global.food_player, 30);
  EXPECT_DOUBLE_EQ(global.money_player, 77);
}

TEST_F(RunHandover, AResumedRunKeepsItsPackagesAndStartsAtTheDistanceReached) {
  start_run(test_delivery(1e9));
  frames(50);
  sled().mylostdeliveries = 2;
  sled().mylife = 0;
  frame();
  ASSERT_EQ(runtime.room(), "dead");
  // Copied now, because the crash carrier is gone once the room changes.
  const double reached = find_injector_dead()->distance_reached;
  ASSERT_GT(reached, 0);
  // The crash screen's repair kit: its own bookkeeping, then the hand-over.
  global.durability_player = 3;
  io_export_player();
  xfer_gameplay(global.mission_selected, find_injector_dead()->distance_reached);
  frame();
  ASSERT_EQ(runtime.room(), "gameplay");
  // The packages wait in the carrier until its first step hands them to the sled and sets this
  // back to 0.
  EXPECT_EQ(find_injector_mission()->repair_packages, 2);
  EXPECT_DOUBLE_EQ(find_injector_mission()->mission_startdist, reached);
  // Without the trail, no item can change the counts checked below.
  if (itemspawner* trail = find_itemspawner()) trail->instance_destroy();
  frame();
  EXPECT_EQ(find_injector_mission()->repair_packages, 0);
  EXPECT_EQ(sled().mylostdeliveries, 2);
  EXPECT_EQ(sled().mylife, 3);
  EXPECT_EQ(sled().mistakes, 0);
  EXPECT_EQ(sled().mycombo, 0);
  EXPECT_EQ(sled().collected_food, 0);
  // The sled gets its start and also moves in the same frame, by its opening speed of 8 px.
  EXPECT_DOUBLE_EQ(sled().mydist, reached + 8);
  // One package is put on the load per frame until it matches the count: 1, then 2, and it stays
  // at 2.
  EXPECT_EQ(sled().load.size(), 1u) << "two packages over two frames";
  frame();
  EXPECT_EQ(sled().load.size(), 2u);
  frame();
  EXPECT_EQ(sled().load.size(), 2u);
}

TEST_F(RunHandover, AResumedRunBeyondTheDistanceMakesTheMarkerOnItsFirstFrame) {
  global.mission_array[0] = test_delivery(5000);
  save_all();
  xfer_gameplay(0, 5200);
  frame();
  if (itemspawner* trail = find_itemspawner()) trail->instance_destroy();
  // Entering the room is not enough: the sled has not been given its start of 5200 yet. After the
  // next frame it is past 5000 and the marker appears.
  EXPECT_EQ(runtime.count<envir_missionend>(), 0);
  frame();
  EXPECT_EQ(sled().ender_spawned, 1);
  EXPECT_EQ(runtime.count<envir_missionend>(), 1);
}

TEST_F(RunHandover, OnlyOneCarrierOfEachKindAndNoneOutlivesItsRoom) {
  start_run(test_delivery(1e9));
  EXPECT_EQ(runtime.count<injector_mission>(), 1);
  sled().mylife = 0;
  frame();
  ASSERT_EQ(runtime.room(), "dead");
  EXPECT_EQ(runtime.count<injector_mission>(), 0);
  ASSERT_NE(find_injector_dead(), nullptr);
  EXPECT_EQ(runtime.count<injector_dead>(), 1);
  // Leaving the crash screen by another way than resuming must remove its carrier too.
  runtime.room_goto("camp");  // the evacuation
  frame();
  EXPECT_EQ(find_injector_dead(), nullptr);
  EXPECT_EQ(find_injector_report(), nullptr);
  EXPECT_EQ(find_injector_mission(), nullptr);
  // A new run from the camp brings no packages from the old crash.
  global.mission_array[1] = test_delivery(1e9);
  xfer_gameplay(1, 0);
  frame();
  EXPECT_EQ(find_injector_mission()->repair_packages, 0);
}

TEST_F(RunHandover, TheStateDumpHoldsTheSledAndTheCarrier) {
  start_run(test_delivery(16000));
  frames(3);
  nlohmann::json dump;
  // Instances add to one shared object, each under its own key, so the sled and the carrier can be
  // read side by side.
  for (platform::Instance* instance : runtime.instances()) instance->dump_state(dump);
  // Three frames at 8 px each.
  EXPECT_DOUBLE_EQ(dump["player"]["mydist"].get<double>(), 24);
  EXPECT_DOUBLE_EQ(dump["player"]["finalspeed"].get<double>(), 8);
  EXPECT_EQ(dump["player"]["mylife"].get<int>(), 5);
  EXPECT_DOUBLE_EQ(dump["injector_mission"]["mission_distance"].get<double>(), 16000);
  EXPECT_EQ(dump["injector_mission"]["race"].get<int>(), 0);
}

}  // namespace
