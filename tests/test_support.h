#pragma once
// Shared test fixtures: a working directory of its own for each test, a
// frame clock at a fixed date, and the game state back at its first-launch
// values. Each helper installs itself in platform::services() and puts the
// previous service back when it goes out of scope.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/files/storage.h"
#include "platform/loop/clock.h"
#include "platform/services.h"

namespace test_support {

// A fresh, empty data directory under the system's temporary folder, served
// as the game's storage; removed again with everything in it.
class scoped_storage {
 public:
  scoped_storage() : directory_(make_directory()), storage_(directory_), previous_(platform::services().storage) {
    platform::services().storage = &storage_;
  }
  ~scoped_storage() {
    platform::services().storage = previous_;
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  scoped_storage(const scoped_storage&) = delete;
  scoped_storage& operator=(const scoped_storage&) = delete;

  platform::Storage& storage() { return storage_; }
  const std::string& directory() const { return directory_; }

  // Puts a file in place exactly as given, bytes and all.
  void put(std::string_view name, std::string_view contents) { ASSERT_TRUE(storage_.write(name, contents)) << name; }
  // The file's whole contents, or nothing when it is missing.
  std::optional<std::string> get(std::string_view name) const { return storage_.read(name); }
  bool has(std::string_view name) const { return storage_.exists(name); }

 private:
  static std::string make_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary directory";
    return pattern;
  }

  std::string directory_;
  platform::Storage storage_;
  platform::Storage* previous_;
};

// A frame clock at the given local date-time (local time and UTC agree).
class scoped_clock {
 public:
  explicit scoped_clock(platform::DateTime start) : clock_(start), previous_(platform::services().clock) {
    platform::services().clock = &clock_;
  }
  ~scoped_clock() { platform::services().clock = previous_; }
  scoped_clock(const scoped_clock&) = delete;
  scoped_clock& operator=(const scoped_clock&) = delete;

  platform::FrameClock& clock() { return clock_; }

 private:
  platform::FrameClock clock_;
  platform::Clock* previous_;
};

// Base for tests over the game state and the save files: first-launch state
// and an empty data directory for every test.
class state_test : public ::testing::Test {
 protected:
  state_test() {
    reset_game_state();
    init_dogs();
    init_sleds();
  }
  ~state_test() override { reset_game_state(); }

  scoped_storage files;
};

// The name a control list gives the index-th of these entries: its text,
// with " (2)", " (3)"... when an earlier entry reads the same.
inline std::string noted_name(const std::vector<std::string>& texts, std::size_t index) {
  int same = 1;
  for (std::size_t earlier = 0; earlier < index; ++earlier) same += texts[earlier] == texts[index] ? 1 : 0;
  return same == 1 ? texts[index] : texts[index] + " (" + std::to_string(same) + ")";
}

// Every save file read back into the game state.
inline void import_every_save_file() {
  io_import_money();
  io_import_player();
  io_import_dogs();
  io_import_sleds();
  io_import_dev();
  io_import_settings();
  io_import_launches();
  io_import_redeemed();
}

}  // namespace test_support
