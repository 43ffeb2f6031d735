// Collision boxes, the letterbox mapping and small geometry helpers.
#include <gtest/gtest.h>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"
#include "platform/window/letterbox.h"

namespace {

using namespace platform;

// Every pair is asked in both orders, since the answer must not depend on which box comes first.
// {10, 10, 20, 20} shares just a corner point with `a` and still counts, while a gap of 1 on
// either axis is enough to separate them.
TEST(PlatformGeometry, BoxesOverlapIncludingTouchingEdges) {
  const Box a{0, 0, 10, 10};
  const struct {
    Box other;
    bool overlaps;
  } cases[] = {
      {{5, 5, 15, 15}, true},  {{10, 10, 20, 20}, true}, {{11, 0, 20, 10}, false},
      {{0, 11, 10, 20}, false}, {{2, 2, 3, 3}, true},    {{-5, -5, -1, -1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boxes_overlap(a, c.other), c.overlaps) << c.other.left << "," << c.other.top;
    EXPECT_EQ(boxes_overlap(c.other, a), c.overlaps);
  }
}

// The origin sits at the middle of the 20 by 10 box, so at (100, 100) it spans 100 - 10 to 100 +
// 10 across and 95 to 105 down.
TEST(PlatformGeometry, SpriteBoxFollowsOriginScaleAndRotation) {
  Sprite sprite;
  sprite.width = 20;
  sprite.height = 10;
  sprite.xorigin = 10;
  sprite.yorigin = 5;
  sprite.bbox = Box{0, 0, 20, 10};
  Box plain = sprite_box_at(sprite, 100, 100, 1, 1, 0);
  EXPECT_DOUBLE_EQ(plain.left, 90);
  EXPECT_DOUBLE_EQ(plain.right, 110);
  EXPECT_DOUBLE_EQ(plain.top, 95);
  EXPECT_DOUBLE_EQ(plain.bottom, 105);
  // A negative scale mirrors the box, yet its edges must come back in order: the height is 10 * 3
  // = 30, not -30.
  Box scaled = sprite_box_at(sprite, 100, 100, 2, -3, 0);
  EXPECT_DOUBLE_EQ(scaled.width(), 40);
  EXPECT_DOUBLE_EQ(scaled.height(), 30);
  // A quarter turn swaps the sides; the tolerance is there because the cosine of 90 degrees does
  // not come out as exactly zero in floating point.
  Box turned = sprite_box_at(sprite, 100, 100, 1, 1, 90);
  EXPECT_NEAR(turned.width(), 10, 1e-9);
  EXPECT_NEAR(turned.height(), 20, 1e-9);
}

TEST(PlatformGeometry, InstancesCollideThroughTheirMask) {
  Sprite square;
  square.width = square.height = 8;
  square.bbox = Box{0, 0, 7, 7};
  Instance a, b;
  a.sprite_index = b.sprite_index = &square;
  a.x = 0;
  b.x = 7;
  // `a` spans 0 to 7 and `b` 7 to 14, so they share the edge at 7; one pixel further, `b` starts
  // at 8 and is clear of it.
  EXPECT_TRUE(instances_collide(a, b));
  b.x = 8;
  EXPECT_FALSE(instances_collide(a, b));
  b.image_xscale = -1;  // mirrored about its origin it spans 1 to 8 and reaches back into a
  EXPECT_TRUE(instances_collide(a, b));
}

TEST(PlatformGeometry, LetterboxMapsWindowPositionsIntoTheView) {
  struct Case {
    double window_w, window_h;
    double wx, wy;
    double vx, vy;
  };
  // On the 1920 by 1080 window the scale is 1080 / 1366, about 0.79, so the view is about 607 wide
  // and starts near x 656, which must map to view x 0. In the 400 by 1366 window the width limits
  // the scale instead.
  const Case cases[] = {
      // A 1080-pixel-high landscape monitor: bars left and right.
      {1920, 1080, 960, 540, 384, 683},
      {1920, 1080, 960 - 768.0 * 1080 / 1366 / 2, 0, 0, 0},
      // A window of exactly half the view.
      {384, 683, 192, 341.5, 384, 683},
      {384, 683, 0, 683, 0, 1366},
      // A tall narrow window: bars above and below.
      {400, 1366, 200, 683, 384, 683},
  };
  for (const auto& c : cases) {
    const Letterbox box = fit_letterbox(c.window_w, c.window_h, 768, 1366);
    // The fitted box may not exceed the window; the slack absorbs rounding where one side fills it
    // exactly.
    EXPECT_LE(box.width, c.window_w + 1e-9);
    EXPECT_LE(box.height, c.window_h + 1e-9);
    const Point p = letterbox_to_view(box, c.wx, c.wy);
    EXPECT_NEAR(p.x, c.vx, 0.05) << c.window_w << "x" << c.window_h;
    EXPECT_NEAR(p.y, c.vy, 0.05) << c.window_w << "x" << c.window_h;
  }
  // A point on the bar lies outside the view.
  const Point bar = letterbox_to_view(fit_letterbox(1920, 1080, 768, 1366), 10, 500);
  // The result is not clamped to the view: window x 10 lies about 646 left of the picture, which
  // gives roughly -818 in view units.
  EXPECT_LT(bar.x, 0);
}

// With y growing downwards, 90 degrees points up the screen and so has a negative y. Straight down
// must be reported as 270, not -90.
TEST(PlatformGeometry, DirectionsAreCounterClockwiseWithYDown) {
  EXPECT_NEAR(lengthdir_y(10, 90), -10, 1e-9);
  EXPECT_NEAR(point_direction(0, 0, 0, -5), 90, 1e-9);
  EXPECT_NEAR(point_direction(0, 0, -5, 0), 180, 1e-9);
  EXPECT_NEAR(point_direction(0, 0, 0, 5), 270, 1e-9);
}

}  // namespace
