#pragma once
// What a software window shows, remembered, so that an unchanged frame (a
// quiet screen standing still) is neither scaled into the window nor
// presented again: the frame costs its drawing and one comparison.
//
// Keeping the copy is a pass over the image itself, which a busy screen,
// changing every frame, would pay for nothing: while frames keep changing
// the copy is taken only every few frames, and between copies none is
// trusted. An unchanged frame is still shown now and then, so a window
// uncovered or redrawn by the system never stays stale for long.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ShownFrame {
 public:
  // Frames a changing screen goes between copies.
  static constexpr int copy_every = 8;
  // Unchanged frames skipped before one is shown anyway.
  static constexpr int show_anyway_after = 30;

  // Whether `pixels` (`count` of them) in a window `window_w` × `window_h`
  // is what the window shows already, so showing it may be skipped. When
  // not, the caller shows it and then calls `shown` with the same.
  bool unchanged(const std::uint32_t* pixels, std::size_t count, int window_w, int window_h);
  void shown(const std::uint32_t* pixels, std::size_t count, int window_w, int window_h);
  // The same as `unchanged`, for pixels known to be those of the frame the
  // window was shown last (or found to show already): nothing is compared.
  bool unchanged_again(int window_w, int window_h);

 private:
  std::vector<std::uint32_t> copy_;
  bool trusted_ = false;  // the copy is what the window shows
  bool same_ = false;     // the last frame asked about was the copy
  int window_w_ = 0, window_h_ = 0;
  int skipped_ = 0;
  int since_copy_ = copy_every;
};

}  // namespace platform
