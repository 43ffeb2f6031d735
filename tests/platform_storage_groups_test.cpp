// Groups of save files under a kill at every system call: the next start
// finds the group as it was or as it was written, never a mix, and no
// temporary left over. The kill is real (SIGKILL in a forked copy of the
// test, placed by the storage's fault hook before the chosen call).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/storage.h"
#include "kill_sweep.h"
#include "test_support.h"

namespace {

using platform::group_member;
using platform::Storage;
using platform::storage_call;

std::map<std::string, std::string> folder_files(const std::string& directory) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name == Storage::lock_file) continue;
    found[name] = Storage(directory).read(name).value_or("<unreadable>");
  }
  return found;
}

TEST(PlatformStorageGroups, AKillAtEveryCallOfAGroupLeavesItBeforeOrAfter) {
  test_support::scoped_storage files;
  const std::map<std::string, std::string> before = {{"item1.txt", "1000"}, {"item2.txt", "2\n"}, {"item4.txt", "3\n"}};
  const std::vector<group_member> group = {
      {"item1.txt", std::string("440")}, {"item2.txt", std::string("10\n")}, {"item4.txt", std::nullopt},
      {"item3.txt", std::string("7\n")}};
  const std::map<std::string, std::string> after = {{"item1.txt", "440"}, {"item2.txt", "10\n"}, {"item3.txt", "7\n"}};

  int kills = 0, found_before = 0, found_after = 0;
  for (long kill_at = 1;; ++kill_at) {
    std::filesystem::remove_all(files.directory());
    std::filesystem::create_directories(files.directory());
    for (const auto& [name, contents] : before) files.put(name, contents);
    if (!test_support::killed_at(kill_at, [&] { Storage(files.directory()).write_group(group); })) break;
    ++kills;
    // The next start.
    Storage next(files.directory());
    next.recover();
    const auto found = folder_files(files.directory());
    EXPECT_TRUE(found == before || found == after) << "killed before call " << kill_at;
    ++(found == before ? found_before : found_after);
  }
  // Three temporaries and the mark (open, write, sync each), the mark's
  // rename, four changes and the folder syncs between: every one was hit.
  EXPECT_GE(kills, 20);
  EXPECT_GT(found_before, 0);
  EXPECT_GT(found_after, 0);
  EXPECT_EQ(folder_files(files.directory()), after) << "the write left alone";
}

TEST(PlatformStorageGroups, AStartRemovesLeftoverTemporariesAndKeepsEverythingElse) {
  test_support::scoped_storage files;
  files.put("item1.txt", "12");
  files.put("item1.txt.tmp", "half");
  files.put("notifications.json.tmp", "{");
  std::filesystem::create_directory(files.directory() + "/item2.txt.tmp");  // not ours to remove
  EXPECT_FALSE(Storage(files.directory()).recover());
  const auto found = folder_files(files.directory());
  EXPECT_EQ(found.count("item1.txt.tmp") + found.count("notifications.json.tmp"), 0u);
  EXPECT_EQ(found.at("item1.txt"), "12");
  EXPECT_TRUE(std::filesystem::is_directory(files.directory() + "/item2.txt.tmp"));
}

TEST(PlatformStorageGroups, OneCopyAtATimeOwnsAFolderAndTheLockGoesWithIt) {
  test_support::scoped_storage files;
  {
    Storage first(files.directory());
    ASSERT_TRUE(first.claim());
    Storage second(files.directory());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.claimed_elsewhere());
    // The second copy writes nothing, not even a group or a removal.
    EXPECT_FALSE(second.write("item1.txt", "1"));
    EXPECT_FALSE(second.write_group({{"item2.txt", std::string("1")}, {"item3.txt", std::string("1")}}));
    EXPECT_FALSE(second.exists("item1.txt") || second.exists("item2.txt"));
    EXPECT_TRUE(first.write("item1.txt", "2"));
  }
  // Both gone: the folder is free again.
  Storage later(files.directory());
  EXPECT_TRUE(later.claim());
}

TEST(PlatformStorageGroups, ASaveFolderThatIsAFileCannotBeClaimedAndSaysWhy) {
  test_support::scoped_storage files;
  files.put("plain", "x");
  Storage storage(files.directory() + "/plain");
  EXPECT_FALSE(storage.claim());
  EXPECT_FALSE(storage.claimed_elsewhere());
  EXPECT_EQ(storage.last_error(), ENOTDIR);
}

}  // namespace
