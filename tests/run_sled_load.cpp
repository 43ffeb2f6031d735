// The sled's load of lost-cargo packages and its destination marker.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/sled_catalogue.h"
#include "effects/particles.h"
#include "effects/thrown_package.h"
#include "platform/loop/runtime.h"
#include "run/destination.h"
#include "run_sled_support.h"

namespace {

using platform::Key;
using run_support::run_test;
using run_support::test_delivery;

// Runs a real delivery frame by frame to check the packages piled on the sled, the particle
// showers and the marker that ends the run. The tests write requests straight into the sled's
// fields, run a frame and read back what it did with them. Sled rows are changed before start_run,
// which saves the sleds and enters the room. A distance of 1e9 keeps the marker away at about 8 px
// a frame, while 80 brings it in on the eleventh frame.
class RunSledLoad : public run_test {};

TEST_F(RunSledLoad, PackagesGoOnTheLoadOnePerFrameWithinTheirRanges) {
  start_run(test_delivery(1e9));
  frame();
  // A count of packages still to be piled up: each frame takes one off it and adds one to the
  // load, so 40 needs 40 frames.
  sled().addpackage = 40;
  for (int i = 1; i <= 40; ++i) {
    frame();
    ASSERT_EQ(sled().load.size(), static_cast<std::size_t>(i));
    const load_package& top = sled().load.back();
    EXPECT_GE(top.a, -16);
    EXPECT_LE(top.a, 16);
    EXPECT_GE(top.b, 0);
    EXPECT_LE(top.b, 48);
    EXPECT_GE(top.scale, 0.5);
    EXPECT_LE(top.scale, 0.7);
  }
  EXPECT_EQ(sled().addpackage, 0);
  // With the count used up, one more frame must leave the load at 40.
  frame();
  EXPECT_EQ(sled().load.size(), 40u);
}

TEST_F(RunSledLoad, ADropTakesThePackageOffUnlessTheSledIsSecureOrEmpty) {
  const struct {
    const char* name;
    int secure;
    int carried;
    int carried_after;
  } cases[] = {
      {"plain sled", 0, 2, 1},
      {"secure sled", 1, 2, 2},
      {"nothing carried", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sled_record sled_row = get_sled(1);
    sled_row.sled_secure = c.secure;
    encode_sled(1, sled_row);
    start_run(test_delivery(1e9));
    frame();
    // The count carried and the pile are separate fields. Running one frame per package brings the
    // pile level with the count, and with 0 carried no frame runs here.
    sled().mylostdeliveries = c.carried;
    sled().addpackage = c.carried;
    frames(c.carried);
    sled().removepackage = 1;  // as a hit leaves it
    frame();
    EXPECT_EQ(sled().mylostdeliveries, c.carried_after);
    EXPECT_EQ(sled().load.size(), static_cast<std::size_t>(c.carried_after));
    // The request is cleared even when nothing came off, so a refused drop does not wait for a
    // later frame.
    EXPECT_EQ(sled().removepackage, 0);
  }
}

TEST_F(RunSledLoad, ADroppedPackageIsThrownOntoTheTrail) {
  start_run(test_delivery(1e9));
  sled().mylostdeliveries = 1;
  sled().addpackage = 1;
  frame();
  sled().removepackage = 1;
  frame();
  EXPECT_EQ(runtime.count<particle_cargo>(), 1);
}

TEST_F(RunSledLoad, SledParticlesComeAtTheirSledsInterval) {
  const struct {
    const char* particle;
    int interval;  // frames between two showers; 0 for none
  } cases[] = {{"na", 0}, {"candycane", 21}, {"ghost", 26}, {"hearts", 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.particle);
    sled_record sled_row = get_sled(1);
    sled_row.sled_particle = c.particle;
    encode_sled(1, sled_row);
    start_run(test_delivery(1e9));
    int showers = 0, particles_most = 0;
    // 546 frames are a whole multiple of both intervals, so the counts come out exact: 26 showers
    // at 21 frames and 21 showers at 26.
    for (int i = 0; i < 26 * 21; ++i) {
      frame();
      // The counter returns to 0 on the frame of a shower, which is how the showers are counted.
      if (sled().part_counter == 0) ++showers;
      particles_most = std::max(particles_most, runtime.count<particle_multiple>());
    }
    EXPECT_EQ(showers, c.interval ? 26 * 21 / c.interval : 0);
    if (c.interval == 0) {
      EXPECT_EQ(sled().part_counter, 26 * 21) << "it counts on for ever";
      EXPECT_EQ(particles_most, 0);
    } else {
      EXPECT_GT(particles_most, 0);
    }
  }
}

TEST_F(RunSledLoad, TheDKeyDropsAPackage) {
  start_run(test_delivery(1e9));
  sled().mylostdeliveries = 1;
  sled().addpackage = 1;
  frame();
  input.key_event(Key::d, true);
  frame();
  EXPECT_EQ(sled().mylostdeliveries, 0);
  EXPECT_TRUE(sled().load.empty());
}

TEST_F(RunSledLoad, TheMarkerIsMadeOnceOnTheFirstFrameBeyondTheDistance) {
  start_run(test_delivery(80));
  // 8 px a frame: 80 after ten frames is not beyond; the eleventh is.
  frames(10);
  EXPECT_DOUBLE_EQ(sled().mydist, 80);
  EXPECT_EQ(sled().ender_spawned, 0);
  EXPECT_EQ(runtime.count<envir_missionend>(), 0);
  frame();
  EXPECT_EQ(sled().ender_spawned, 1);
  ASSERT_EQ(runtime.count<envir_missionend>(), 1);
  const envir_missionend* marker = runtime.find_first<envir_missionend>();
  EXPECT_DOUBLE_EQ(marker->x, 384);
  EXPECT_DOUBLE_EQ(marker->y, -128);
  // The run stays beyond the distance all this time, so only ender_spawned keeps a second marker
  // away. After 20 frames the first is still near the top, around y 32.
  frames(20);
  EXPECT_EQ(runtime.count<envir_missionend>(), 1);
}

TEST_F(RunSledLoad, TheMarkerComesDownWithTheTrailAndArrivesOnceBelowTheSled) {
  start_run(test_delivery(80));
  frames(11);
  const envir_missionend* marker = runtime.find_first<envir_missionend>();
  ASSERT_NE(marker, nullptr);
  // From -128 to below the sled at 1056, 8 px a frame (with the combo a
  // little more): about 148 frames.
  const int frames_to_arrive = frames_until_room_changes(400);
  // 1184 px at a flat 8 px a frame is 148 frames, and the combo can only shorten that. The lower
  // bound also catches the -1 returned when the room never changes.
  EXPECT_GT(frames_to_arrive, 140);
  EXPECT_LT(frames_to_arrive, 150);
  EXPECT_EQ(runtime.room(), "report");
  ASSERT_NE(find_injector_report(), nullptr);
}

TEST_F(RunSledLoad, ABrokenSledCrashesRatherThanArrives) {
  start_run(test_delivery(80));
  frames(11);
  envir_missionend* marker = runtime.find_first<envir_missionend>();
  ASSERT_NE(marker, nullptr);
  marker->y = sled().y - 1;  // it passes the sled in the next frame
  // Both endings now fall due in the same frame, and the crash must win over the arrival.
  sled().mylife = 0;
  frame();
  EXPECT_EQ(runtime.room(), "dead");
}

}  // namespace
