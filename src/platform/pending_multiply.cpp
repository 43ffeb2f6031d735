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
  landed_.assign(static_cast<std::size_t>(std::clamp(image_height, 0, layer.height)), 0);
  if (layer_clear_) flat_.assign(static_cast<std::size_t>(std::max(layer.width, 0)), layer_clear_->colour());
}

void PendingMultiply::multiply_row(std::uint32_t* out, int y, int width) const {
  width = std::min(width, layer_.width);
  const std::uint32_t* in = layer_.pixels + static_cast<std::size_t>(y) * layer_.pitch;
  if (!layer_clear_) {
    multiply_span(out, in, width);
    return;
  }
  // Where the layer still holds its colour only in promise, the colour.
  const RowSpan real = layer_clear_->real(y);
  const int a = std::clamp(real.from, 0, width), b = std::clamp(real.to, a, width);
  if (a > 0) multiply_span(out, flat_.data(), a);
  if (b > a) multiply_span(out + a, in + a, b - a);
  if (width > b) multiply_span(out + b, flat_.data(), width - b);
}

void PendingMultiply::land(const Canvas& image, int top, int bottom) {
  if (!active_) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, static_cast<int>(landed_.size()));
  for (int y = top; y < bottom; ++y) {
    unsigned char& done = landed_[static_cast<std::size_t>(y)];
    if (done) continue;
    multiply_row(image.pixels + static_cast<std::size_t>(y) * image.pitch, y, image.width);
    done = 1;
  }
}

void PendingMultiply::land_all(const Canvas& image) {
  land(image, 0, static_cast<int>(landed_.size()));
  active_ = false;
}

const std::uint32_t* PendingMultiply::row(const Canvas& image, int y, std::uint32_t* scratch) const {
  const std::uint32_t* own = image.pixels + static_cast<std::size_t>(y) * image.pitch;
  if (!active_ || y < 0 || y >= static_cast<int>(landed_.size()) || landed_[static_cast<std::size_t>(y)]) return own;
  std::memcpy(scratch, own, static_cast<std::size_t>(image.width) * 4);
  multiply_row(scratch, y, image.width);
  return scratch;
}

}  // namespace platform
