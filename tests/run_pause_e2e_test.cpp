// The pause, through the real binary: a run whose window goes to the
// background stands still (distance, frame and picture) for as long as it is
// away, comes back under the "Paused" card and goes on only after a tap;
// Escape pauses it the same way; a camp screen simply goes on; sounds hold
// while the game is away; the frame clock stands with it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "headless_run.h"

namespace {

using nlohmann::json;

constexpr const char* run_options =
    "--seed 7 --clock 2026-12-22T10:00:00 --data-dir save --room gameplay --mission 0 --script play.txt";

// The mean brightness (0 to 255) of a screenshot, or -1 when it cannot be read.
double mean_brightness(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return -1;
  double total = 0;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      total += (((row[x] >> 16) & 0xFF) + ((row[x] >> 8) & 0xFF) + (row[x] & 0xFF)) / 3.0;
  }
  const double mean = total / (static_cast<double>(argb->w) * argb->h);
  SDL_FreeSurface(argb);
  return mean;
}

class PauseEndToEnd : public test_support::HeadlessRun {
 protected:
  json state(const std::string& name) const { return json::parse(read(name)); }
};

TEST_F(PauseEndToEnd, RunInTheBackgroundStandsStillAndGoesOnOnlyAfterATap) {
  write("play.txt",
        "59 state before.json\n"
        "60 focus lost\n"
        "61 state away.json\n"
        "61 shot away.png\n"
        "661 state later.json\n"
        "661 shot later.png\n"
        "662 focus gained\n"
        "663 state back.json\n"
        "663 shot back.png\n"
        "760 state untouched.json\n"
        "761 tap 384 400\n"
        "800 state going.json\n");
  ASSERT_EQ(kivra(std::string(run_options) + " --frames 801"), 0) << read("stderr.txt");
  const json before = state("before.json"), away = state("away.json"), later = state("later.json");
  const json back = state("back.json"), untouched = state("untouched.json"), going = state("going.json");

  // 600 frames away: not one frame made, not one unit run, the same picture.
  EXPECT_EQ(later["frame"], away["frame"]);
  EXPECT_EQ(away["frame"], before["frame"].get<int>() + 1);
  EXPECT_EQ(later["player"]["mydist"], before["player"]["mydist"]);
  EXPECT_EQ(read("later.png"), read("away.png"));
  EXPECT_FALSE(away["focused"]);
  EXPECT_TRUE(away["sound_paused"]);

  // Back: frames are made again, under the card, and the sounds go on.
  EXPECT_TRUE(back["focused"]);
  EXPECT_FALSE(back["sound_paused"]);
  EXPECT_TRUE(back["run_pause"]["paused"]);
  EXPECT_GT(back["frame"], later["frame"]);
  EXPECT_LT(mean_brightness(path("back.png")), mean_brightness(path("away.png")) * 0.6) << "the card dims the trail";

  // Nothing moves until the tap; then the run goes on.
  EXPECT_EQ(untouched["player"]["mydist"], before["player"]["mydist"]);
  EXPECT_TRUE(untouched["run_pause"]["paused"]);
  EXPECT_FALSE(going["run_pause"]["paused"]);
  EXPECT_GT(going["player"]["mydist"].get<double>(), before["player"]["mydist"].get<double>() + 100);
}

TEST_F(PauseEndToEnd, EscapePausesTheRunAndAnyKeyAfterTheCardSettlesGoesOn) {
  write("play.txt",
        "100 key Escape\n"
        "102 state paused.json\n"
        "110 key Left\n"  // too soon: the card has only just shown
        "300 state still.json\n"
        "301 key Space\n"
        "340 state going.json\n");
  ASSERT_EQ(kivra(std::string(run_options) + " --frames 341"), 0) << read("stderr.txt");
  const json paused = state("paused.json"), still = state("still.json"), going = state("going.json");
  EXPECT_TRUE(paused["run_pause"]["paused"]);
  EXPECT_TRUE(paused["focused"]) << "a pause of the run is not a loss of focus";
  EXPECT_EQ(still["player"]["mydist"], paused["player"]["mydist"]);
  EXPECT_EQ(still["player"]["x"], paused["player"]["x"]) << "Left during the pause does not steer";
  EXPECT_TRUE(still["run_pause"]["paused"]);
  EXPECT_FALSE(going["run_pause"]["paused"]);
  EXPECT_GT(going["player"]["mydist"].get<double>(), still["player"]["mydist"].get<double>());
}

// The card's way out: the program ends only after the quit row has been
// held; a short touch on it leaves the run paused and says to hold.
TEST_F(PauseEndToEnd, TheCardEndsTheProgramOnlyBehindAHoldOfItsQuitRow) {
  write("play.txt",
        "100 key Escape\n"
        "140 hold 384 1024 20\n"  // too short
        "170 state short.json\n"
        "200 press 384 1024\n"
        "230 state holding.json\n"
        "400 state never.json\n");
  ASSERT_EQ(kivra(std::string(run_options) + " --frames 401 --state-out end.json"), 0) << read("stderr.txt");
  const json short_touch = state("short.json"), holding = state("holding.json"), end = state("end.json");
  EXPECT_TRUE(short_touch["run_pause"]["paused"]) << "a short touch on the row neither ends nor goes on";
  EXPECT_GT(short_touch["run_pause"]["quit_hint"].get<int>(), 0);
  EXPECT_TRUE(short_touch["run_pause"]["controls"].contains("Hold to Quit Game"));
  EXPECT_EQ(holding["run_pause"]["quit_holder"], 31);  // frames 200 to 230
  EXPECT_FALSE(std::filesystem::exists(path("never.json"))) << "the program ended";
  EXPECT_LT(end["frame"].get<int>(), 300);
}

// A game controller's B pauses a run, on a phone too, where Backspace (the
// phone's back button) still ends the program at once.
TEST_F(PauseEndToEnd, APadsBPausesTheRunWhereBackspaceEndsIt) {
  write("play.txt",
        "50 pad connect\n"
        "100 pad button B\n"
        "110 state paused.json\n"
        "150 tap 384 300\n"  // goes on
        "170 state going.json\n"
        "200 key Backspace\n"
        "300 state never.json\n");
  ASSERT_EQ(kivra(std::string(run_options) + " --os android --frames 301"), 0) << read("stderr.txt");
  EXPECT_TRUE(state("paused.json")["run_pause"]["paused"]);
  EXPECT_FALSE(state("going.json")["run_pause"]["paused"]);
  EXPECT_FALSE(std::filesystem::exists(path("never.json"))) << "Backspace ends the program";
}

TEST_F(PauseEndToEnd, CampScreenGoesOnWithoutACardAndItsClockStoodStill) {
  write("play.txt",
        "30 state before.json\n"
        "31 focus lost\n"
        "400 focus gained\n"
        "401 state back.json\n");
  ASSERT_EQ(kivra("--seed 7 --clock 2026-12-22T10:00:00 --data-dir save --room camp --script play.txt --frames 402"), 0)
      << read("stderr.txt");
  const json before = state("before.json"), back = state("back.json");
  EXPECT_EQ(back["room"], "camp");
  EXPECT_FALSE(back.contains("run_pause"));
  EXPECT_FALSE(back["sound_paused"]);
  // 370 passes of the loop apart, but only two frames were made in between,
  // so the frame clock moved by two frames, not by six seconds.
  EXPECT_EQ(back["frame"].get<int>() - before["frame"].get<int>(), 2);
  EXPECT_LE(back["time_current"].get<double>() - before["time_current"].get<double>(), 1);
}

}  // namespace
