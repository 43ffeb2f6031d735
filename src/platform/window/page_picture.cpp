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
  return 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace

// A quiet screen changes few rows, or none: a row is read and compared, and
// only the groups of pixels that differ are written.
bool page_row_from_view(const std::uint32_t* from, std::uint32_t* to, int width) {
  int x = 0;
  bool differs = false;
#if defined(__wasm_simd128__)
  const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
  for (; x + 4 <= width; x += 4) {
    const v128_t p = wasm_v128_load(from + x);
    const v128_t q = wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque);
    if (!wasm_v128_any_true(wasm_v128_xor(q, wasm_v128_load(to + x)))) continue;
    wasm_v128_store(to + x, q);
    differs = true;
  }
#elif defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i green = _mm_set1_epi32(0x0000FF00);
  const __m128i low = _mm_set1_epi32(0x000000FF);
  for (; x + 4 <= width; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i red = _mm_and_si128(_mm_srli_epi32(p, 16), low);
    const __m128i blue = _mm_slli_epi32(_mm_and_si128(p, low), 16);
    const __m128i q = _mm_or_si128(_mm_or_si128(opaque, _mm_and_si128(p, green)), _mm_or_si128(red, blue));
    __m128i* out = reinterpret_cast<__m128i*>(to + x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(q, _mm_loadu_si128(out))) == 0xFFFF) continue;
    _mm_storeu_si128(out, q);
    differs = true;
  }
#endif
  for (; x < width; ++x) {
    const std::uint32_t q = page_pixel(from[x]);
    if (q == to[x]) continue;
    to[x] = q;
    differs = true;
  }
  return differs;
}

const std::vector<RowBand>& PagePicture::take(const std::uint32_t* pixels, int pitch, int width, int height) {
  bands_.clear();
  if (width <= 0 || height <= 0) return bands_;
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    known_ = false;
  }
  for (int y = 0; y < height; ++y) {
    const bool changed = page_row_from_view(pixels + static_cast<std::ptrdiff_t>(y) * pitch,
                                            rgba_.data() + static_cast<std::ptrdiff_t>(y) * width, width);
    if (!changed && known_) continue;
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
