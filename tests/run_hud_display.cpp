// The run's HUD on the headless picture: text colour by the night, the
// lost-cargo highlight, and the two bars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/registry.h"
#include "effects/light_ctrl.h"
#include "text_contrast.h"
#include "run/hud.h"
#include "run_sled_support.h"

namespace {

using run_support::run_test;
using run_support::test_delivery;

// One picture and one set of assets for the whole process: the registry's
// sprites belong to the Gfx they were made in, so that Gfx must outlive them.
platform::Gfx& shared_picture() {
  static std::unique_ptr<platform::Gfx> gfx = [] {
    auto made = platform::Gfx::create_headless();
    static platform::SilentAudio audio;
    if (made) assets::load(*made, audio);
    return made;
  }();
  return *gfx;
}

struct rgb {
  int r, g, b;
};

class RunHud : public run_test {
 protected:
  void SetUp() override {
    start_run(test_delivery(16000));
    frame();
    hud = runtime.find_first<draw_hud>();
    ASSERT_NE(hud, nullptr);
    platform::services().gfx = &shared_picture();
  }

  // The HUD alone over a mid-grey screen.
  void draw_over_grey() {
    platform::Gfx& gfx = shared_picture();
    gfx.clear(platform::Color::hex(0x808080));
    hud->draw();
    pixels = gfx.read_pixels();
  }
  rgb at(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  bool red_at(int x, int y) const {
    const rgb c = at(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
  }
  // Pixels in the box that are clearly darker or lighter than the grey.
  int count(int left, int top, int right, int bottom, bool (*test)(rgb)) const {
    int found = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (test(at(x, y))) ++found;
    return found;
  }
  static bool dark(rgb c) { return c.r < 0x40 && c.g < 0x40 && c.b < 0x40; }
  static bool light(rgb c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
  static bool yellow(rgb c) { return c.r > 0xD0 && c.g > 0xD0 && c.b < 0x90; }

  draw_hud* hud = nullptr;
  std::vector<std::uint32_t> pixels;
};

TEST_F(RunHud, TextIsBlackByDayAndWhiteAsSoonAsItGetsDarkOnAPlateOfTheOtherShade) {
  EXPECT_EQ(hud_text_colour(0), platform::c_black);
  EXPECT_EQ(hud_text_colour(0.004), platform::c_white);
  EXPECT_EQ(hud_text_colour(0.9), platform::c_white);

  light_ctrl* lighting = light_controller();
  ASSERT_NE(lighting, nullptr);
  const struct {
    double darkness;
    bool white;
  } cases[] = {{0, false}, {0.9, true}, {0.004, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.darkness);
    lighting->Blackness_Value = c.darkness;
    draw_over_grey();
    // The food and cash lines near the left edge: ink of one shade, plate of the other.
    const int darker = count(0, 32, 300, 120, dark);
    const int lighter = count(0, 32, 300, 120, light);
    EXPECT_GT(c.white ? lighter : darker, 50) << "the ink";
    EXPECT_GT(c.white ? darker : lighter, 2000) << "the plate";
  }
}

// Every text of the HUD reads at 4.5 : 1 or better whatever the trail shows
// behind it (snow, a dark rock or tree, the red of a moose's coat, the
// night), and the left-hand texts keep clear of the screen's edge.
TEST_F(RunHud, EveryTextReadsAtFourAndAHalfToOneOverAnythingBehindIt) {
  light_ctrl* lighting = light_controller();
  ASSERT_NE(lighting, nullptr);
  platform::Gfx& gfx = shared_picture();
  const struct {
    const char* what;
    platform::Box region;
  } texts[] = {
      {"food", {20, 34, 200, 66}},
      {"cash", {20, 82, 200, 114}},
      {"lost cargo", {560, 92, 740, 124}},
      {"sled", {580, 34, 740, 66}},
  };
  for (const double darkness : {0.0, 0.9}) {
    for (const std::uint32_t behind : {0xFFFFFFu, 0x000000u, 0x808080u, 0xFF0000u, 0x5A3A22u, 0xDDE6EEu}) {
      SCOPED_TRACE(testing::Message() << "darkness " << darkness << " over #" << std::hex << behind);
      lighting->Blackness_Value = darkness;
      gfx.clear(platform::Color::hex(behind));
      hud->draw();
      pixels = gfx.read_pixels();
      for (const auto& text : texts)
        EXPECT_GE(test_support::text_contrast(pixels, text.region), 4.5) << text.what;
      // Nothing of the HUD in the first 8 px from the left edge.
      const rgb ground = at(0, 0);
      for (int y = 30; y < 120; ++y)
        for (int x = 0; x < 8; ++x) {
          const rgb here = at(x, y);
          ASSERT_TRUE(here.r == ground.r && here.g == ground.g && here.b == ground.b) << x << ", " << y;
        }
    }
  }
}

TEST_F(RunHud, TheLostCargoLineIsHighlightedOnlyWhileTheMissionHoldsLoot) {
  global.mission_array[0].mission_loot = 0;
  draw_over_grey();
  EXPECT_EQ(count(380, 86, 767, 160, yellow), 0);
  EXPECT_DOUBLE_EQ(hud->extraspace_horiz, 16) << "no wobble without the highlight";

  global.mission_array[0].mission_loot = 4;  // a special cargo was collected
  draw_over_grey();
  EXPECT_GT(count(380, 86, 767, 160, yellow), 200);
}

TEST_F(RunHud, TheHighlightWobblesMostlyBetweenEightAndTwentyTwo) {
  for (double start : {8.0, 16.0, 22.0, 30.0, 2.0}) {
    double value = start;
    for (int i = 0; i < 5000; ++i) {
      const double next = draw_hud::wobble(value);
      if (value >= 22) {
        EXPECT_LE(next, value);
      }
      if (value <= 8) {
        EXPECT_GE(next, value);
      }
      EXPECT_LE(std::abs(next - value), 2);
      value = next;
    }
    EXPECT_GE(value, 6);
    EXPECT_LE(value, 24);
  }
}

TEST_F(RunHud, DurabilityBarFillsFromTheRightByLifeOverMaximum) {
  // The bar runs 250 px left from x 752, 78 px thick around y 46.
  const struct {
    int life;
    bool red_near_start, red_near_end;
  } cases[] = {{0, false, false}, {1, true, false}, {5, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life);
    sled().mylife = c.life;
    draw_over_grey();
    EXPECT_EQ(red_at(740, 80), c.red_near_start);
    EXPECT_EQ(red_at(510, 80), c.red_near_end);
    EXPECT_FALSE(red_at(490, 80)) << "nothing beyond the bar";
    EXPECT_TRUE(dark(at(510, 80)) || red_at(510, 80)) << "the background shows where the fill does not";
  }
}

TEST_F(RunHud, DistanceBarRisesFromTheBottomByTheDistanceRun) {
  const struct {
    double distance;
    int filled_to;  // y of the top of the fill
  } cases[] = {{8000, 683}, {0, 1366}, {16000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    sled().mydist = c.distance;
    draw_over_grey();
    if (c.filled_to < 1360) {
      EXPECT_TRUE(red_at(760, c.filled_to + 6));
    }
    if (c.filled_to > 6) {
      EXPECT_FALSE(red_at(760, c.filled_to - 6));
    }
    EXPECT_FALSE(red_at(745, 1300)) << "a 16 px strip at the right edge";
  }
}

TEST_F(RunHud, AResumedRunAtHalfTheDistanceStartsWithTheBarHalfFull) {
  xfer_gameplay(0, 8000);
  frame();
  if (itemspawner* trail = find_itemspawner()) trail->instance_destroy();
  frame();  // the carrier's first step gives the sled its start
  hud = runtime.find_first<draw_hud>();
  ASSERT_NE(hud, nullptr);
  draw_over_grey();
  EXPECT_TRUE(red_at(760, 700));
  EXPECT_FALSE(red_at(760, 660));
}

}  // namespace
