#pragma once
// The picture a web page's canvas shows, kept in the page's byte order (red,
// green, blue, opacity) and updated from each new frame of the view, with
// the rows that frame changed: the page uploads and redraws only those, and
// nothing at all for a frame that changed nothing (a quiet screen standing
// still).
#include <cstdint>
#include <vector>

namespace platform {

// Rows [top, bottom) of the view.
struct RowBand {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  bool operator==(const RowBand&) const = default;
};

class PagePicture {
 public:
  // Changed rows this close together go up as one band: a band costs the
  // page a call of its own, a few unchanged rows cost next to nothing.
  static constexpr int joined_gap = 16;
  // More bands than this go up as one, from the first to the last.
  static constexpr int most_bands = 8;

  // Takes the view's 0xAARRGGBB pixels (`pitch` pixels a row); the bands of
  // rows that differ from the last frame taken, top to bottom. The whole
  // view is one band after `forget`, the first frame, or a new size.
  const std::vector<RowBand>& take(const std::uint32_t* pixels, int pitch, int width, int height);
  // The next frame taken counts as changed everywhere (the page lost what
  // it showed).
  void forget() { known_ = false; }

  // The picture, `width` × `height` pixels of red, green, blue, opacity.
  const std::uint32_t* rgba() const { return rgba_.data(); }

 private:
  std::vector<std::uint32_t> rgba_;
  std::vector<RowBand> bands_;
  int width_ = 0, height_ = 0;
  bool known_ = false;
};

// One row of 0xAARRGGBB pixels into the page's byte order, made opaque;
// whether any pixel of `to` changed.
bool page_row_from_view(const std::uint32_t* from, std::uint32_t* to, int width);

}  // namespace platform
