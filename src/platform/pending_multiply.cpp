/*
 * Multiplies an image by a layer piece by piece, remembering in one span a row which pixels are
 * done, since a second multiply would darken them again. `land` works in place and widens the
 * span; `row` leaves image and spans alone and builds the finished row in `scratch`. Both use
 * `multiply_part`, which looks at the layer's pending clear, so the layer need not have its own
 * colour written first.
 */
#include "platform/pending_multiply.h"

#include <algorithm>
#include <cstring>

#include "platform/pixel_rows.h"

namespace platform {

void PendingMultiply::start(const void* owner, const Canvas& layer, const PendingClear* layer_clear,
                            int image_height) {
  active_ = true;
  under_clear_ = false;
  owner_ = owner;
  layer_ = layer;
  layer_clear_ = layer_clear && layer_clear->active() ? layer_clear : nullptr;
  width_ = std::max(layer.width, 0);
  // Rows past the layer's bottom get no entry, so they are never multiplied: `land` stops before
  // them and `row` returns them as they are.
  landed_.assign(static_cast<std::size_t>(std::clamp(image_height, 0, layer.height)), RowSpan{});
  if (layer_clear_) flat_.assign(static_cast<std::size_t>(width_), layer_clear_->colour());
}

void PendingMultiply::multiply_part(std::uint32_t* out, const std::uint32_t* row, int y, int from, int to) const {
  from = std::max(from, 0);
  to = std::min(to, width_);
  if (from >= to) return;
  const std::uint32_t* in = layer_.pixels + static_cast<std::size_t>(y) * layer_.pitch;
  if (!layer_clear_) {
    multiply_span_to(out + from, row + from, in + from, to - from);
    return;
  }
  // Where the layer still holds its colour only in promise, the colour.
  const RowSpan real = layer_clear_->real(y);
  // Splits [from, to) at the layer's real span: 0 to 30 with [10, 20) real gives colour, pixels,
  // colour. An empty span at 0 gives a = b = from, which leaves everything to the last call.
  const int a = std::clamp(real.from, from, to), b = std::clamp(real.to, a, to);
  if (a > from) multiply_span_to(out + from, row + from, flat_.data(), a - from);
  if (b > a) multiply_span_to(out + a, row + a, in + a, b - a);
  if (to > b) multiply_span_to(out + b, row + b, flat_.data(), to - b);
}

void PendingMultiply::land(const Canvas& image, PixelRect rect) {
  if (!active_) return;
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, static_cast<int>(landed_.size()));
  const int from = std::max(rect.left, 0), to = std::min({rect.right, width_, image.width});
  if (from >= to) return;
  for (int y = top; y < bottom; ++y) {
    RowSpan& done = landed_[static_cast<std::size_t>(y)];
    std::uint32_t* row = image.pixels + static_cast<std::size_t>(y) * image.pitch;
    if (done.from >= done.to) {
      multiply_part(row, row, y, from, to);
      done = RowSpan{from, to};
      continue;
    }
    // One span a row: the gap between the two is multiplied as well.
    if (from < done.from) multiply_part(row, row, y, from, done.from);
    // With [10, 20) done, landing [30, 40) multiplies 20 to 39 here and leaves [10, 40) done.
    if (to > done.to) multiply_part(row, row, y, done.to, to);
    done = RowSpan{std::min(from, done.from), std::max(to, done.to)};
  }
}

void PendingMultiply::land_all(const Canvas& image) {
  land(image, PixelRect{0, 0, width_, static_cast<int>(landed_.size())});
  // Must follow `land`, which does nothing once this is false.
  active_ = false;
}

const std::uint32_t* PendingMultiply::row(const Canvas& image, int y, std::uint32_t* scratch) const {
  const std::uint32_t* own = image.pixels + static_cast<std::size_t>(y) * image.pitch;
  if (!active_ || y < 0 || y >= static_cast<int>(landed_.size())) return own;
  const RowSpan done = landed_[static_cast<std::size_t>(y)];
  const int width = std::min(width_, image.width);
  if (done.from <= 0 && done.to >= width) return own;
  // Multiplied on the way into the scratch row; the part already
  // multiplied is copied.
  if (done.from >= done.to) {
    multiply_part(scratch, own, y, 0, width);
  } else {
    multiply_part(scratch, own, y, 0, done.from);
    std::memcpy(scratch + done.from, own + done.from, static_cast<std::size_t>(done.to - done.from) * 4);
    multiply_part(scratch, own, y, done.to, width);
  }
  // An image wider than the layer keeps its pixels beyond the layer's right edge unmultiplied.
  if (image.width > width)
    std::memcpy(scratch + width, own + width, static_cast<std::size_t>(image.width - width) * 4);
  return scratch;
}

}  // namespace platform
