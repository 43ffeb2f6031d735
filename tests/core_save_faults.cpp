// Saves under the faults of a real device: a full disk that comes back, a
// damaged file with a good copy beside it, and a clock put back after a
// feeding.
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <tuple>

#include "camp/feeding.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/files/storage.h"
#include "platform/services.h"
#include "platform/system/notice_banner.h"
#include "platform/system/notifications.h"
#include "startup.h"
#include "test_support.h"

namespace {

using platform::Storage;
using platform::storage_call;

class CoreSaveFaults : public test_support::state_test {
 protected:
  CoreSaveFaults() { platform::services().banner = &banner; }
  ~CoreSaveFaults() override {
    platform::services().banner = nullptr;
    Storage::set_fault_hook({});
  }

  // Every file opened for writing fails as on a full disk while `full`.
  void disk_full_while(const bool& full) {
    Storage::set_fault_hook([&full](storage_call call, const std::string&) {
      return full && call == storage_call::open ? ENOSPC : 0;
    });
  }

  platform::NoticeBanner banner;
};

constexpr const char* old_record = "2\n10\n20\n80\n0\n0\n0\n4\n0\n1\n0\n0\n0\n";

TEST_F(CoreSaveFaults, SavesMadeOnAFullDiskAreWrittenByTheTimerOnceSpaceComesBack) {
  files.put("item1.txt", "4470");
  files.put("item2.txt", old_record);
  io_import_money();
  io_import_player();
  bool full = true;
  disk_full_while(full);
  // Three repairs and a feeding, each saved at once as the camp does.
  for (int repair = 0; repair < 3; ++repair) {
    global.durability_player += 1;
    global.money_player -= 312;
    io_export_player();
    io_export_money();
  }
  global.food_player = 68;
  io_export_player();
  ASSERT_EQ(banner.titles().size(), 1u);
  EXPECT_EQ(banner.titles()[0], "Could not save the game: the disk is full");
  EXPECT_EQ(files.get("item1.txt"), "4470");

  // Space comes back; the player changes nothing more. The timer writes
  // them within its period, and not before.
  full = false;
  for (int frame = 1; frame < save_retry_frames; ++frame) io_saves_frame();
  EXPECT_EQ(files.get("item1.txt"), "4470") << "tried again too soon";
  io_saves_frame();
  EXPECT_EQ(files.get("item1.txt"), "3534");
  EXPECT_EQ(files.get("item2.txt")->substr(0, 8), "5\n10\n68\n");
  EXPECT_FALSE(io_saves_pending());
}

TEST_F(CoreSaveFaults, ALastTryAtQuitSavesWhatTheTimerHasNotYetAndSaysWhenItCannot) {
  files.put("item1.txt", "4470");
  io_import_money();
  bool full = true;
  disk_full_while(full);
  global.money_player -= 312;
  io_export_money();
  EXPECT_FALSE(io_retry_saves()) << "still full";
  full = false;
  EXPECT_TRUE(io_retry_saves());
  EXPECT_EQ(files.get("item1.txt"), "4158");
}

// Garbage in place of a save file: each file in turn damaged by bytes of
// the sort the readers' fuzzing feeds them.
TEST_F(CoreSaveFaults, ADamagedSaveIsRestoredFromItsLastGoodCopyAndThePlayerIsTold) {
  const std::tuple<const char*, std::string> good[] = {
      {"item1.txt", "4470"},
      {"item2.txt", "5\n10\n68\n80\n100\n10900\n0\n4\n3\n5\n2\n6\n1\n"},
      {"item3.txt", "12\n0\n13\n0\n14\n0\n15\n0\n16\n0\n40\n41\n"},
      {"item4.txt", "3\n4\n"},
      {"settings.txt", "5\n0\n1\n0\n0\n0\n2\n"},
  };
  std::mt19937_64 random(33);
  for (const auto& [name, contents] : good) {
    for (int set = 0; set < 20; ++set) {
      SCOPED_TRACE(std::string(name) + " garbage set " + std::to_string(set));
      for (const auto& [other, other_contents] : good) files.put(other, other_contents);
      reset_game_state();
      test_support::import_every_save_file();
      // A save of every file leaves its last good copy beside it.
      io_export_money(), io_export_player(), io_export_dogs(), io_export_sleds(), io_export_settings();
      const game_state saved = global;

      std::string garbage(1 + random() % 200, '\0');
      for (char& byte : garbage) byte = static_cast<char>(random());
      garbage[random() % garbage.size()] = 'x';  // never a plain number
      files.put(name, set == 0 ? "99999999999999" + contents : garbage);  // set 0: a value out of range
      banner = platform::NoticeBanner();
      reset_game_state();
      test_support::import_every_save_file();

      EXPECT_EQ(files.get(name), contents);
      EXPECT_EQ(global.money_player, saved.money_player);
      EXPECT_EQ(global.level_player, saved.level_player);
      EXPECT_EQ(global.dogyard_size, saved.dogyard_size);
      EXPECT_EQ(global.sledyard_size, saved.sledyard_size);
      EXPECT_EQ(global.volume_sfx, saved.volume_sfx);
      ASSERT_EQ(banner.titles().size(), 1u);
      EXPECT_EQ(banner.titles()[0], damaged_save_restored);
    }
  }
}

TEST_F(CoreSaveFaults, ADamagedSaveWithoutAGoodCopyIsReadAsBestItCanBe) {
  files.put("item2.txt", "5\n10\nhello\n");
  io_import_player();
  EXPECT_EQ(global.durability_player, 5);
  EXPECT_EQ(global.level_player, 1);
  EXPECT_TRUE(banner.titles().empty());
  // The game's own files and a missing one are no damage.
  io_export_player();
  files.storage().remove("item1.txt");
  test_support::import_every_save_file();
  EXPECT_TRUE(banner.titles().empty());
}

TEST_F(CoreSaveFaults, AResetTakesTheGoodCopiesWithIt) {
  global.money_player = 999;
  io_export_money();
  ASSERT_TRUE(files.has("item1.txt.good"));
  io_reset();
  EXPECT_FALSE(files.has("item1.txt.good"));
  baseline();
  EXPECT_EQ(global.money_player, 500);
}

// Saved times against the clock, backwards and forwards.
TEST(CoreSavedTimes, ATimeFurtherAheadThanItsWaitCountsAsReached) {
  const std::int64_t now = 1'800'000'000, wait = 10800;
  struct row {
    std::int64_t target;
    bool reached;
  };
  const row rows[] = {
      {now - 1, true},                  // passed
      {now, false},                     // exactly now: the time must be later
      {now + 1, false},                 // a second to wait
      {now + wait, false},              // right after the feeding
      {now + wait + 1, true},           // set by a clock that ran ahead
      {now + 365LL * 86400, true},      // a year ahead, then put right
      {0, true},                        // never fed
      {253402300799, true},             // the latest time a file may hold
  };
  for (const row& r : rows) {
    EXPECT_EQ(saved_time_reached(r.target, now, wait), r.reached) << r.target - now;
    EXPECT_EQ(saved_time_target(r.target, now, wait), r.reached && r.target > now ? now : r.target) << r.target - now;
  }
}

TEST_F(CoreSaveFaults, FeedingAYearAheadThenPuttingTheClockRightLeavesFeedingOpenAndRemindersDue) {
  test_support::scoped_clock clock(platform::DateTime{2027, 12, 23, 12, 0, 0});
  platform::Notifications notifications(&files.storage());
  platform::services().notifications = &notifications;
  global.food_player = 10;
  global.food_player_max = 65;
  dog_feed();
  EXPECT_EQ(notifications.list().size(), 2u);

  clock.clock().set(platform::DateTime{2026, 12, 23, 12, 0, 0});
  global.time_current = unix_timestamp(clock.clock().local_now());
  global.food_player = 10;
  EXPECT_TRUE(feeding_time_come());
  EXPECT_TRUE(feeding_possible());
  EXPECT_EQ(unix_time_string(next_feeding_shown()), "0:0:0");
  reminders_follow_clock();
  EXPECT_EQ(notifications.take_due(clock.clock().local_now()).size(), 2u) << "the reminders are due now";

  // Forwards: a feeding now, then the clock a day ahead; feeding is open
  // and the countdown is done, as after any long wait.
  dog_feed();
  EXPECT_FALSE(feeding_time_come());
  EXPECT_EQ(unix_time_string(next_feeding_shown()), "3:0:0");
  clock.clock().set(platform::DateTime{2026, 12, 24, 12, 0, 0});
  global.time_current = unix_timestamp(clock.clock().local_now());
  EXPECT_TRUE(feeding_time_come());
  platform::services().notifications = nullptr;
}

}  // namespace
