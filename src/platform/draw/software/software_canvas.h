#pragma once
// Pixel work for the software image, done by our own loops. SDL's software
// renderer is quick for plain opaque copies and slow for everything a game
// frame is full of: scaled, turned, tinted and translucent pictures, mostly
// transparent ones (snowfall, lights) and whole-screen layers. Here every
// picture is kept with its opacity premultiplied and, per row, the runs of
// pixels that are not transparent, so a copy skips empty space and moves
// opaque runs in one go.
//
// Pixels are 0xAARRGGBB. A `SpanImage` holds premultiplied pixels; a
// `Canvas` (the image or a layer) holds what the renderer's own blend modes
// would leave there, which for the modes below is the same arithmetic.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/draw/geometry.h"

namespace platform {

enum class Blend;

// Premultiplies straight 0xAARRGGBB pixels.
std::uint32_t premultiply(std::uint32_t argb);
std::vector<std::uint32_t> premultiplied(const std::uint32_t* pixels, std::size_t count);

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

inline PixelRect intersect(PixelRect a, PixelRect b) {
  return PixelRect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                   a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// A drawing surface in memory; `pitch` in pixels.
struct Canvas {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  PixelRect bounds() const { return PixelRect{0, 0, width, height}; }
};

// One frame of a picture as a source for turned and scaled drawing: the
// premultiplied strip (frames side by side, `pitch` pixels a row), the
// frame's rectangle in it and its origin in frame pixels. A frame that is
// not `smooth` is sampled at its nearest pixel, so an enlarged one shows
// each of its pixels as a block of one colour.
struct FrameSource {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int left = 0, top = 0, width = 0, height = 0;
  double xorigin = 0, yorigin = 0;
  bool smooth = true;
};

class SpanImage {
 public:
  SpanImage() = default;
  // Takes premultiplied pixels (width × height, row after row). `left` and
  // `top` place the image relative to the point it is drawn at.
  SpanImage(std::vector<std::uint32_t> pixels, int width, int height, int left, int top);
  // Refers to premultiplied pixels kept elsewhere, `pitch` apart, which must
  // outlive it and stay unchanged.
  SpanImage(const std::uint32_t* pixels, int pitch, int width, int height, int left, int top);
  SpanImage(const SpanImage& other);
  SpanImage& operator=(const SpanImage& other);
  SpanImage(SpanImage&&) noexcept = default;
  SpanImage& operator=(SpanImage&&) noexcept = default;

  int width() const { return width_; }
  int height() const { return height_; }
  int left() const { return left_; }
  int top() const { return top_; }
  std::size_t bytes() const { return owned_.size() * 4 + runs_.size() * sizeof(Run) + row_start_.size() * 4; }
  // The image as a source for turned and scaled drawing, origin at its corner.
  FrameSource source() const;

  // Whether row `row` of the image is opaque in every column from `first`
  // up to `last`, so a plain draw overwrites them all.
  bool opaque_across(int row, int first, int last) const;
  // Row `row`'s premultiplied pixels.
  const std::uint32_t* row_pixels(int row) const { return pixels_ + static_cast<std::size_t>(row) * pitch_; }
  // Calls each(from, to) for every stretch [from, to) of row `row` that a
  // draw may change, within [first, last).
  template <class Each>
  void each_run(int row, int first, int last, Each each) const {
    if (row < 0 || row >= height_ || runs_.empty()) return;
    for (std::uint32_t r = row_start_[row]; r < row_start_[row + 1]; ++r) {
      // As the draw rounds a blended run up to whole groups of four.
      const int from = std::max<int>(runs_[r].x, first);
      const int to = std::min<int>(runs_[r].x + runs_[r].length + (runs_[r].opaque ? 0 : 3), last);
      if (from < to) each(from, to);
    }
  }
  // Copies the image with its corner at (x + left, y + top), inside `clip`
  // only, in a blend mode, faded by `fade` (0 to 255).
  void draw(const Canvas& canvas, int x, int y, Blend mode, std::uint32_t fade, PixelRect clip) const;

 private:
  struct Run {
    std::uint16_t x = 0, length = 0;
    bool opaque = false;
  };
  void find_runs();
  bool owns() const { return !owned_.empty() && pixels_ == owned_.data(); }

  std::vector<std::uint32_t> owned_;
  const std::uint32_t* pixels_ = nullptr;
  int pitch_ = 0, width_ = 0, height_ = 0, left_ = 0, top_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> row_start_;  // runs of row y: row_start_[y] to row_start_[y + 1]
};


// How a frame is drawn: its origin lands on the whole pixel point (x, y),
// scaled (a negative scale mirrors about the origin), turned `angle` degrees
// counter-clockwise, tinted and faded. Pixels are taken at their centres and
// sampled bilinearly (or, from a frame that is not smooth, at the nearest
// pixel), with the frame's edge repeated.
struct Transform {
  int x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  Color tint;
  double alpha = 1;
};

// The pixels, relative to the canvas, that a draw of the frame may touch.
PixelRect transformed_bounds(const FrameSource& source, const Transform& how);
// Draws the frame straight onto the canvas.
void draw_transformed(const Canvas& canvas, const FrameSource& source, const Transform& how, Blend mode,
                      PixelRect clip);
// The frame drawn into a picture of its own, placed relative to (x, y).
// Empty when the result would be empty or unreasonably large.
SpanImage transformed_image(const FrameSource& source, const Transform& how);

// A tint and opacity to draw a frame in.
struct Tinting {
  Color tint;
  double alpha = 1;
};
// The pictures transformed_image makes of the frame as `how` places,
// scales and turns it, in each of these tints and opacities (not `how`'s
// own), from its samples worked out once. Made as a draw cut off left of
// column `from` (from the draw point) would paint it, where it is so cut.
std::vector<SpanImage> transformed_images(const FrameSource& source, const Transform& how,
                                          const std::vector<Tinting>& tints, int from = INT_MIN);

// The picture transformed_image makes, made a band of rows at a time, so a
// large one can be spread over several frames. The source's pixels must
// stay put and unchanged until it is finished.
class ImageInMaking {
 public:
  ImageInMaking(const FrameSource& source, const Transform& how);
  // Makes rows until about `pixels` more pixels are made; true once every
  // row is made (at once for a picture that would be empty).
  bool advance(std::size_t pixels);
  bool made() const { return next_row_ >= box_.bottom; }
  // The picture, once made; empty before.
  SpanImage finish();

 private:
  FrameSource source_;
  Transform how_;
  double c_ = 1, s_ = 0;
  PixelRect box_;
  int next_row_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// A rectangle of one colour (straight, opacity `a`) over the canvas, with
// the sums of SDL's own blended fill: the colour premultiplied and every
// product divided by 255 rounding down, so it leaves the very pixels the
// shape renderer would.
void fill_rect_over(const Canvas& canvas, PixelRect rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a);

// Copies an opaque picture (width × height, `pitch` pixels a row) into the
// box of the canvas, scaled bilinearly to fill it (a straight copy when the
// sizes agree); the picture's opacity is dropped.
void draw_scaled_copy(const Canvas& canvas, PixelRect box, const std::uint32_t* pixels, int pitch, int width,
                      int height);

// Swaps the red and blue channels of the pixels in `rect` and makes them
// opaque: the image copied onto a display whose pixels are 0xAABBGGRR (a
// web page's canvas, which would show any opacity left below full).
void swap_red_blue_opaque(const Canvas& canvas, PixelRect rect);

// Composes a layer (straight pixels, as drawn) over a canvas region in place:
// normal (source over at layer opacity × `alpha`), additive (colour added by
// opacity × `alpha`) or multiply (colour times colour; opacity ignored, as
// the fixed blend modes do).
void compose_layer(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width,
                   int height, double alpha, Blend mode);

}  // namespace platform
