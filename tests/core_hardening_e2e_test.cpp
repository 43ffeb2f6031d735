// The binary over a hostile data folder: a save that cannot be written is
// shown on the banner and written at the next start, a reward code that is not
// UTF-8 still dumps, a FIFO in a save file's place does not stop the start,
// and a script frame past what a run reaches is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "headless_run.h"

namespace {

using test_support::HeadlessRun;

TEST_F(HeadlessRun, AFolderInTheWayOfASaveIsShownAndTheSaveWrittenLater) {
  std::filesystem::create_directories(path("data/item1.txt.tmp"));
  ASSERT_EQ(kivra("--frames 2 --data-dir data --state-out first.json"), 0) << read("stderr.txt");
  const auto first = nlohmann::json::parse(read("first.json"));
  ASSERT_EQ(first["notices"].size(), 1u);
  EXPECT_EQ(first["notices"][0], "Could not save the game: a folder is in the way");
  // The new game lacks its money file, so the next start prepares it again.
  EXPECT_FALSE(std::filesystem::exists(path("data/item1.txt")));
  EXPECT_TRUE(std::filesystem::exists(path("data/reset.txt")));

  std::filesystem::remove(path("data/item1.txt.tmp"));
  ASSERT_EQ(kivra("--frames 2 --data-dir data --state-out second.json"), 0) << read("stderr.txt");
  EXPECT_TRUE(nlohmann::json::parse(read("second.json"))["notices"].empty());
  EXPECT_EQ(read("data/item1.txt"), "500");
  EXPECT_FALSE(std::filesystem::exists(path("data/reset.txt")));
}

TEST_F(HeadlessRun, OddBytesAndSpecialFilesDoNotStopTheStartOrTheDump) {
  std::filesystem::create_directories(path("data"));
  write("data/item1.txt", "300");
  write("data/item3.txt", "1\n0\n2\n0\n3\n0\n4\n0\n5\n0\n");
  write("data/rd.txt", std::string("12\n\xff\xfe\x80\n", 7));
  ASSERT_EQ(::mkfifo(path("data/item4.txt").c_str(), 0644), 0);
  write("script.txt", "3 state mid.json\n");
  ASSERT_EQ(kivra("--frames 5 --data-dir data --script script.txt --state-out end.json"), 0) << read("stderr.txt");
  for (const char* name : {"mid.json", "end.json"}) {
    const auto dump = nlohmann::json::parse(read(name), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << name;
    EXPECT_EQ(dump["redeemed_array"][1], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << name;
    EXPECT_EQ(dump["sledyard_size"], 0) << name;
  }
}

TEST_F(HeadlessRun, AScriptFramePastAYearOfPlayIsAMalformedLine) {
  write("script.txt", "0 tap 10 10\n9223372036854775807 hold 1 2 5\n");
  EXPECT_EQ(kivra("--frames 2 --data-dir data --script script.txt"), 2);
  EXPECT_NE(read("stderr.txt").find("line 2"), std::string::npos) << read("stderr.txt");
}

}  // namespace
