#pragma once
// A layer multiplied over the whole software image (the night's light map),
// put off row by row. A row is multiplied in place just before something
// draws on it or reads it; a window's present takes the rows left one by
// one as it scales them, multiplied into a row of its own while they are in
// the cache, which spares the image a whole pass of reading and writing.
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
  // Multiplies the rows [top, bottom) not yet multiplied, in place.
  void land(const Canvas& image, int top, int bottom);
  // Multiplies every row left, and ends it.
  void land_all(const Canvas& image);
  // Ends it unwritten: the image's rows are about to be overwritten.
  void drop() { active_ = false; }
  // Row y of the image as it is promised: the image's own row when it has
  // been multiplied, or else `scratch` (the image's width), filled with it.
  const std::uint32_t* row(const Canvas& image, int y, std::uint32_t* scratch) const;

 private:
  // Multiplies `out`, holding the image's row y, by the layer's row y.
  void multiply_row(std::uint32_t* out, int y, int width) const;

  bool active_ = false, under_clear_ = false;
  const void* owner_ = nullptr;
  Canvas layer_{};
  const PendingClear* layer_clear_ = nullptr;
  std::vector<unsigned char> landed_;
  mutable std::vector<std::uint32_t> flat_;  // the layer's cleared colour, a row of it
};

}  // namespace platform
