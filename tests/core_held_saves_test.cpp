// Saves held while a frame is made and written once it is shown: nothing
// reaches the folder before then, the files then hold the game state as it
// stands, money and record as one group, each file once however often it
// was saved in the frame; a later frame's saves land after an earlier
// one's; and a kill at any call of the held write leaves the group whole,
// old or new.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/files/storage.h"
#include "test_support.h"

namespace {

using platform::Storage;
using platform::storage_call;

constexpr const char* old_record = "2\n10\n20\n80\n0\n0\n0\n4\n0\n1\n0\n0\n0\n";

class HeldSaves : public test_support::state_test {
 protected:
  HeldSaves() {
    files.put("item1.txt", "4470");
    files.put("item2.txt", old_record);
    io_import_money();
    io_import_player();
  }
  ~HeldSaves() override {
    Storage::set_fault_hook({});
    io_write_held_saves();
  }

  // A frame of the camp: a repair paid for, then the run's food taken,
  // each saved at once as the screens do.
  void frame_that_saves(int durability, double money, int food) {
    io_hold_saves();
    global.durability_player = durability;
    global.money_player = money;
    io_export_player();
    io_export_money();
    global.food_player = food;
    io_export_player();
  }

  // The renames of the folder's files, in order.
  std::vector<std::string> renames_while(void (*action)()) {
    std::vector<std::string> renamed;
    Storage::set_fault_hook([&renamed](storage_call call, const std::string& path) {
      if (call == storage_call::rename) renamed.push_back(path.substr(path.rfind('/') + 1));
      return 0;
    });
    action();
    Storage::set_fault_hook({});
    return renamed;
  }
};

TEST_F(HeldSaves, AFramesSavesWaitTillItIsShownThenLandOnceEachAsTheStateStands) {
  frame_that_saves(5, 4158, 68);
  EXPECT_EQ(files.get("item1.txt"), "4470") << "written while the frame was made";
  EXPECT_EQ(files.get("item2.txt"), old_record);
  // The frame's room start reads the record back: the held game state stands.
  io_import_player();
  io_import_money();
  EXPECT_EQ(global.durability_player, 5);
  EXPECT_EQ(global.food_player, 68);
  EXPECT_EQ(global.money_player, 4158);

  const auto renamed = renames_while([] { io_write_held_saves(); });
  EXPECT_EQ(files.get("item1.txt"), "4158");
  EXPECT_EQ(files.get("item2.txt")->substr(0, 8), "5\n10\n68\n");
  // Each file once, the money and the record as one group under its mark,
  // then their good copies likewise.
  const std::vector<std::string> expected = {"save-group.txt", "item1.txt",      "item2.txt",
                                             "save-group.txt", "item1.txt.good", "item2.txt.good"};
  EXPECT_EQ(renamed, expected);
  EXPECT_FALSE(io_saves_pending());
  // Nothing more to write.
  EXPECT_TRUE(renames_while([] { io_write_held_saves(); }).empty());

  // A later frame's saves land over the earlier ones, and outside a held
  // frame a save is written at once.
  frame_that_saves(6, 4000, 60);
  io_write_held_saves();
  EXPECT_EQ(files.get("item2.txt")->substr(0, 8), "6\n10\n60\n");
  global.money_player = 3900;
  io_export_money();
  EXPECT_EQ(files.get("item1.txt"), "3900");
}

TEST_F(HeldSaves, TheLastTryAtQuitWritesWhatIsHeld) {
  frame_that_saves(5, 4158, 68);
  EXPECT_TRUE(io_retry_saves());
  EXPECT_EQ(files.get("item1.txt"), "4158");
  EXPECT_EQ(files.get("item2.txt")->substr(0, 8), "5\n10\n68\n");
}

TEST_F(HeldSaves, AKillAtAnyCallOfTheHeldWriteLeavesMoneyAndRecordBothOldOrBothNew) {
  const std::string new_record_start = "5\n10\n68\n";
  // The child's exit status when killed; otherwise it exits with its count of calls.
  constexpr int killed_status = 200;
  int calls = 0;
  for (int kill_at = 1;; ++kill_at) {
    files.put("item1.txt", "4470");
    files.put("item2.txt", old_record);
    for (const char* good : {"item1.txt.good", "item2.txt.good"}) files.storage().remove(good);
    reset_game_state();
    io_import_money();
    io_import_player();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int call = 0;
      Storage::set_fault_hook([&call, kill_at, killed_status](storage_call, const std::string&) {
        if (++call == kill_at) ::_exit(killed_status);
        return 0;
      });
      frame_that_saves(5, 4158, 68);
      io_write_held_saves();
      ::_exit(call);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const bool killed = WEXITSTATUS(status) == killed_status;
    if (!killed) calls = WEXITSTATUS(status);

    Storage next(files.directory());
    next.recover();
    const auto money = next.read("item1.txt"), record = next.read("item2.txt");
    ASSERT_TRUE(money && record) << "kill at call " << kill_at;
    const bool old_pair = *money == "4470" && *record == old_record;
    const bool new_pair = *money == "4158" && record->substr(0, 8) == new_record_start;
    EXPECT_TRUE(old_pair || new_pair) << "kill at call " << kill_at << ": money " << *money;
    if (!killed) break;
  }
  EXPECT_GT(calls, 6) << "the held write went through its calls";
}

}  // namespace
