// The keyboard-only and the gamepad-only deliveries of tests/play, replayed by
// the real binary: on every screen the focus ring stands on the control the
// script goes on to use, the run is steered, and the delivery is paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "headless_run.h"

namespace {

using nlohmann::json;

struct screen_stop {
  const char* dump;     // the state dump taken with the screen's shot
  const char* room;
  const char* focused;  // the control under the ring
};

constexpr screen_stop stops[] = {
    {"01_campmode", "menu", "Menu!"},         {"02_gender", "menu", "Female"},
    {"03_main", "menu", "Play"},              {"04_camp", "camp", "Start Delivery >"},
    {"05_deliv", "camp", "Play >"},           {"08_report", "report", "Return Home >"},
    {"09_camp", "camp", "Dog Yard >"},
};

class PlayEndToEnd : public test_support::HeadlessRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayEndToEnd, ADeliveryFromTheMenuBackToTheCampWithoutATouch) {
  const std::string script = std::string(KIVRA_SOURCE_DIR) + "/tests/play/" + GetParam();
  ASSERT_EQ(kivra("--seed 7 --clock 2026-12-22T10:00:00 --data-dir save --script '" + script +
                  "' --state-out end.json"),
            0)
      << read("stderr.txt");
  for (const screen_stop& stop : stops) {
    SCOPED_TRACE(stop.dump);
    const json state = json::parse(read(std::string(stop.dump) + ".json"), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["room"], stop.room);
    EXPECT_TRUE(state["focus"]["ring"]);
    EXPECT_EQ(state["focus"]["control"], stop.focused);
    EXPECT_GT(std::filesystem::file_size(path(std::string(stop.dump) + ".png")), 1000u);
  }
  const json run = json::parse(read("06_run.json"), nullptr, false);
  EXPECT_EQ(run["room"], "gameplay");
  EXPECT_LT(run["player"]["x"].get<double>(), 384 - 30) << "steered left from the middle";
  const json end = json::parse(read("end.json"), nullptr, false);
  EXPECT_EQ(end["room"], "camp");
  EXPECT_GT(end["money_player"].get<double>(), 500) << "the delivery was paid";
  EXPECT_EQ(end["camp_new"], 0) << "the first-run choice was Menu!";
  EXPECT_EQ(end["player_gender"], 2) << "and the figure Female";
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayEndToEnd, ::testing::Values("keyboard_delivery.txt", "gamepad_delivery.txt"),
                         [](const auto& info) { return std::string(info.param[0] == 'k' ? "Keyboard" : "Gamepad"); });

}  // namespace
