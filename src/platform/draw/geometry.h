#pragma once
// Small value types shared by the runtime and the game: colours, points and
// axis-aligned boxes, with the box tests every collision uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  // From #RRGGBB written as 0xRRGGBB.
  static constexpr Color hex(std::uint32_t rgb) {
    return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb)};
  }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color c_white = Color::hex(0xFFFFFF);
inline constexpr Color c_black = Color::hex(0x000000);

struct Point {
  double x = 0, y = 0;
};

// A box from (left, top) to (right, bottom), edges included, as collision
// outlines and control rectangles are.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline bool boxes_overlap(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The box spanned by two corners given in any order.
inline Box box_from_corners(double x1, double y1, double x2, double y2) {
  return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

constexpr double degrees_to_radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

// x and y components of a length in a direction (degrees counter-clockwise,
// 0 to the right, 90 up the screen; y grows downward).
inline double lengthdir_x(double length, double direction) {
  return length * std::cos(degrees_to_radians(direction));
}
inline double lengthdir_y(double length, double direction) {
  return -length * std::sin(degrees_to_radians(direction));
}
// Direction from one point to another, 0 to 360.
inline double point_direction(double x1, double y1, double x2, double y2) {
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / 3.14159265358979323846;
  return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
// `point_distance(...) < reach` and `>= reach`, with the very same answers
// (NaN included): the distance is never less than the larger of the two
// offsets, so points that far apart along either axis are answered without
// the square root, as most are when every snow clump and pickup of the
// trail asks how near the sled is, every frame.
inline bool point_distance_under(double x1, double y1, double x2, double y2, double reach) {
  if (std::abs(x2 - x1) >= reach || std::abs(y2 - y1) >= reach) return false;
  return point_distance(x1, y1, x2, y2) < reach;
}
inline bool point_distance_at_least(double x1, double y1, double x2, double y2, double reach) {
  if (std::abs(x2 - x1) >= reach || std::abs(y2 - y1) >= reach) return true;
  return point_distance(x1, y1, x2, y2) >= reach;
}

}  // namespace platform
