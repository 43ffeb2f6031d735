// The night lighting on the headless picture: the darkness and the tint under
// a light measured on real pixels, registration, removal, culling by the
// registration range, flicker, the layer's depth and its loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <ostream>

#include "effects/light_ctrl.h"
#include "effects_light_support.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"

namespace {

using namespace effects_light_support;

// Each test gets a headless picture of its own and a running night room on it. The tests place
// lamps, set the darkness, run whole frames and then read colours back, so what they check is what
// the frame shows, not only the fields of the lights.
class EffectsLightTest : public ::testing::Test {
 protected:
  // The fixed seed makes the draws from the shared generator repeat from run to run, which the
  // flicker count further down relies on. The body runs after the room is built, so a test starts
  // at the seed's first draw.
  EffectsLightTest() {
    platform::rng().seed(7);
    if (!gfx) ADD_FAILURE() << "no headless picture";
  }
  std::unique_ptr<platform::Gfx> gfx = platform::Gfx::create_headless();
  // Declared after gfx because it keeps a reference to it: members are destroyed in reverse order,
  // so the room puts the previous services back while the picture still exists.
  night_room room{*gfx};
  // 32 × 32 px; at scale 2 it lights 64 × 64 px around the carrier.
  const platform::Sprite* shape = square_shape(*gfx, 32);
};

struct darkness_case {
  double darkness;
  double unlit_cover;  // darkness²
  double lit_cover;    // 0.25 × darkness
};
std::ostream& operator<<(std::ostream& out, const darkness_case& c) { return out << "darkness " << c.darkness; }

class EffectsLightFigures : public EffectsLightTest, public ::testing::WithParamInterface<darkness_case> {};

// The cover is read from the blue channel, which yellow leaves alone. At darkness 0.9 an unlit
// pixel keeps 200 × 0.19 = 38 of its blue (cover 0.81) and a lit one 200 × 0.775 = 155 (cover
// 0.225).
TEST_P(EffectsLightFigures, UnlitPlacesAndLitShapesAreCoveredAsTheDarknessSays) {
  const darkness_case c = GetParam();
  room.add_lamp(300, 400, shape);
  fakelight_set_darkness(c.darkness);
  room.frame();

  // Besides two far corners, the points lie 100 px above and 100 px right of the lamp, well past
  // the 32 px the shape reaches.
  for (const auto& [x, y] : {std::pair{10, 10}, {600, 1300}, {300, 300}, {400, 400}})
    EXPECT_NEAR(room.cover(x, y), c.unlit_cover, 0.02) << "unlit at " << x << ", " << y;
  // The whole opaque shape, edge to edge, shows the scene under half-strength yellow.
  for (const auto& [x, y] : {std::pair{300, 400}, {270, 370}, {329, 429}}) {
    EXPECT_NEAR(room.cover(x, y), c.lit_cover, 0.02) << "lit at " << x << ", " << y;
    // The tolerance is wider than for the cover because the strength is divided by 255 × cover: at
    // cover 0.125 a single level of red already moves it by about 0.03.
    EXPECT_NEAR(room.tint_strength(x, y), 0.5, 0.08) << "lit at " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Darkness, EffectsLightFigures,
                         ::testing::Values(darkness_case{0.9, 0.81, 0.225}, darkness_case{0.5, 0.25, 0.125},
                                           darkness_case{1.0, 1.0, 0.25}));

// A night frame comes first so that the layer has held darkness before day is asked for. One lamp
// sits on the view's corner, so a shape cut off by the edge is covered too.
TEST_F(EffectsLightTest, AtDarknessZeroNothingOfTheLayerShows) {
  room.add_lamp(300, 400, shape);
  room.add_lamp(0, 0, shape);
  fakelight_set_darkness(0.9);
  room.frame();
  // Back to day after a night frame: every pixel is the scene again.
  fakelight_set_darkness(0);
  room.frame();
  // The mask drops the alpha byte, and 0xC8 is the scene's 200. ASSERT stops at the first wrong
  // pixel instead of reporting a whole picture of them.
  for (std::uint32_t pixel : room.pixels()) ASSERT_EQ(pixel & 0xFFFFFF, 0xC8C8C8u);
  // A darkness below 0 is no darker than day.
  fakelight_set_darkness(-0.5);
  room.frame();
  for (std::uint32_t pixel : room.pixels()) ASSERT_EQ(pixel & 0xFFFFFF, 0xC8C8C8u);
}

TEST_F(EffectsLightTest, RegisteringTwiceLeavesOneEntryWithTheNewerFields) {
  lamp* carrier = room.add_lamp(300, 400, shape);
  lamp* other = room.add_lamp(500, 600, shape);
  carrier->x = 350;
  fakelight_ini(*carrier, shape, 3, 1, platform::c_white, 1.5);
  // The second registration neither adds an entry nor moves the lamp behind the other one: it
  // keeps its first place.
  EXPECT_EQ(room.lights->Light_List, (std::vector<std::uint64_t>{carrier->id(), other->id()}));
  EXPECT_EQ(carrier->Light_Xscale, 3);
  EXPECT_EQ(carrier->Light_X, 350);
  // The shape reaches 16 px from its middle; the larger scale, 3, makes that 48, and the flicker
  // factor 1.5 makes it 72.
  EXPECT_EQ(carrier->Light_Range, 16 * 3 * 1.5);
  EXPECT_EQ(carrier->Light_Color, platform::c_white);

  // Removing something that carries no light, twice removing the same: no change to the rest.
  fakelight_remove(*room.lights);
  fakelight_remove(*carrier);
  fakelight_remove(*carrier);
  EXPECT_EQ(room.lights->Light_List, (std::vector<std::uint64_t>{other->id()}));
}

// The lamps stand at least 300 px apart, so no 64 px square reaches a neighbour's sample point.
// The first frame proves that all four are drawn, without which the dark places in the second
// would prove nothing.
TEST_F(EffectsLightTest, RemovedDestroyedAndInactiveCarriersAreNotDrawn) {
  lamp* removed = room.add_lamp(150, 200, shape);
  lamp* destroyed = room.add_lamp(450, 200, shape);
  lamp* inactive = room.add_lamp(150, 700, shape);
  lamp* kept = room.add_lamp(450, 700, shape);
  fakelight_set_darkness(0.9);
  room.frame();
  for (const lamp* carrier : {removed, destroyed, inactive, kept})
    EXPECT_NEAR(room.cover(static_cast<int>(carrier->x), static_cast<int>(carrier->y)), 0.225, 0.02);

  // Copied before the lamp is destroyed, so that the list can be compared later without reading
  // through its pointer.
  const std::uint64_t destroyed_id = destroyed->id();
  fakelight_remove(*removed);
  destroyed->instance_destroy();
  inactive->Light_Active = 0;
  room.frame();
  EXPECT_NEAR(room.cover(150, 200), 0.81, 0.02);
  EXPECT_NEAR(room.cover(450, 200), 0.81, 0.02);
  EXPECT_NEAR(room.cover(150, 700), 0.81, 0.02);
  EXPECT_NEAR(room.cover(450, 700), 0.225, 0.02);
  // A carrier gone without removing its light stays listed until the room ends.
  EXPECT_EQ(room.lights->Light_List, (std::vector<std::uint64_t>{destroyed_id, inactive->id(), kept->id()}));
}

TEST_F(EffectsLightTest, ALightIsCulledByItsRegistrationRangeNotByItsDrawnSize) {
  // Registered at 2 × 2 (range 32 px), drawn at 4 × 3: the shape reaches 64 px
  // sideways, but the carrier is drawn only while within 32 px of the view.
  lamp* far = room.add_lamp(-40, 300, shape);
  lamp* near = room.add_lamp(-20, 900, shape);
  for (lamp* carrier : {far, near}) {
    // Only the carrier's own scales change here. Its draw hands them to the light each frame,
    // while the range stays at the 16 × 2 = 32 px worked out on registration: 40 px outside the
    // view is too far, 20 px is not.
    carrier->xscale = 4;
    carrier->yscale = 3;
  }
  EXPECT_EQ(far->Light_Range, 32);
  fakelight_set_darkness(0.9);
  room.frame();
  // Both enlarged shapes would reach 10 px into the view.
  EXPECT_NEAR(room.cover(10, 300), 0.81, 0.02) << "culled";
  EXPECT_NEAR(room.cover(10, 900), 0.225, 0.02) << "drawn";
  // At its registered size the shape would end at -20 + 32 = 12; at scale 4 it ends at 44, so
  // light at 40 shows that the enlarged size is drawn.
  EXPECT_NEAR(room.cover(40, 900), 0.225, 0.02) << "drawn at its enlarged size";
}

// A carrier position, the margin by which the view is widened on every side, and the expected
// answer.
struct view_case {
  double x, y, margin;
  bool on_view;
};
std::ostream& operator<<(std::ostream& out, const view_case& c) {
  return out << "(" << c.x << ", " << c.y << ") margin " << c.margin;
}

class EffectsLightViewTest : public ::testing::TestWithParam<view_case> {};

TEST_P(EffectsLightViewTest, OnlyPositionsStrictlyInsideTheWidenedViewCount) {
  const view_case c = GetParam();
  lamp carrier;
  carrier.x = c.x;
  carrier.y = c.y;
  // This view spans 100 to 868 across and 50 to 1416 down. A margin of 32 widens it to 68 to 900
  // and 18 to 1448, and a position exactly on one of these edges counts as outside.
  const view_camera camera{100, 50, 768, 1366};
  EXPECT_EQ(fakelight_is_on_view(carrier, camera, c.margin), c.on_view) << c.x << ", " << c.y << " margin " << c.margin;
}

INSTANTIATE_TEST_SUITE_P(Edges, EffectsLightViewTest,
                         ::testing::Values(view_case{500, 500, 0, true}, view_case{100, 500, 0, false},
                                           view_case{100.5, 500, 0, true}, view_case{68, 500, 32, false},
                                           view_case{69, 500, 32, true}, view_case{900, 500, 32, false},
                                           view_case{899, 500, 32, true}, view_case{500, 18, 32, false},
                                           view_case{500, 19, 32, true}, view_case{500, 1448, 32, false},
                                           view_case{500, 1447, 32, true}, view_case{-500, 500, 1000, true}));

struct range_case {
  double xorigin, yorigin, xscale, yscale, flick, range;
};
std::ostream& operator<<(std::ostream& out, const range_case& c) {
  return out << "origin (" << c.xorigin << ", " << c.yorigin << ") scale " << c.xscale << " × " << c.yscale
             << " flick " << c.flick;
}

class EffectsLightRangeTest : public ::testing::TestWithParam<range_case> {};

// The range is the longest reach along one axis, not to a corner. With the origin at (10, 5) and
// scales 2 × 3 the shape reaches 30 × 2 = 60 right and 15 × 3 = 45 down, giving 60, where the
// corner would be 75 away. A negative scale counts by its size.
TEST_P(EffectsLightRangeTest, TheFarthestReachOfTheScaledShapeFromItsOrigin) {
  const range_case c = GetParam();
  // 40 × 20 px.
  platform::Sprite sprite;
  sprite.width = 40;
  sprite.height = 20;
  sprite.xorigin = c.xorigin;
  sprite.yorigin = c.yorigin;
  EXPECT_DOUBLE_EQ(fakelight_max_range(&sprite, c.xscale, c.yscale, c.flick), c.range);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EffectsLightRangeTest,
                         ::testing::Values(range_case{10, 5, 2, 3, 1, 60},    // right of the origin
                                           range_case{10, 5, 1, 3, 1, 45},    // below it
                                           range_case{30, 15, 1, 3, 1, 45},   // above it
                                           range_case{36, 5, 1, 1, 1, 36},    // left of it
                                           range_case{10, 5, 2, 3, 1.5, 90},  // flicker widens it
                                           range_case{20, 10, -2, 1, 1, 40}));  // mirrored

TEST_F(EffectsLightTest, WithoutAControllerTheFieldsAreStillSet) {
  // The "report" room creates nothing, so once the frame has carried out the change there is no
  // light controller.
  room.runtime.room_goto("report");
  room.frame();
  ASSERT_EQ(light_controller(), nullptr);
  lamp* carrier = room.runtime.instance_create<lamp>(120, 80);
  fakelight_ini(*carrier, shape, 2, 3, yellow, 1);
  EXPECT_EQ(carrier->Light_Sprite, shape);
  EXPECT_EQ(carrier->Light_Range, 48);
  EXPECT_EQ(carrier->Light_X, 120);
  EXPECT_EQ(carrier->Light_Y, 80);
  EXPECT_EQ(carrier->Light_Active, 1);
  EXPECT_EQ(carrier->Light_Rotation, 0);
  // These last two calls have no result to compare; the test is that they return with no
  // controller to act on.
  fakelight_remove(*carrier);
  fakelight_set_darkness(0.9);
}

TEST_F(EffectsLightTest, TheRoomsEndFreesTheLayer) {
  // Read before the room changes, since room.lights is not renewed by the "report" room.
  // Afterwards the pointer only serves to ask whether the layer exists.
  const platform::Layer* layer = room.lights->Surf_Light;
  ASSERT_TRUE(gfx->layer_exists(layer));
  room.runtime.room_goto("report");
  room.frame();
  EXPECT_FALSE(gfx->layer_exists(layer));
}

TEST_F(EffectsLightTest, ADroppedLayerIsMadeAgainAndTheNightLooksTheSame) {
  room.add_lamp(300, 400, shape);
  fakelight_set_darkness(0.9);
  room.frame();
  gfx->drop_layers();
  room.frame();
  // Surf_Light is read afresh after the frame, because the layer made again need not have the old
  // address.
  EXPECT_TRUE(gfx->layer_exists(room.lights->Surf_Light));
  EXPECT_NEAR(room.cover(10, 10), 0.81, 0.02);
  EXPECT_NEAR(room.cover(300, 400), 0.225, 0.02);
}

// Lower depths are drawn later. The snow block lies just under the layer and the overlay block one
// step above it, so an error of a few steps in the layer's depth shows up in one of the two
// colours.
TEST_F(EffectsLightTest, TheLayerCoversTheSnowfallAndLeavesTheTextOverlayClear) {
  fakelight_set_darkness(0.9);
  block* snow = room.runtime.instance_create<block>(100, 100);
  snow->depth = -(room_height + 1);
  block* hud = room.runtime.instance_create<block>(200, 100);
  hud->depth = light_ctrl::layer_depth - 1;
  room.frame();
  EXPECT_EQ(room.lights->depth, -(room_height + 4));
  // White snow starts at 255 and the darkness covers 0.81 of it, leaving about 48.
  EXPECT_NEAR(room.blue(120, 120), 255 * 0.19, 3) << "snowfall under the darkness";
  EXPECT_EQ(room.blue(220, 120), 255) << "text overlay over it";
}

TEST_F(EffectsLightTest, AFlickeringLightTakesItsFlickerScaleOnOneFrameInSeven) {
  // Flick 2: on flicker frames the 64 px square grows to 128 px.
  room.add_lamp(300, 400, shape, 2, 2, 2);
  room.add_lamp(300, 900, shape, 2, 2, 1);
  fakelight_set_darkness(0.9);
  const int frames = 350;
  int flickers = 0;
  for (int i = 0; i < frames; ++i) {
    room.frame();
    // The square reaches 32 px from the lamp at its own size and 64 px when grown, so 50 px out is
    // lit only on a flicker frame, 20 px on every frame and 70 px on none. A limit of 0.5 parts
    // lit (0.225) from unlit (0.81).
    const bool grown = room.cover(300 + 50, 400) < 0.5;
    // The shape is either its size or twice it, never in between.
    EXPECT_LT(room.cover(300 + 20, 400), 0.5);
    EXPECT_GT(room.cover(300 + 70, 400), 0.5);
    EXPECT_GT(room.cover(300 + 50, 900), 0.5) << "a steady light never grows";
    flickers += grown;
  }
  // 50 expected; 3 standard deviations either side.
  EXPECT_GT(flickers, 30);
  // One in seven of 350 frames is 50, with a standard deviation of √(350 × 1/7 × 6/7) ≈ 6.5, hence
  // roughly 30 to 70.
  EXPECT_LT(flickers, 70);
}

TEST_F(EffectsLightTest, TheShapeIsDrawnTurnedAtTheCarriersAngle) {
  // A bar 64 × 8 px about its middle; turned to 90 it stands upright.
  const std::vector<std::uint32_t> white(64 * 8, 0xFFFFFFFFu);
  const platform::Sprite* bar = gfx->sprite_from_pixels("test light bar", 64, 8, 1, white.data(), 32, 4);
  lamp* carrier = room.add_lamp(300, 400, bar, 1, 1);
  carrier->angle = 90;
  fakelight_set_darkness(0.9);
  room.frame();
  // Upright, the bar reaches 32 px up but only 4 px sideways. Unturned, these two results would be
  // swapped.
  EXPECT_NEAR(room.cover(300, 370), 0.225, 0.02);
  EXPECT_NEAR(room.cover(330, 400), 0.81, 0.02);
}

// A run's headlamp readied ahead: the night's first frames copy what was
// made, and paint what they paint unprepared, frame for frame, through the
// layer drawn afresh each frame (the lamp moves) and the tint laid on top.
TEST(EffectsLightAhead, AShapeReadiedAheadIsCopiedByTheFirstFramesAndLooksTheSame) {
  std::vector<std::uint32_t> cone(48 * 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 48; ++x) {
      // Opacity is full at the left end of the middle row and falls by 5 a column and 9 a row away
      // from it: 20 at (47, 12), 147 at (0, 0). At (30, 0) the sum is -3, which the max turns into
      // 0 before the cast to unsigned could wrap it.
      const auto a = static_cast<std::uint32_t>(std::max(0, 255 - 5 * x - 9 * std::abs(y - 12)));
      cone[static_cast<std::size_t>(y) * 48 + static_cast<std::size_t>(x)] = a << 24 | 0xFFFFFFu;
    }
  // What one run leaves behind: the picture of each frame, and how many turned pixels were drawn
  // during those frames.
  struct night {
    std::vector<std::vector<std::uint32_t>> frames;
    std::uint64_t worked_out = 0;
  };
  // Each run has its own picture and starts from the same seed, so nothing made in one can serve
  // the other. Without a picture it returns no frames, which the size checks below report.
  const auto play = [&](bool readied) {
    platform::rng().seed(7);
    night out;
    auto gfx = platform::Gfx::create_headless();
    if (!gfx) return out;
    const platform::Sprite* shape = gfx->sprite_from_pixels("test cone", 48, 24, 1, cone.data(), 2, 12);
    night_room room{*gfx};
    if (readied) {
      // Scales, angle, colour and darkness are the same as those the lamp is drawn with below.
      fakelight_prepare_ahead(shape, 4, 3, 90, yellow, 0.9);
      EXPECT_FALSE(gfx->prepared_ahead());
      // The readying is spread over the ends of frames, so it is driven here without drawing any,
      // with a bound of 50 so that it cannot hang the test.
      for (int i = 0; i < 50 && !gfx->prepared_ahead(); ++i) gfx->frame_done();
      EXPECT_TRUE(gfx->prepared_ahead());
    }
    // Taken after the readying, so that only turning done in the four frames counts.
    const std::uint64_t before = gfx->turned_pixels_drawn();
    lamp* carrier = room.add_lamp(300, 600, shape, 4, 3);
    carrier->xscale = 4;
    carrier->yscale = 3;
    carrier->angle = 90;
    fakelight_set_darkness(0.9);
    for (int f = 0; f < 4; ++f) {
      room.frame();
      gfx->frame_done();
      out.frames.push_back(room.pixels());
      carrier->x += 1;
    }
    out.worked_out = gfx->turned_pixels_drawn() - before;
    return out;
  };
  const night readied = play(true), straight = play(false);
  // Checked before the loop below, which indexes both lists up to 4.
  ASSERT_EQ(readied.frames.size(), 4u);
  ASSERT_EQ(straight.frames.size(), 4u);
  for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(readied.frames[f], straight.frames[f]) << "frame " << f + 1;
  // Shows that the counter does move when nothing was readied; otherwise the 0 below would say
  // nothing.
  EXPECT_GT(straight.worked_out, 0u);
  EXPECT_EQ(readied.worked_out, 0u) << "the first frames turned no picture of their own";
}

}  // namespace
