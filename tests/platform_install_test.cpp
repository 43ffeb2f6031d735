// The installed layout: the binary in bin/ finds its configuration in
// share/kivra/ beside it, whatever the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "headless_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::HeadlessRun;

TEST_F(HeadlessRun, AnInstalledBinaryFindsItsConfigUnderShare) {
  const fs::path prefix = fs::path(directory) / "prefix";
  fs::create_directories(prefix / "bin");
  // Both directories must exist before the copies below, since copy_file creates no parent
  // directories.
  fs::create_directories(prefix / "share/kivra/config");
  fs::copy_file(KIVRA_BINARY, prefix / "bin/kivra");
  fs::copy_file(fs::path(KIVRA_SOURCE_DIR) / "config/kivra.json", prefix / "share/kivra/config/kivra.json");
  fs::create_directories(fs::path(directory) / "elsewhere");
  // The relative state.json lands in elsewhere/, the working directory after the cd, which is why
  // it is read back from there.
  const std::string command = "cd '" + directory + "/elsewhere' && '" + (prefix / "bin/kivra").string() +
                              "' --headless --frames 2 --data-dir save --state-out state.json >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // With exceptions off, malformed JSON gives a discarded value, which the is_object check turns
  // into a test failure.
  const auto state = nlohmann::json::parse(read("elsewhere/state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  // Compares the files themselves, not the path text, so a spelling such as bin/../share/kivra
  // would also match.
  EXPECT_TRUE(fs::equivalent(state["config_file"].get<std::string>(), prefix / "share/kivra/config/kivra.json"));
}

}  // namespace
