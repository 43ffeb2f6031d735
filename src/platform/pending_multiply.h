#pragma once
// A layer multiplied over the whole software image (the night's light map),
// put off. The part of a row something is about to draw on or read is
// multiplied in place just before; a window's present takes the rows as it
// scales them, multiplied into a row of its own while they are in the
// cache, which spares the image a whole pass of reading and writing.
#include <cstdint>
#include <vector>

#include "platform/pending_clear.h"
#include "platform/software_canvas.h"

namespace platform {

class PendingMultiply {
 public:
  // From now on every row of the image is multiplied by the same row of
  // `layer`, in promise. `layer_clear`, when given, is the layer's own
  // pending clear: where the layer holds its colour only in promise, the
  // image is multiplied by that colour. Neither may change while this is
  // active; `owner` names the layer, so its owner can settle this first.
  void start(const void* owner, const Canvas& layer, const PendingClear* layer_clear, int image_height);
  bool active() const { return active_; }
  const void* owner() const { return active_ ? owner_ : nullptr; }
  // A clear of the image has started over the promise: what it promises is
  // then only last frame's picture, which a still taken before the clear
  // lands still shows.
  void mark_under_clear() { under_clear_ = active_; }
  bool under_clear() const { return active_ && under_clear_; }
  // Multiplies the pixels of `rect` not yet multiplied, in place (and any
  // gap between them and a row's multiplied span).
  void land(const Canvas& image, PixelRect rect);
  // Multiplies every row left, and ends it.
  void land_all(const Canvas& image);
  // Ends it unwritten: the image's rows are about to be overwritten.
  void drop() { active_ = false; }
  // Row y of the image as it is promised: the image's own row when it has
  // been multiplied, or else `scratch` (the image's width), filled with it.
  const std::uint32_t* row(const Canvas& image, int y, std::uint32_t* scratch) const;

 private:
  // The pixels [from, to) of `row`, the image's row y, multiplied by the
  // layer's row y into the same pixels of `out` (which may be `row`).
  void multiply_part(std::uint32_t* out, const std::uint32_t* row, int y, int from, int to) const;

  bool active_ = false, under_clear_ = false;
  const void* owner_ = nullptr;
  Canvas layer_{};
  const PendingClear* layer_clear_ = nullptr;
  int width_ = 0;
  std::vector<RowSpan> landed_;  // each row's multiplied pixels, one span
  mutable std::vector<std::uint32_t> flat_;  // the layer's cleared colour, a row of it
};

}  // namespace platform
