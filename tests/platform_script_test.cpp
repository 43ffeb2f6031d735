// Script parsing, and the headless binary end to end: malformed scripts,
// screenshots and state dumps, and runs that repeat byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "headless_run.h"
#include "platform/input/input.h"
#include "platform/input/script.h"
#include "platform/loop/options.h"

namespace {

using namespace platform;

TEST(PlatformScript, CompoundCommandsSplitIntoTheirFrames) {
  ScriptError error;
  // The hold starts at frame 5 and lasts 30 frames, so its release falls on 5 + 30 = 35. A #
  // starts a comment at the head of a line or after a command.
  const Script script = Script::parse(
      "# a comment line\n"
      "0 tap 100 200   # press at 0, release at 1\n"
      "5 hold 10 20 30\n"
      "7 key Left\n"
      "8 touch2 press 50 60\n"
      "9 shot out.png\n"
      "9 quit\n",
      &error);
  // Line numbers count from 1, which leaves 0 to mean that the script parsed.
  ASSERT_EQ(error.line, 0) << error.message;
  Input input;
  auto run_frame = [&](int frame) {
    // Must come before the events of the frame: it ends the pressed and released edges of the
    // frame before, which would otherwise still read as new.
    input.begin_frame();
    script.apply_input(frame, input);
  };
  run_frame(0);
  EXPECT_TRUE(input.pointer_pressed());
  EXPECT_DOUBLE_EQ(input.pointer_x(), 100);
  run_frame(1);
  EXPECT_TRUE(input.pointer_released());
  run_frame(5);
  EXPECT_TRUE(input.pointer_pressed());
  // Frames 6 to 34 lie between the press at 5 and the release at 35. The key and the second touch
  // act meanwhile without disturbing the held pointer.
  for (int frame = 6; frame < 35; ++frame) {
    run_frame(frame);
    EXPECT_TRUE(input.pointer_held()) << frame;
    if (frame == 7) {
      EXPECT_TRUE(input.key_pressed(Key::left));
    }
    if (frame == 8) {
      // A key command is a press followed by a release one frame later, here 7 and 8.
      EXPECT_TRUE(input.key_released(Key::left));
      // Touches are numbered from 0 in the code, so touch2 in a script is touch(1).
      EXPECT_TRUE(input.touch(1).pressed);
    }
  }
  run_frame(35);
  EXPECT_TRUE(input.pointer_released());
  // Both commands of frame 9 come back in the order of the script, so the picture is listed before
  // the quit.
  const auto outputs = script.outputs(9);
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0]->file, "out.png");
  EXPECT_EQ(outputs[1]->kind, ScriptEvent::Kind::quit);
}

TEST(PlatformScript, FocusAndPadCommands) {
  ScriptError error;
  const Script script = Script::parse(
      "3 focus lost\n"
      "3 focus gained\n"
      "4 focus lost\n"
      "6 pad button A\n",
      &error);
  ASSERT_EQ(error.line, 0) << error.message;
  EXPECT_TRUE(script.uses_pad());
  EXPECT_FALSE(script.focus_change(2));
  EXPECT_EQ(script.focus_change(3), true);  // the last command of the frame wins
  EXPECT_EQ(script.focus_change(4), false);
  // Keys alone do not count as using a pad.
  EXPECT_FALSE(Script::parse("0 key Tab\n1 key Enter\n", &error).uses_pad());
}

TEST(PlatformScript, MalformedLinesAreReportedWithTheirNumber) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"0 tap 1 2\nfive tap 1 2\n", 2},
      {"0 tap 1\n", 1},
      {"\n\n3 key F12\n", 3},
      {"0 hold 1 2 0\n", 1},
      {"-1 release\n", 1},
      {"0 press 1 2 3\n", 1},
      {"0 dance\n", 1},
      {"0 shot\n", 1},
      {"4\n", 1},
      {"0 touch2 wave\n", 1},
      {"0 move 1 nan\n", 1},
      {"0 focus away\n", 1},
      {"0 focus\n", 1},
      {"0 pad jump\n", 1},
      {"0 pad button Z\n", 1},
      {"0 pad stick 2 0\n", 1},
      {"0 pad connect now\n", 1},
      {"0 wheel\n", 1},
      {"0 wheel up\n", 1},
      {"0 wheel 1000\n", 1},
      // Frames past a year of play would overflow a hold's or a key's
      // release frame.
      {"9223372036854775807 key Left\n", 1},
      {"9223372036854775807 hold 1 2 9223372036854775807\n", 1},
      {"0 hold 1 2 9223372036854775807\n", 1},
      {"1892160001 release\n", 1},
      {"0 tap 1 2\n99999999999999999999 quit\n", 2},
  };
  for (const auto& c : cases) {
    ScriptError error;
    const Script script = Script::parse(c.text, &error);
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
    EXPECT_TRUE(script.empty());
  }
}

TEST(PlatformScript, TheWheelTurnsForItsFrameOnly) {
  ScriptError error;
  const Script script = Script::parse("3 wheel -2.5\n3 wheel 1\n", &error);
  ASSERT_TRUE(error.message.empty()) << error.message;
  platform::Input input;
  script.apply_input(3, input);
  // Turns within one frame add up: -2.5 + 1 = -1.5.
  EXPECT_DOUBLE_EQ(input.wheel(), -1.5);
  // This is what sets the wheel back to 0, as frame 4 has no command of its own.
  input.begin_frame();
  script.apply_input(4, input);
  EXPECT_DOUBLE_EQ(input.wheel(), 0);
}

TEST(PlatformScript, TheLastFrameOfAYearStillParses) {
  ScriptError error;
  const Script script = Script::parse("1892160000 hold 1 2 1892160000\n1892160000 key Left\n", &error);
  EXPECT_EQ(error.line, 0) << error.message;
  // The largest start plus the largest length puts the release at 1892160000 + 1892160000 =
  // 3784320000, which is more than a signed 32-bit integer can hold.
  EXPECT_EQ(script.last_frame(), 2 * Script::frame_max);
}

TEST(PlatformOptions, CommandLine) {
  std::string error;
  const Options options = parse_options({"--headless", "--frames", "120", "--seed", "42", "--clock",
                                         "2026-12-24T18:30:00", "--room", "gameplay", "--mission", "3", "--os",
                                         "android"},
                                        error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.clock->hour, 18);
  EXPECT_EQ(options.mission, 3);
  EXPECT_EQ(options.android, true);
  const Options icon = parse_options({"--icon", "i.png", "--icon-size", "512", "--icon-bleed"}, error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(icon.icon, "i.png");
  EXPECT_EQ(icon.icon_size, 512);
  EXPECT_TRUE(icon.icon_bleed);
  // Covers a missing value, values of the wrong form, an unknown flag, and numbers out of range.
  // The sizes 8 and 2048 lie on either side of what is accepted.
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                               {"--frames", "x"},
                                                               {"--clock", "tomorrow"},
                                                               {"--os", "ios"},
                                                               {"--mission", "9"},
                                                               {"--fly"},
                                                               {"--icon-size", "8"},
                                                               {"--icon-size", "2048"}}) {
    // A new string for each case, so a message left by one cannot make the next one pass.
    std::string message;
    parse_options(bad, message);
    EXPECT_FALSE(message.empty()) << bad[0];
  }
}

// ---- the real binary ----

namespace fs = std::filesystem;
using test_support::HeadlessRun;

TEST_F(HeadlessRun, MalformedScriptStopsBeforeFrameZeroWithStatusTwo) {
  write("bad.txt", "0 tap 10 10\n1 tap ten 10\n");
  // The return value is the exit status of the binary. The missing state file checked below shows
  // that the run did not get as far as its final dump.
  EXPECT_EQ(kivra("--script bad.txt --data-dir data --state-out state.json"), 2);
  EXPECT_NE(read("stderr.txt").find("line 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("state.json")));
}

TEST_F(HeadlessRun, TwoIdenticalRunsGiveIdenticalDumpsAndPictures) {
  write("play.txt",
        "0 tap 384 700\n"
        "10 shot a.png\n"
        "12 state a.json\n"
        "20 quit\n");
  // Seed and clock are both pinned, because a random draw or the real time could make the two runs
  // differ.
  const std::string arguments = "--seed 7 --clock 2026-12-24T18:30:00 --script play.txt --state-out end.json";
  // Each run gets its own data folder, so that files saved by the first cannot change how the
  // second begins.
  ASSERT_EQ(kivra(arguments + " --data-dir first"), 0) << read("stderr.txt");
  // Read now, because the second run writes to the same names.
  const std::string picture = read("a.png"), dump = read("a.json"), end = read("end.json");
  ASSERT_FALSE(picture.empty());
  // A PNG file opens with one non-text byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  const auto state = nlohmann::json::parse(dump);
  EXPECT_EQ(state["frame"], 12);
  // The dump asked for in frame 12 says 12, but the final one is written after frame 20 has
  // finished and the count has moved on to 21.
  EXPECT_EQ(nlohmann::json::parse(end)["frame"], 21);
  ASSERT_EQ(kivra(arguments + " --data-dir second"), 0);
  EXPECT_EQ(read("a.png"), picture);
  EXPECT_EQ(read("a.json"), dump);
  EXPECT_EQ(read("end.json"), end);
}

TEST_F(HeadlessRun, FramesLimitAndRoomOption) {
  ASSERT_EQ(kivra("--frames 3 --data-dir data --room camp --state-out state.json"), 0) << read("stderr.txt");
  const auto state = nlohmann::json::parse(read("state.json"));
  // Frames 0, 1 and 2 have run, so the count stands at 3.
  EXPECT_EQ(state["frame"], 3);
  EXPECT_EQ(state["room"], "camp");
}

}  // namespace
