#pragma once
// A clear of a software picture put off until something draws there. Each
// row holds real pixels in one span, [from, to), and outside it the cleared
// colour only in promise. A drawing lands the promise on the part it
// touches just before it draws, so the clear is written while those pixels
// are in the cache anyway; pixels an opaque copy overwrites are not written
// twice; and a layer left one colour is composed without being read.
//
// It also remembers, from one clear to the next, which blocks of each row
// were drawn on: when the last clear was landed whole, every pixel outside
// them was left holding its colour. A clear of that colour again (a quiet
// screen, frame after frame) writes only those blocks, not the picture.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/software/software_canvas.h"

namespace platform {

struct RowSpan {
  int from = 0, to = 0;  // empty when from >= to
};

class PendingClear {
 public:
  // From now on every pixel of the canvas holds `colour`, in promise.
  void start(const Canvas& canvas, std::uint32_t colour);
  bool active() const { return active_; }
  // Whether anything has landed since the start: until then every pixel
  // still holds what it held before the clear.
  bool begun() const { return active_ && begun_; }
  std::uint32_t colour() const { return colour_; }
  // Writes the promised colour into the pixels of `rect` that only held it
  // in promise (and into any gap between them and a row's real span).
  void land(const Canvas& canvas, PixelRect rect);
  // As `land` for row y, but the pixels [from, to) are not written: the
  // caller overwrites every one of them.
  void cover(const Canvas& canvas, int y, int from, int to);
  // Writes the promise everywhere, and ends it. Stretches of rows nothing
  // has landed on yet go to `fill_rows(top, bottom)` when given, which fills
  // them whole (a fill of many rows at once streams past the cache, which
  // rows nobody reads again this frame do not need).
  void land_all(const Canvas& canvas, const std::function<void(int top, int bottom)>& fill_rows = {});
  // Ends it unwritten: every pixel is about to be overwritten.
  void cancel() {
    active_ = false;
    clean_known_ = false;
  }
  // Someone draws on the picture where this does not see (a renderer of its
  // own, once everything has landed): no pixel is known to hold the colour.
  void forget_clean() { clean_known_ = false; }
  // Row y's real pixels while active; outside them the colour.
  RowSpan real(int y) const { return rows_[static_cast<std::size_t>(y)]; }
  // Whether every row is real and drawn on from edge to edge (a floor
  // drawn over the whole picture): nothing is left to land or to note.
  bool settled() const { return active_ && settled_rows_ == height_; }

 private:
  void extend(const Canvas& canvas, int y, int from, int to, bool write_inside);
  // The blocks of a row that pixels [from, to) lie in, one bit each.
  std::uint64_t blocks(int from, int to) const;

  bool active_ = false, begun_ = false;
  std::uint32_t colour_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<RowSpan> rows_;
  // Rows in blocks of block_ pixels, at most 64 a row. Outside the blocks
  // of stale_[y], row y holds clean_colour_ while clean_known_, and this
  // clear does not write them when trust_clean_; drawn_[y] gathers the
  // blocks drawn on since it started.
  int block_ = 1;
  std::vector<std::uint64_t> stale_, drawn_;
  std::uint32_t clean_colour_ = 0;
  bool clean_known_ = false, trust_clean_ = false;
  // Rows real and drawn on in every block, which nothing changes again.
  int settled_rows_ = 0;
  std::uint64_t every_block_ = 0;
};

}  // namespace platform
