/*
 * Turns a sprite's rectangle into four placed corners and answers geometric questions about them.
 * Both factories go through turned_box() and differ only in whether they take the collision box or
 * the whole frame. The overlap test and the front edge work on the corners alone, with extent() as
 * a quick first check and as the range for clamping.
 */
#include "camp/walk/realcamp_outline.h"

#include <algorithm>
#include <cmath>

namespace {

realcamp_outline turned_box(const platform::Box& box, const platform::Sprite& mask, double x, double y, double scale,
                            double angle) {
  const double radians = platform::degrees_to_radians(angle);
  const double c = std::cos(radians), s = std::sin(radians);
  const double local[4][2] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  realcamp_outline made;
  for (int i = 0; i < 4; ++i) {
    // Measured from the sprite's origin, which is the point that stays put when the picture turns.
    // At scale 3 and 90 degrees, a corner 10 px right of the origin ends up 30 px above it.
    const double dx = (local[i][0] - mask.xorigin) * scale, dy = (local[i][1] - mask.yorigin) * scale;
    // Counter-clockwise on a screen whose y grows downward, as pictures turn.
    made.corners[static_cast<std::size_t>(i)] = {x + dx * c + dy * s, y - dx * s + dy * c};
  }
  return made;
}

}  // namespace

realcamp_outline realcamp_outline::of(const platform::Sprite& mask, double x, double y, double scale, double angle) {
  return turned_box(mask.bbox, mask, x, y, scale, angle);
}

realcamp_outline realcamp_outline::frame_of(const platform::Sprite& picture, double x, double y, double scale,
                                            double angle) {
  return turned_box(platform::Box{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)},
                    picture, x, y, scale, angle);
}

platform::Box realcamp_outline::extent() const {
  platform::Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const platform::Point& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.top = std::min(box.top, corner.y);
    box.bottom = std::max(box.bottom, corner.y);
  }
  return box;
}

bool realcamp_outline::overlaps(const platform::Box& box) const {
  // Separating axes: the box's two (the screen's) and the outline's two.
  if (!platform::boxes_overlap(extent(), box)) return false;
  const platform::Point box_corners[4] = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  // Two neighbouring edges are enough, because opposite sides of the turned rectangle are parallel
  // and would give the same axes again.
  for (std::size_t edge = 0; edge < 2; ++edge) {
    const platform::Point& from = corners[edge];
    const platform::Point& to = corners[edge + 1];
    // The axis is perpendicular to the edge and is not brought to unit length; both shapes are
    // projected on the same axis, so the scale cancels out.
    const double axis_x = -(to.y - from.y), axis_y = to.x - from.x;
    double mine_low = 1e300, mine_high = -1e300, theirs_low = 1e300, theirs_high = -1e300;
    for (const platform::Point& corner : corners) {
      const double along = corner.x * axis_x + corner.y * axis_y;
      mine_low = std::min(mine_low, along);
      mine_high = std::max(mine_high, along);
    }
    for (const platform::Point& corner : box_corners) {
      const double along = corner.x * axis_x + corner.y * axis_y;
      theirs_low = std::min(theirs_low, along);
      theirs_high = std::max(theirs_high, along);
    }
    // One gap on any axis proves the shapes apart. The comparison is strict, so shapes that merely
    // touch still overlap.
    if (mine_high < theirs_low || theirs_high < mine_low) return false;
  }
  return true;
}

double realcamp_outline::front_edge_at(double x) const {
  const platform::Box around = extent();
  // Keeps x within the outline, so at least one edge spans it and the loop finds a point.
  x = std::clamp(x, around.left, around.right);
  double lowest = around.top;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const platform::Point& a = corners[i];
    const platform::Point& b = corners[(i + 1) % corners.size()];
    // Only edges spanning x count. One running from (0, 10) to (20, 30) gives 15 at x 5, and the
    // largest such y wins. An upright edge is handled separately, as the interpolation would
    // divide by its zero width.
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    // An upright edge counts with its lower end.
    const double y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    lowest = std::max(lowest, y);
  }
  return lowest;
}
