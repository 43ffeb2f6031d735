#include "platform/draw/software/pending_clear.h"

#include <algorithm>

namespace platform {

void PendingClear::start(const Canvas& canvas, std::uint32_t colour) {
  active_ = true;
  begun_ = false;
  colour_ = colour;
  width_ = canvas.width;
  height_ = canvas.height;
  rows_.assign(static_cast<std::size_t>(std::max(canvas.height, 0)), RowSpan{});
}

void PendingClear::extend(const Canvas& canvas, int y, int from, int to, bool write_inside) {
  from = std::max(from, 0);
  to = std::min(to, width_);
  if (!active_ || y < 0 || y >= height_ || from >= to) return;
  begun_ = true;
  RowSpan& span = rows_[static_cast<std::size_t>(y)];
  std::uint32_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch;
  const auto put = [&](int a, int b) {
    if (a < b) std::fill(row + a, row + b, colour_);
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
    return;
  }
  const RowSpan grown{std::min(span.from, from), std::max(span.to, to)};
  fill(grown.from, span.from);
  fill(span.to, grown.to);
  span = grown;
}

void PendingClear::land(const Canvas& canvas, PixelRect rect) {
  if (!active_) return;
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
  for (int y = top; y < bottom; ++y) extend(canvas, y, rect.left, rect.right, true);
}

void PendingClear::cover(const Canvas& canvas, int y, int from, int to) { extend(canvas, y, from, to, false); }

void PendingClear::land_all(const Canvas& canvas, const std::function<void(int top, int bottom)>& fill_rows) {
  if (!active_) return;
  const auto untouched = [this](int y) { return real(y).from >= real(y).to; };
  for (int y = 0; y < height_;) {
    if (fill_rows && untouched(y)) {
      int end = y + 1;
      while (end < height_ && untouched(end)) ++end;
      fill_rows(y, end);
      y = end;
      continue;
    }
    extend(canvas, y, 0, width_, true);
    ++y;
  }
  active_ = false;
}

}  // namespace platform
