#pragma once
// A small painter for the game's procedural pictures: an RGBA canvas with
// anti-aliased shapes. Every shape is a signed distance (px, negative inside)
// turned into pixel coverage, so edges come out smooth at any size without
// supersampling. Colours are straight (not premultiplied) 0..1 values; the
// canvas keeps premultiplied floats and hands out 0xAARRGGBB at the end.
//
// Multi-frame pictures are painted into one wide canvas: `set_frame` moves
// the drawing origin to a frame's top-left corner, and the post passes
// (outline, shadow) work frame by frame so nothing bleeds across frames.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/scratch.h"
#include "platform/draw/geometry.h"

namespace assets {

struct paint {
  float r = 1, g = 1, b = 1, a = 1;
};

// #RRGGBB written as 0xRRGGBB.
paint rgb(std::uint32_t hex, float alpha = 1);
paint with_alpha(paint colour, float alpha);
// Linear blend from a (t 0) to b (t 1).
paint mix(paint a, paint b, float t);
// Darker below 1, lighter above 1 (towards white), alpha kept.
paint shade(paint colour, float factor);

// How a shape is coloured: one colour, or a linear or radial gradient given
// in the canvas's current frame coordinates.
struct brush {
  enum class kind { solid, linear, radial };
  kind type = kind::solid;
  paint from, to;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // linear: from (x0,y0) to (x1,y1); radial: centre (x0,y0), radius x1
  brush() = default;
  brush(paint colour) : from(colour), to(colour) {}  // NOLINT: a colour is a solid brush
  static brush linear(double x0, double y0, paint from, double x1, double y1, paint to);
  static brush radial(double cx, double cy, double radius, paint centre, paint rim);
  paint at(double x, double y) const;
};

enum class blend_mode {
  over,   // ordinary painting
  atop,   // only where the canvas is already covered, keeping its opacity (markings on a coat)
  erase,  // takes opacity away (holes, cut-outs)
  under,  // behind what is there (shadows, outlines)
};

class canvas {
 public:
  canvas(int width, int height, int frames = 1);

  int width() const { return frame_width_; }  // of one frame
  int height() const { return height_; }
  int frames() const { return frames_; }

  // Later shapes are placed relative to this frame's top-left corner.
  void set_frame(int frame) { frame_ = frame; }
  int frame() const { return frame_; }
  void set_mode(blend_mode mode) { mode_ = mode; }
  // Every later shape is scaled by this opacity (1 = as given).
  void set_opacity(float opacity) { opacity_ = opacity; }

  // Shapes. Angles in degrees, counter-clockwise on the screen.
  void circle(double cx, double cy, double radius, const brush& fill);
  void ellipse(double cx, double cy, double rx, double ry, double angle, const brush& fill);
  // An axis-aligned box from (x0, y0) to (x1, y1) with rounded corners.
  void rect(double x0, double y0, double x1, double y1, double radius, const brush& fill);
  // A box of half sizes (hw, hh) around (cx, cy), turned by the angle.
  void box(double cx, double cy, double hw, double hh, double angle, double radius, const brush& fill);
  // A stroke with round ends.
  void line(double x0, double y0, double x1, double y1, double width, const brush& fill);
  void polyline(const std::vector<platform::Point>& points, double width, const brush& fill);
  void polygon(const std::vector<platform::Point>& points, const brush& fill);
  void ring(double cx, double cy, double radius, double width, const brush& fill);
  // Part of a ring from angle a0 to a1 (degrees, counter-clockwise), round ends.
  void arc(double cx, double cy, double radius, double width, double a0, double a1, const brush& fill);
  // The general form: coverage from a signed distance over a box of the frame.
  template <class Distance>
  void fill(double left, double top, double right, double bottom, Distance distance, const brush& fill);

  // Every covered pixel's colour multiplied by 1 ± amount of hashed noise.
  void grain(float amount, std::uint32_t seed);
  // A dark rim around everything painted, `width` px wide, drawn under it.
  void outline(paint colour, double width);
  // A soft copy of the silhouette under everything, moved by (dx, dy).
  void shadow(double dx, double dy, paint colour);

  // 0xAARRGGBB, straight alpha, frames side by side.
  scratch_vector<std::uint32_t> argb() const;
  // Opacity at a pixel of the current frame (0 outside).
  float alpha_at(int x, int y) const;

 private:
  void put(int x, int y, const paint& colour, float coverage);
  int frame_width_, height_, frames_;
  int frame_ = 0;
  blend_mode mode_ = blend_mode::over;
  float opacity_ = 1;
  scratch_vector<float> pixels_;  // premultiplied r, g, b, a
};

template <class Distance>
void canvas::fill(double left, double top, double right, double bottom, Distance distance, const brush& fill) {
  const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
  const int x1 = std::min(frame_width_ - 1, static_cast<int>(std::ceil(right + 1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom + 1)));
  const bool solid = fill.type == brush::kind::solid;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = distance(px, py);
      if (d >= 0.5) continue;
      const float coverage = d <= -0.5 ? 1.0f : static_cast<float>(0.5 - d);
      put(x, y, solid ? fill.from : fill.at(px, py), coverage);
    }
}

// Deterministic noise: a value in 0..1 for a pixel and a seed.
float hash01(int x, int y, std::uint32_t seed);

// A tiny seeded generator for art choices, so a picture never depends on
// (or disturbs) the game's own random numbers.
class art_random {
 public:
  explicit art_random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint64_t next();
  double real(double low, double high);            // uniform in [low, high)
  int whole(int low, int high);                    // uniform in [low, high]
  bool chance(double p) { return real(0, 1) < p; }

 private:
  std::uint64_t state_;
};

}  // namespace assets
