/*
 * Converts each view frame into the page's byte order inside a kept copy and reports which rows
 * changed. Every row is compared with the copy, rewritten from its first difference, and gathered
 * into bands with its near neighbours. The copy therefore always holds the last frame taken, and
 * the next comparison depends on that. The returned bands live in the object and are overwritten
 * by the next take.
 */
#include "platform/window/page_picture.h"

#include <cstddef>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Little-endian memory order of a page pixel: red, green, blue, opacity.
inline std::uint32_t page_pixel(std::uint32_t p) {
  // For example 0x80112233 becomes 0xFF332211: red and blue swap, green stays, and the incoming
  // opacity is replaced.
  return 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

#if defined(__wasm_simd128__)
inline v128_t page_pixels(const std::uint32_t* from) {
  const v128_t p = wasm_v128_load(from);
  // Swaps bytes 0 and 2 of each of the four pixels, then forces opacity to full.
  return wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15),
                      wasm_i32x4_splat(static_cast<int>(0xFF000000u)));
}
#elif defined(__SSE2__)
inline __m128i page_pixels(const std::uint32_t* from) {
  // SSE2 has no general byte shuffle, so the channels are moved with masks and shifts.
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i low = _mm_set1_epi32(0x000000FF);
  const __m128i red = _mm_and_si128(_mm_srli_epi32(p, 16), low);
  const __m128i blue = _mm_slli_epi32(_mm_and_si128(p, low), 16);
  return _mm_or_si128(_mm_or_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)),
                                   _mm_and_si128(p, _mm_set1_epi32(0x0000FF00))),
                      _mm_or_si128(red, blue));
}
#endif

// Where the row first differs from the page's, or `width`.
int first_difference(const std::uint32_t* from, const std::uint32_t* to, int width) {
  int x = 0;
#if defined(__wasm_simd128__)
  // Returns the start of the differing group of four: a change at pixel 6 gives 4, and the equal
  // pixels before it are merely rewritten with the same values.
  for (; x + 4 <= width; x += 4)
    if (wasm_v128_any_true(wasm_v128_xor(page_pixels(from + x), wasm_v128_load(to + x)))) return x;
#elif defined(__SSE2__)
  for (; x + 4 <= width; x += 4)
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(page_pixels(from + x),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x)))) != 0xFFFF)
      return x;
#endif
  // Handles the last pixels short of a group of four, or the whole row without SIMD.
  for (; x < width; ++x)
    if (page_pixel(from[x]) != to[x]) return x;
  return width;
}

void convert_span(const std::uint32_t* from, std::uint32_t* to, int count) {
  int x = 0;
#if defined(__wasm_simd128__)
  for (; x + 4 <= count; x += 4) wasm_v128_store(to + x, page_pixels(from + x));
#elif defined(__SSE2__)
  for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), page_pixels(from + x));
#endif
  for (; x < count; ++x) to[x] = page_pixel(from[x]);
}

}  // namespace

// A quiet screen changes few rows, or none: a row is only read until it
// differs, and only written from there.
bool page_row_from_view(const std::uint32_t* from, std::uint32_t* to, int width) {
  const int x = first_difference(from, to, width);
  if (x >= width) return false;
  convert_span(from + x, to + x, width - x);
  return true;
}

const std::vector<RowBand>& PagePicture::take(const std::uint32_t* pixels, int pitch, int width, int height) {
  bands_.clear();
  if (width <= 0 || height <= 0) return bands_;
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // Resizing discards the old rows, whose positions no longer match the new width.
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    known_ = false;
  }
  for (int y = 0; y < height; ++y) {
    const bool changed = page_row_from_view(pixels + static_cast<std::ptrdiff_t>(y) * pitch,
                                            rgba_.data() + static_cast<std::ptrdiff_t>(y) * width, width);
    // While the picture is not known, unchanged rows are listed too, so the bands cover the whole
    // view.
    if (!changed && known_) continue;
    // With a band ending at bottom 10, row 26 still joins it and row 27 starts a new one.
    if (!bands_.empty() && y - bands_.back().bottom <= joined_gap)
      bands_.back().bottom = y + 1;
    else
      bands_.push_back({y, y + 1});
  }
  known_ = true;
  if (static_cast<int>(bands_.size()) > most_bands) {
    const RowBand all{bands_.front().top, bands_.back().bottom};
    bands_.assign(1, all);
  }
  return bands_;
}

}  // namespace platform
