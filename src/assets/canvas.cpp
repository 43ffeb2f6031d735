/*
 * Rasterises vector shapes into a strip of animation frames held side by side as premultiplied
 * float RGBA, and converts the strip to packed ARGB words at the end. Each shape method works out
 * a bounding box and a distance function that is negative inside the shape, and hands both to
 * `fill` with a brush. `put` blends one pixel into the current frame under the current blend mode
 * and opacity, while `grain`, `outline`, `shadow` and `argb` run over the whole strip. `outline`
 * and `shadow` build on the alpha already painted, so they come after the shapes, and whichever
 * runs second also sees what the first one added.
 */
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// std::hypot guards against overflow we never meet here, at many times the cost.
inline double length(double x, double y) { return std::sqrt(x * x + y * y); }

// The point is projected on the segment and t is held to 0..1, so beyond an end the distance is to
// that end; a zero-length segment counts as its point a. For a = (0, 0), b = (10, 0) and the point
// (13, 4), t goes from 1.3 to 1 and the result is 9 + 16 = 25. It stays squared so that a search
// over many segments needs one root at the end.
double segment_distance2(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return ex * ex + ey * ey;
}

double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
  return std::sqrt(segment_distance2(px, py, ax, ay, bx, by));
}

// Screen angles run counter-clockwise with y downward, so a turn by `angle`
// maps (u, v) in the shape's own frame to (u c + v s, -u s + v c).
struct turn {
  double c, s;
  explicit turn(double angle) : c(std::cos(angle * pi / 180.0)), s(std::sin(angle * pi / 180.0)) {}
  // Takes the offset from the centre and undoes the turn. At 90 degrees c is 0 and s is 1, so a
  // pixel 5 above the centre (dx 0, dy -5) becomes u = 5, v = 0, on the shape's own x axis.
  void to_local(double px, double py, double cx, double cy, double& u, double& v) const {
    const double dx = px - cx, dy = py - cy;
    u = dx * c - dy * s;
    v = dx * s + dy * c;
  }
};

}  // namespace

// The channels stay straight, not multiplied by alpha; `put` does that when it blends. Bits above
// the low 24 of `hex` are ignored.
paint rgb(std::uint32_t hex, float alpha) {
  return paint{((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

paint with_alpha(paint colour, float alpha) {
  colour.a = alpha;
  return colour;
}

paint mix(paint a, paint b, float t) {
  return paint{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 the factor scales towards black; above 1 the excess moves each channel towards white,
// which is reached at 2. A channel of 0.4 with factor 1.15 becomes 0.4 + 0.6 * 0.15 = 0.49.
paint shade(paint colour, float factor) {
  if (factor <= 1) return paint{colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
  const float t = std::min(1.0f, factor - 1);
  return paint{colour.r + (1 - colour.r) * t, colour.g + (1 - colour.g) * t, colour.b + (1 - colour.b) * t, colour.a};
}

brush brush::linear(double x0, double y0, paint from, double x1, double y1, paint to) {
  brush b;
  b.type = kind::linear;
  b.from = from;
  b.to = to;
  b.x0 = x0, b.y0 = y0, b.x1 = x1, b.y1 = y1;
  return b;
}

brush brush::radial(double cx, double cy, double radius, paint centre, paint rim) {
  brush b;
  b.type = kind::radial;
  b.from = centre;
  b.to = rim;
  // A radial brush keeps its radius in `x1`, which `at` reads back as the divisor.
  b.x0 = cx, b.y0 = cy, b.x1 = radius;
  return b;
}

// Positions before the start or past the end keep the end colours because t is clamped. A gradient
// of no length, or a radius of zero or less, gives t = 0 and so the `from` colour everywhere, with
// no division by zero.
paint brush::at(double x, double y) const {
  double t = 0;
  if (type == kind::linear) {
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    t = length2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0;
  } else if (type == kind::radial) {
    t = x1 > 0 ? length(x - x0, y - y0) / x1 : 0;
  }
  return mix(from, to, static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// Sizes below 1 are raised to 1, so the buffer is never empty. `pixels_` is sized from the raised
// members, not the arguments, so it has to be declared after them.
canvas::canvas(int width, int height, int frames)
    : frame_width_(std::max(1, width)),
      height_(std::max(1, height)),
      frames_(std::max(1, frames)),
      pixels_(static_cast<std::size_t>(frame_width_) * frames_ * height_ * 4, 0.0f) {}

// There is no bounds check here: x must lie within the frame and y within the height, or the write
// lands in another frame or outside the buffer.
void canvas::put(int x, int y, const paint& colour, float coverage) {
  const float a = clamp01(colour.a * coverage * opacity_);
  if (a <= 0) return;
  // A row runs through all frames before the next row starts. With 12 frames of width 24, pixel
  // (3, 1) of frame 2 is number 1 * 288 + 2 * 24 + 3 = 339, so its floats start at 1356.
  float* p = &pixels_[(static_cast<std::size_t>(y) * frame_width_ * frames_ + frame_ * frame_width_ + x) * 4];
  switch (mode_) {
    case blend_mode::over:
      p[0] = colour.r * a + p[0] * (1 - a);
      p[1] = colour.g * a + p[1] * (1 - a);
      p[2] = colour.b * a + p[2] * (1 - a);
      p[3] = a + p[3] * (1 - a);
      break;
    // Alpha is left alone and the new colour is scaled by it, so paint only shows where something
    // is already painted and the silhouette cannot grow.
    case blend_mode::atop: {
      const float da = p[3];
      p[0] = colour.r * a * da + p[0] * (1 - a);
      p[1] = colour.g * a * da + p[1] * (1 - a);
      p[2] = colour.b * a * da + p[2] * (1 - a);
      break;
    }
    // All four channels shrink together, which keeps the colour premultiplied; only the paint's
    // alpha matters, not its colour.
    case blend_mode::erase:
      for (int i = 0; i < 4; ++i) p[i] *= 1 - a;
      break;
    // Only the share of the pixel still transparent takes paint, so opaque pixels do not change.
    case blend_mode::under: {
      const float keep = 1 - p[3];
      p[0] += colour.r * a * keep;
      p[1] += colour.g * a * keep;
      p[2] += colour.b * a * keep;
      p[3] += a * keep;
      break;
    }
  }
}

float canvas::alpha_at(int x, int y) const {
  if (x < 0 || y < 0 || x >= frame_width_ || y >= height_) return 0;
  return pixels_[(static_cast<std::size_t>(y) * frame_width_ * frames_ + frame_ * frame_width_ + x) * 4 + 3];
}

void canvas::circle(double cx, double cy, double radius, const brush& fill_brush) {
  fill(cx - radius, cy - radius, cx + radius, cy + radius,
       [&](double x, double y) { return length(x - cx, y - cy) - radius; }, fill_brush);
}

void canvas::ellipse(double cx, double cy, double rx, double ry, double angle, const brush& fill_brush) {
  // Both radii are divided by below, so a flat or negative one draws nothing.
  if (rx <= 0 || ry <= 0) return;
  const turn t(angle);
  // The turned ellipse's own box: a long flat one stays cheap.
  const double reach_x = std::sqrt(rx * rx * t.c * t.c + ry * ry * t.s * t.s);
  const double reach_y = std::sqrt(rx * rx * t.s * t.s + ry * ry * t.c * t.c);
  fill(cx - reach_x, cy - reach_y, cx + reach_x, cy + reach_y,
       [&](double x, double y) {
         double u, v;
         t.to_local(x, y, cx, cy, u, v);
         // k is 1 on the edge, and k * (k - 1) / gradient turns it into an approximate distance in
         // pixels, exact on the axes: with rx = 10 and u = 9, 0.9 * -0.1 / 0.09 = -1. At the
         // centre the gradient is zero, hence the early return.
         const double k = length(u / rx, v / ry);
         if (k < 1e-6) return -std::min(rx, ry);
         const double gradient = length(u / (rx * rx), v / (ry * ry));
         return k * (k - 1) / gradient;
       },
       fill_brush);
}

void canvas::rect(double x0, double y0, double x1, double y1, double radius, const brush& fill_brush) {
  // The absolute values let the two corners come in either order.
  box((x0 + x1) / 2, (y0 + y1) / 2, std::abs(x1 - x0) / 2, std::abs(y1 - y0) / 2, 0, radius, fill_brush);
}

void canvas::box(double cx, double cy, double hw, double hh, double angle, double radius, const brush& fill_brush) {
  // Half the diagonal encloses the box at whatever angle it is turned.
  const double reach = length(hw, hh);
  // A radius larger than the shorter half side would make the inner box negative, so it is cut to
  // fit; a square with a large radius ends up as a circle.
  radius = std::min({radius, hw, hh});
  const turn t(angle);
  if (angle == 0) {
    fill(cx - hw, cy - hh, cx + hw, cy + hh,
         [&](double x, double y) {
           // The box is shrunk by the radius, the distance to that inner box is taken, and the
           // radius is subtracted again, which rounds the corners. With hw = 10, hh = 6 and radius
           // 2, a pixel 13 to the right of the centre has qx = 5 and qy = -4, giving 5 - 2 = 3
           // outside; the centre itself gives -4 - 2 = -6.
           const double qx = std::abs(x - cx) - (hw - radius), qy = std::abs(y - cy) - (hh - radius);
           const double outside = length(std::max(qx, 0.0), std::max(qy, 0.0));
           return outside + std::min(std::max(qx, qy), 0.0) - radius;
         },
         fill_brush);
    return;
  }
  fill(cx - reach, cy - reach, cx + reach, cy + reach,
       [&](double x, double y) {
         double u, v;
         t.to_local(x, y, cx, cy, u, v);
         const double qx = std::abs(u) - (hw - radius), qy = std::abs(v) - (hh - radius);
         const double outside = length(std::max(qx, 0.0), std::max(qy, 0.0));
         return outside + std::min(std::max(qx, qy), 0.0) - radius;
       },
       fill_brush);
}

void canvas::line(double x0, double y0, double x1, double y1, double width, const brush& fill_brush) {
  const double h = width / 2;
  // Distance to the segment gives round caps reaching half the width past each end; with both ends
  // equal the line is a disc.
  fill(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
       [&](double x, double y) { return segment_distance(x, y, x0, y0, x1, y1) - h; }, fill_brush);
}

void canvas::polyline(const std::vector<platform::Point>& points, double width, const brush& fill_brush) {
  if (points.size() < 2) return;
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const auto& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const double h = width / 2;
  // Segments sorted into columns of the bounding box by their reach, so a
  // long line (a hem of the northern lights, a river) costs each pixel only
  // the few segments near it.
  constexpr double column = 16;
  // One pixel beyond the half width, so a segment left out of a pixel's column is too far away to
  // touch that pixel's soft edge.
  const double reach = h + 1;
  const int columns = std::max(1, static_cast<int>((right - left + 2 * reach) / column) + 1);
  std::vector<std::vector<std::uint32_t>> near(static_cast<std::size_t>(columns));
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // A segment is listed in each column its padded span touches. With left = 0 and width 4, reach
    // is 3; a segment from x = 10 to 20 spans 7 to 23, or 10 to 26 from the origin at -3, and so
    // goes into columns 0 and 1.
    const double x0 = std::min(points[i].x, points[i + 1].x) - reach, x1 = std::max(points[i].x, points[i + 1].x) + reach;
    const int c0 = std::clamp(static_cast<int>((x0 - (left - reach)) / column), 0, columns - 1);
    const int c1 = std::clamp(static_cast<int>((x1 - (left - reach)) / column), 0, columns - 1);
    for (int c = c0; c <= c1; ++c) near[static_cast<std::size_t>(c)].push_back(static_cast<std::uint32_t>(i));
  }
  fill(left - h, top - h, right + h, bottom + h,
       [&](double x, double y) {
         // The origin and column width must match those used to sort the segments, or pixels would
         // look in the wrong list.
         const int c = std::clamp(static_cast<int>((x - (left - reach)) / column), 0, columns - 1);
         double best = 1e18;
         for (std::uint32_t i : near[static_cast<std::size_t>(c)])
           best = std::min(best, segment_distance2(x, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
         // An empty column leaves `best` at its start value; returning `reach` then reports the
         // pixel as clearly outside.
         return best < 1e17 ? std::sqrt(best) - h : reach;
       },
       fill_brush);
}

void canvas::polygon(const std::vector<platform::Point>& points, const brush& fill_brush) {
  if (points.size() < 3) return;
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const auto& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const std::size_t n = points.size();
  fill(left, top, right, bottom,
       [&](double x, double y) {
         // Only edges within reach of the pixel matter for its coverage;
         // the others are skipped by their boxes.
         double best = 4.0;
         bool inside = false;
         // j trails i and starts at the last point, so the outline closes itself and the first
         // point need not be repeated.
         for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
           const auto& a = points[i];
           const auto& b = points[j];
           // Each crossing to the right of the pixel flips `inside`, so areas covered twice by a
           // self-crossing outline come out empty. Comparing with > on both ends counts a shared
           // corner once and rules out level edges, which would divide by zero. This has to run
           // before the skip below, since a distant edge still counts for the parity.
           if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
           if (x < std::min(a.x, b.x) - 2 || x > std::max(a.x, b.x) + 2 || y < std::min(a.y, b.y) - 2 ||
               y > std::max(a.y, b.y) + 2)
             continue;
           best = std::min(best, segment_distance2(x, y, a.x, a.y, b.x, b.y));
         }
         // `best` starts at 4, so the distance never exceeds 2 either way, which is why edges more
         // than 2 away can be skipped.
         const double d = std::sqrt(best);
         return inside ? -d : d;
       },
       fill_brush);
}

void canvas::ring(double cx, double cy, double radius, double width, const brush& fill_brush) {
  const double reach = radius + width / 2;
  // `radius` is the middle of the band, which extends half the width to each side of it.
  fill(cx - reach, cy - reach, cx + reach, cy + reach,
       [&](double x, double y) { return std::abs(length(x - cx, y - cy) - radius) - width / 2; }, fill_brush);
}

void canvas::arc(double cx, double cy, double radius, double width, double a0, double a1, const brush& fill_brush) {
  if (a1 < a0) std::swap(a0, a1);
  const double r0 = a0 * pi / 180, r1 = a1 * pi / 180;
  const double e0x = cx + radius * std::cos(r0), e0y = cy - radius * std::sin(r0);
  const double e1x = cx + radius * std::cos(r1), e1y = cy - radius * std::sin(r1);
  // The box of the arc itself, not of the whole circle: long thin arcs of
  // big circles stay cheap.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (int i = 0; i <= 32; ++i) {
    const double a = r0 + (r1 - r0) * i / 32;
    const double x = cx + radius * std::cos(a), y = cy - radius * std::sin(a);
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // Besides half the width, the pad covers how far the arc bulges past the chord between two of
  // the 33 samples. For a half circle of radius 100 that is 100 * (1 - cos(pi / 64)), about 0.12
  // pixels.
  const double pad = width / 2 + radius * (1 - std::cos((r1 - r0) / 64)) + 1;
  fill(left - pad, top - pad, right + pad, bottom + pad,
       [&](double x, double y) {
         // Away from the ring's band nothing is covered, and the angle
         // (the costly part) is not needed.
         const double band = std::abs(length(x - cx, y - cy) - radius) - width / 2;
         if (band > 0.5) return band;
         // atan2 gives -180 to 180 degrees, so the angle is raised by full turns until it reaches
         // the start. For an arc from 170 to 190, a pixel at -175 becomes 185 and falls inside.
         double a = std::atan2(-(y - cy), x - cx);
         while (a < r0) a += 2 * pi;
         if (a <= r1) return band;
         // Past the ends the distance to the nearer end point gives round caps.
         return std::min(length(x - e0x, y - e0y), length(x - e1x, y - e1y)) - width / 2;
       },
       fill_brush);
}

void canvas::grain(float amount, std::uint32_t seed) {
  const int total_width = frame_width_ * frames_;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < total_width; ++x) {
      float* p = &pixels_[(static_cast<std::size_t>(y) * total_width + x) * 4];
      if (p[3] <= 0) continue;
      // An amount of 0.01 scales the colour by 0.99 to 1.01. The hash takes x along the whole
      // strip, so frames do not share one pattern, and the same seed repeats the same grain.
      const float k = 1 + amount * (hash01(x, y, seed) * 2 - 1);
      // A premultiplied channel may not exceed its alpha, so brightening stops there.
      for (int i = 0; i < 3; ++i) p[i] = std::min(p[3], p[i] * k);
    }
}

void canvas::outline(paint colour, double width) {
  const int reach = static_cast<int>(std::ceil(width + 0.5));
  const int total_width = frame_width_ * frames_;
  // The rim is gathered in its own buffer first; adding it to the pixels during the scan would let
  // it grow from its own output.
  scratch_vector<float> rim(static_cast<std::size_t>(total_width) * height_, 0.0f);
  const int span = 2 * reach + 1;
  // Weights fall from 1 to 0 over one pixel around the rim's width. For width 0.8 a direct
  // neighbour weighs 0.8 + 0.5 - 1 = 0.3 and a diagonal one 0.
  std::vector<float> kernel(static_cast<std::size_t>(span) * span);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      kernel[(dy + reach) * span + dx + reach] = clamp01(static_cast<float>(width + 0.5 - length(dx, dy)));
  for (int f = 0; f < frames_; ++f)
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < frame_width_; ++x) {
        float best = 0;
        for (int dy = -reach; dy <= reach && best < 1; ++dy) {
          const int yy = y + dy;
          if (yy < 0 || yy >= height_) continue;
          for (int dx = -reach; dx <= reach; ++dx) {
            // Neighbours are sought within the same frame only, so one frame's shape puts no rim
            // on the next.
            const int xx = x + dx;
            if (xx < 0 || xx >= frame_width_) continue;
            const float a = pixels_[(static_cast<std::size_t>(yy) * total_width + f * frame_width_ + xx) * 4 + 3];
            if (a <= 0) continue;
            best = std::max(best, a * kernel[(dy + reach) * span + dx + reach]);
          }
        }
        rim[static_cast<std::size_t>(y) * total_width + f * frame_width_ + x] = best;
      }
  for (std::size_t i = 0; i < rim.size(); ++i) {
    float* p = &pixels_[i * 4];
    // The rim goes under the picture: only the transparent part of a pixel takes it, so soft edges
    // blend into it and opaque paint is untouched.
    const float a = rim[i] * colour.a * (1 - p[3]);
    p[0] += colour.r * a;
    p[1] += colour.g * a;
    p[2] += colour.b * a;
    p[3] += a;
  }
}

void canvas::shadow(double dx, double dy, paint colour) {
  const int total_width = frame_width_ * frames_;
  // The offset is rounded to whole pixels.
  const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
  scratch_vector<float> cast(static_cast<std::size_t>(total_width) * height_, 0.0f);
  for (int f = 0; f < frames_; ++f)
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < frame_width_; ++x) {
        // A 3 x 3 blur of the silhouette, taken from (x - dx, y - dy).
        float sum = 0;
        for (int by = -1; by <= 1; ++by)
          for (int bx = -1; bx <= 1; ++bx) {
            const int sx = x - ox + bx, sy = y - oy + by;
            if (sx < 0 || sy < 0 || sx >= frame_width_ || sy >= height_) continue;
            sum += pixels_[(static_cast<std::size_t>(sy) * total_width + f * frame_width_ + sx) * 4 + 3];
          }
        // Always divided by 9, with samples outside the frame counting as clear, so the shadow
        // also fades along the frame's borders.
        cast[static_cast<std::size_t>(y) * total_width + f * frame_width_ + x] = sum / 9;
      }
  for (std::size_t i = 0; i < cast.size(); ++i) {
    float* p = &pixels_[i * 4];
    const float a = cast[i] * colour.a * (1 - p[3]);
    p[0] += colour.r * a;
    p[1] += colour.g * a;
    p[2] += colour.b * a;
    p[3] += a;
  }
}

scratch_vector<std::uint32_t> canvas::argb() const {
  const int total_width = frame_width_ * frames_;
  const std::size_t count = static_cast<std::size_t>(total_width) * height_;
  scratch_vector<std::uint32_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float* p = &pixels_[i * 4];
    const float a = clamp01(p[3]);
    std::uint32_t word = 0;
    // Dividing by alpha undoes the premultiplication; fully clear pixels would divide by zero and
    // stay 0.
    if (a > 0) {
      auto channel = [&](float premultiplied) {
        return static_cast<std::uint32_t>(std::lround(clamp01(premultiplied / a) * 255.0f));
      };
      word = (static_cast<std::uint32_t>(std::lround(a * 255.0f)) << 24) | (channel(p[0]) << 16) |
             (channel(p[1]) << 8) | channel(p[2]);
    }
    out[i] = word;
  }
  // Clear pixels next to painted ones take their neighbours' colour (still
  // clear): a picture drawn scaled is filtered between neighbouring pixels,
  // and black in the clear ones would put a dark fringe round every edge,
  // a dark line along every slice of a stacked model.
  const auto bled = out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < total_width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * total_width + x;
      // Tests the rounded alpha, so paint too faint to reach 1 of 255 is treated as clear too.
      // Reading the copy keeps the colour from spreading further than one pixel.
      if (bled[i] >> 24) continue;
      std::uint32_t sum[3] = {0, 0, 0}, weight = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= total_width || yy >= height_) continue;
          const std::uint32_t n = bled[static_cast<std::size_t>(yy) * total_width + xx];
          const std::uint32_t w = n >> 24;
          if (!w) continue;
          // Weighting by alpha lets solid neighbours dominate: red 200 at alpha 255 and red 100 at
          // alpha 51 give 56100 / 306 = 183.
          sum[0] += ((n >> 16) & 0xFF) * w, sum[1] += ((n >> 8) & 0xFF) * w, sum[2] += (n & 0xFF) * w;
          weight += w;
        }
      if (weight) out[i] = ((sum[0] / weight) << 16) | ((sum[1] / weight) << 8) | (sum[2] / weight);
    }
  return out;
}

// The result depends only on the arguments. The unsigned casts make negative coordinates and
// overflow wrap in a defined way, and the low 24 bits, which a float holds exactly, give 0 to 1
// with both ends possible.
float hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// This is SplitMix64: the state advances by a fixed step and the mixing works on a copy, so equal
// seeds give equal sequences. Adding or moving a draw changes the numbers all later draws get.
std::uint64_t art_random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double art_random::real(double low, double high) {
  // The top 53 bits fill a double's precision, giving a fraction from 0 up to but not including 1.
  return low + (high - low) * static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

int art_random::whole(int low, int high) {
  // An empty or single-value range returns without drawing, so the sequence does not advance.
  if (high <= low) return low;
  // Both ends are included: for 2 to 5 the remainder by 4 is 0 to 3. The size of the range must
  // fit an int.
  return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
}

}  // namespace assets
