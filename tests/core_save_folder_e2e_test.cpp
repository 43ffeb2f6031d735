// The binary and its save folder: one copy of the game at a time (either
// start order, and a holder killed outright), a save folder that is a file,
// a script too long to read, and saves still failing when the game quits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "headless_run.h"

namespace {

using test_support::HeadlessRun;
namespace fs = std::filesystem;

// The game started in the background on `dir`, playing until killed.
pid_t start_holder(const std::string& directory, const std::string& dir) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string out = directory + "/holder.txt";
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(out.c_str(), "a", stderr);
    ::execl(KIVRA_BINARY, KIVRA_BINARY, "--headless", "--frames", "100000000", "--cache-dir",
            (directory + "/cache").c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// True once some process holds the folder's lock.
bool held(const std::string& dir) {
  const int fd = ::open((dir + "/kivra.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return taken;
}

TEST_F(HeadlessRun, ASecondCopyOnTheSameSavesSaysSoAndWritesNothingWhicheverStartsFirst) {
  const auto saves = [this] {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(path("data")))
      found[entry.path().filename().string()] = read("data/" + entry.path().filename().string());
    return found;
  };
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "an older game first" : "a first launch first");
    fs::remove_all(path("data"));
    fs::create_directories(path("data"));
    if (order == 0) write("data/item1.txt", "12345"), write("data/launched.txt", "4");
    const pid_t holder = start_holder(directory, path("data"));
    for (int wait = 0; wait < 200 && !held(path("data")); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(held(path("data")));
    // The holder's start-up has written its launch (last of its start): from
    // here nothing it writes could be taken for the second copy's.
    for (int wait = 0; wait < 400 && !fs::exists(path("data/launched.txt.good")); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(path("data/launched.txt.good")));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = saves();

    ASSERT_EQ(kivra("--frames 30 --data-dir data --room camp --state-out second.json"), 0) << read("stderr.txt");
    const auto second = nlohmann::json::parse(read("second.json"));
    ASSERT_EQ(second["notices"].size(), 1u);
    EXPECT_EQ(second["notices"][0], "KIVRA is open in another window");
    EXPECT_EQ(second["room"], "busy");
    EXPECT_EQ(saves(), before);

    // Killed outright, the holder lets go; the next start is free.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_EQ(kivra("--frames 5 --data-dir data --state-out third.json"), 0) << read("stderr.txt");
    const auto third = nlohmann::json::parse(read("third.json"));
    EXPECT_TRUE(third["notices"].empty());
    EXPECT_EQ(third["room"], "menu");
  }
}

TEST_F(HeadlessRun, ASaveFolderThatIsAFileSaysAFileIsInTheWay) {
  write("data", "not a folder");
  ASSERT_EQ(kivra("--frames 3 --data-dir data --state-out state.json"), 0) << read("stderr.txt");
  const auto state = nlohmann::json::parse(read("state.json"));
  ASSERT_FALSE(state["notices"].empty());
  EXPECT_EQ(state["notices"][0], "Could not save the game: a file is in the way of the save folder");
  // Told again at quit, where it cannot be missed.
  EXPECT_NE(read("stderr.txt").find("could not save the game before quitting"), std::string::npos);
}

// The fault-injecting build on a disk that is full for the first `opens`
// files opened for writing.
int play_on_full_disk(const std::string& directory, int opens, const std::string& arguments) {
  const std::string command = "cd '" + directory + "' && KIVRA_STORAGE_FAULT='full " + std::to_string(opens) +
                              "' '" KIVRA_FAULTS_BINARY "' --headless --cache-dir cache --data-dir data " + arguments +
                              " >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HeadlessRun, AFullDiskIsTriedAgainOnATimerInTheBackgroundAndAtQuitWhereAFailureIsTold) {
  fs::create_directories(path("data"));
  write("data/item1.txt", "12345");
  write("data/settings.txt", "0\n0\n0\n0\n1\n0\n2\n");
  write("data/launched.txt", "4");
  // Full while the start counts its launch; space is back a moment later,
  // and the timer writes the count while the player does nothing.
  write("timer.script", "100 state waiting.json\n" + std::to_string(100 + 180) + " state written.json\n300 quit\n");
  ASSERT_EQ(play_on_full_disk(directory, 1, "--script timer.script"), 0) << read("stderr.txt");
  const auto waiting = nlohmann::json::parse(read("waiting.json"));
  EXPECT_EQ(waiting["notices"][0], "Could not save the game: the disk is full");
  EXPECT_TRUE(waiting["saves_pending"]);
  EXPECT_FALSE(nlohmann::json::parse(read("written.json"))["saves_pending"]) << "the timer wrote it";
  EXPECT_EQ(read("data/launched.txt"), "5");
  EXPECT_EQ(read("stderr.txt").find("before quitting"), std::string::npos) << read("stderr.txt");

  // Going to the background tries at once, before the timer would.
  write("data/launched.txt", "7");
  write("background.script", "10 state before.json\n20 focus lost\n30 state after.json\n40 quit\n");
  ASSERT_EQ(play_on_full_disk(directory, 1, "--script background.script"), 0) << read("stderr.txt");
  EXPECT_TRUE(nlohmann::json::parse(read("before.json"))["saves_pending"]);
  EXPECT_FALSE(nlohmann::json::parse(read("after.json"))["saves_pending"]);
  EXPECT_EQ(read("data/launched.txt"), "8");

  // Still full at quit: the player is told, on the banner and on standard error.
  ASSERT_EQ(play_on_full_disk(directory, 1000000, "--frames 20 --state-out quit.json"), 0);
  EXPECT_EQ(read("data/launched.txt"), "8");
  EXPECT_NE(read("stderr.txt").find("could not save the game before quitting: the disk is full"), std::string::npos)
      << read("stderr.txt");
  EXPECT_EQ(nlohmann::json::parse(read("quit.json"))["notices"][0], "Could not save the game: the disk is full");
}

TEST_F(HeadlessRun, AScriptIsReadBoundedLikeEveryOtherFile) {
  // Past the cap: refused at once rather than read and parsed whole.
  std::string line = "1 move 100 100\n", text;
  while (text.size() <= (std::size_t{4} << 20)) text += line;
  write("long.script", text);
  EXPECT_EQ(kivra("--script long.script --frames 2"), 2);
  EXPECT_NE(read("stderr.txt").find("cannot read the script"), std::string::npos) << read("stderr.txt");
}

}  // namespace
