/*
 * Writes a postponed clear into a canvas piece by piece. `start` records the colour and resets the
 * row state; `land` and `cover` both go through `extend`, which widens a row's one real span and
 * notes the blocks drawn on. `land_all` completes every row and hands those notes to the next
 * `start` as the stale blocks. That hand-over holds only while the canvas keeps its size and
 * nothing draws on it unreported.
 */
#include "platform/draw/software/pending_clear.h"

#include <algorithm>
#include <bit>

namespace platform {

std::uint64_t PendingClear::blocks(int from, int to) const {
  if (from >= to) return 0;
  const int first = from / block_, last = (to - 1) / block_;
  // Shifting a 64-bit word by 64 is undefined, so a last block of 63 takes the full mask. With
  // blocks of 2 pixels, [3, 6) gives first 1 and last 2: 0b111 less 0b001 is 0b110.
  const std::uint64_t upto = last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
  return upto & ~((std::uint64_t{1} << first) - 1);
}

void PendingClear::start(const Canvas& canvas, std::uint32_t colour) {
  const std::size_t rows = static_cast<std::size_t>(std::max(canvas.height, 0));
  if (canvas.width != width_ || canvas.height != height_ || stale_.size() != rows) clean_known_ = false;
  // A clear over one that had begun: whatever that one landed is stale too.
  if (active_ && clean_known_)
    for (std::size_t y = 0; y < rows; ++y) stale_[y] |= blocks(rows_[y].from, rows_[y].to);
  active_ = true;
  begun_ = false;
  colour_ = colour;
  width_ = canvas.width;
  height_ = canvas.height;
  // Rounded up so that no row needs more than 64 bits: a width of 640 gives blocks of 10, a width
  // of 65 blocks of 2.
  block_ = std::max(1, (width_ + 63) / 64);
  rows_.assign(rows, RowSpan{});
  drawn_.assign(rows, 0);
  settled_rows_ = 0;
  every_block_ = blocks(0, width_);
  trust_clean_ = clean_known_ && clean_colour_ == colour;
}

void PendingClear::extend(const Canvas& canvas, int y, int from, int to, bool write_inside) {
  from = std::max(from, 0);
  to = std::min(to, width_);
  if (!active_ || y < 0 || y >= height_ || from >= to) return;
  begun_ = true;
  RowSpan& span = rows_[static_cast<std::size_t>(y)];
  std::uint64_t& drawn = drawn_[static_cast<std::size_t>(y)];
  // A settled row returns early, so it is never counted twice in settled_rows_.
  const bool was_settled = span.from == 0 && span.to == width_ && drawn == every_block_;
  if (was_settled) return;
  drawn |= blocks(from, to);
  // Counted once it holds, as it then stays.
  const auto note_settled = [&] {
    if (span.from == 0 && span.to == width_ && drawn == every_block_) ++settled_rows_;
  };
  std::uint32_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch;
  const std::uint64_t stale = trust_clean_ ? stale_[static_cast<std::size_t>(y)] : ~std::uint64_t{0};
  const auto put = [&](int a, int b) {
    if (a >= b) return;
    if (stale == ~std::uint64_t{0}) {
      std::fill(row + a, row + b, colour_);
      return;
    }
    // Only the stale blocks, a stretch of neighbouring ones at a time.
    std::uint64_t left = stale & blocks(a, b);
    while (left != 0) {
      const int first = std::countr_zero(left);
      const int count = std::countr_one(left >> first);
      const int from_x = std::max(a, first * block_), to_x = std::min(b, (first + count) * block_);
      if (from_x < to_x) std::fill(row + from_x, row + to_x, colour_);
      left = count >= 64 ? 0 : left & ~(((std::uint64_t{1} << count) - 1) << first);
    }
  };
  // Fills [a, b), less [from, to) when the caller writes those itself.
  const auto fill = [&](int a, int b) {
    if (write_inside) {
      put(a, b);
    } else {
      put(a, std::min(b, from));
      put(std::max(a, to), b);
    }
  };
  if (span.from >= span.to) {
    fill(from, to);
    span = RowSpan{from, to};
    note_settled();
    return;
  }
  // Only what lies outside the old span is filled, so earlier drawing survives. Span [10, 20)
  // extended by [30, 40) fills [20, 40), or just the gap [20, 30) for `cover`.
  const RowSpan grown{std::min(span.from, from), std::max(span.to, to)};
  fill(grown.from, span.from);
  fill(span.to, grown.to);
  span = grown;
  note_settled();
}

void PendingClear::land(const Canvas& canvas, PixelRect rect) {
  // Landing on a picture with nothing pending comes before drawing on it.
  if (!active_) {
    clean_known_ = false;
    return;
  }
  if (settled_rows_ == height_) return;
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
  for (int y = top; y < bottom; ++y) extend(canvas, y, rect.left, rect.right, true);
}

void PendingClear::cover(const Canvas& canvas, int y, int from, int to) {
  if (!active_) {
    clean_known_ = false;
    return;
  }
  extend(canvas, y, from, to, false);
}

void PendingClear::land_all(const Canvas& canvas, const std::function<void(int top, int bottom)>& fill_rows) {
  if (!active_) return;
  const auto untouched = [this](int y) { return real(y).from >= real(y).to; };
  for (int y = 0; y < height_;) {
    // When the old colour can be trusted, rows go through `extend` instead, which writes just
    // their stale blocks.
    if (fill_rows && !trust_clean_ && untouched(y)) {
      int end = y + 1;
      while (end < height_ && untouched(end)) ++end;
      fill_rows(y, end);
      y = end;
      continue;
    }
    // Not drawn on: only what was drawn is left differing from the colour.
    const std::uint64_t drawn = drawn_[static_cast<std::size_t>(y)];
    extend(canvas, y, 0, width_, true);
    // `extend` marked the whole row as drawn on; putting the bits back keeps the next clear's
    // stale set small.
    drawn_[static_cast<std::size_t>(y)] = drawn;
    ++y;
  }
  active_ = false;
  stale_.swap(drawn_);
  clean_colour_ = colour_;
  clean_known_ = true;
}

}  // namespace platform
