/*
 * Judges whether a frame may be skipped: the two questions leave their verdict in `same_`, which
 * the following `shown` reads to tell whether the kept copy needs renewing.
 */
#include "platform/draw/software/shown_frame.h"

#include "platform/draw/software/pixel_rows.h"

namespace platform {

bool ShownFrame::unchanged(const std::uint32_t* pixels, std::size_t count, int window_w, int window_h) {
  same_ = trusted_ && copy_.size() == count && window_w == window_w_ && window_h == window_h_ &&
          same_pixels(copy_.data(), pixels, count);
  if (!same_ || skipped_ >= show_anyway_after) return false;
  ++skipped_;
  return true;
}

bool ShownFrame::unchanged_again(int window_w, int window_h) {
  same_ = window_w == window_w_ && window_h == window_h_ && window_w > 0;
  if (!same_ || skipped_ >= show_anyway_after) return false;
  ++skipped_;
  return true;
}

void ShownFrame::shown(const std::uint32_t* pixels, std::size_t count, int window_w, int window_h) {
  skipped_ = 0;
  window_w_ = window_w;
  window_h_ = window_h;
  if (same_) return;  // shown anyway: the copy still holds
  // The count starts at `copy_every`, so the first frame shown is copied at once; of the changed
  // frames after it, seven go uncopied and the eighth is copied.
  if (++since_copy_ < copy_every) {
    trusted_ = false;
    return;
  }
  copy_.assign(pixels, pixels + count);
  trusted_ = true;
  since_copy_ = 0;
}

}  // namespace platform
