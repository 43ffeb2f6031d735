#include "platform/draw/software/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/draw/software/pixel_math.h"
#include "platform/draw/software/simd_level.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if KIVRA_HAS_AVX2
#include <immintrin.h>
#endif

namespace platform {

using pixel::lerp_packed;

namespace {

// In every wide form below a pixel's four channels are widened to 16-bit
// lanes, where the plain sums fit whole: a × (256 − t) + b × t is at most
// 255 × 256, a product of two channels plus 128 at most 65153. Two
// identities shorten them without changing a value:
//  - x / 255 rounded as `div255` rounds is (x + 128) × 257 / 65536, the
//    high half of one multiply;
//  - (a × (256 − t) + b × t + 128) / 256 is a + ((b − a) × t × 128 + 2^14)
//    / 2^15 rounded down, which is one rounding high-half multiply of b − a
//    by t × 128. A weight of 256 (wholly b) is taken as 32767, which still
//    gives b − a exactly for every difference of two channels.

#if defined(__SSE2__)
// Eight channels times eight factors (all 0 to 255) / 255, rounded.
inline __m128i times16(__m128i a, __m128i b) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Four pixels' channels times a factor per pixel (0 to 255, in the low
// byte of each pixel's word), exactly as `scale_packed`.
inline __m128i scale4(__m128i pixels, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i spread = _mm_or_si128(factors, _mm_slli_epi32(factors, 16));
  const __m128i low = times16(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(spread, spread));
  const __m128i high = times16(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(spread, spread));
  return _mm_packus_epi16(low, high);
}

// Four premultiplied pixels over four of the canvas, exactly as `over` (the
// sums of premultiplied pixels never pass 255 a channel).
inline __m128i over4(__m128i d, __m128i s) {
  const __m128i uncovered = _mm_xor_si128(_mm_srli_epi32(s, 24), _mm_set1_epi32(0xFF));
  return _mm_adds_epu8(s, scale4(d, uncovered));
}

// a × (256 − t) + b × t, rounded, on 16-bit channels (SSE2 has no rounding
// high-half multiply: the sum wraps in its lane on the way, not at the end).
inline __m128i lerp16(__m128i a, __m128i b, __m128i t) {
  const __m128i sum = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), t));
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Four pixels between a and b by a weight each (0 to 256, a 32-bit lane
// each).
inline __m128i lerp4(__m128i a, __m128i b, __m128i t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i spread = _mm_or_si128(t, _mm_slli_epi32(t, 16));
  const __m128i low = lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi32(spread, spread));
  const __m128i high =
      lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi32(spread, spread));
  return _mm_packus_epi16(low, high);
}

inline __m128i load4(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Of the 16-bit channels of two pixels, c × f / 256 + e × (255 − f) / 256
// each rounded down, f the pixels' opacities spread over their lanes (with
// 255 for the opacity's own lane in `covered`).
inline __m128i blit16(__m128i c, __m128i e, __m128i covered, __m128i uncovered) {
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(c, covered), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(e, uncovered), 8));
}

// Four straight-colour pixels over four of the canvas, exactly as
// `blit_blend`.
inline __m128i blit_blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xFF);
  const __m128i a = _mm_srli_epi32(s, 24);
  const __m128i spread = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i low_a = _mm_unpacklo_epi32(spread, spread), high_a = _mm_unpackhi_epi32(spread, spread);
  const __m128i opacity_lane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i low = blit16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_or_si128(low_a, opacity_lane),
                             _mm_xor_si128(low_a, ff));
  const __m128i high = blit16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                              _mm_or_si128(high_a, opacity_lane), _mm_xor_si128(high_a, ff));
  const __m128i mixed = _mm_packus_epi16(low, high);
  const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128()), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(0xFF));
  const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
  return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), mixed), kept);
}
#endif

#if KIVRA_HAS_AVX2
// The same sums eight pixels at a time. (AVX2 unpacks and packs within
// each half of the register, so a pixel's lanes stay in its half.)
KIVRA_AVX2 inline __m256i times16x8(__m256i a, __m256i b) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128)),
                            _mm256_set1_epi16(257));
}

KIVRA_AVX2 inline __m256i scale8(__m256i pixels, __m256i factors) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i spread = _mm256_or_si256(factors, _mm256_slli_epi32(factors, 16));
  const __m256i low = times16x8(_mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi32(spread, spread));
  const __m256i high = times16x8(_mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi32(spread, spread));
  return _mm256_packus_epi16(low, high);
}

KIVRA_AVX2 inline __m256i over8(__m256i d, __m256i s) {
  const __m256i uncovered = _mm256_xor_si256(_mm256_srli_epi32(s, 24), _mm256_set1_epi32(0xFF));
  return _mm256_adds_epu8(s, scale8(d, uncovered));
}

// Eight pixels between a and b, by weights t × 128 in the 16-bit lanes of
// the low and the high halves of the pixels' channels.
KIVRA_AVX2 inline __m256i mix16x8(__m256i x, __m256i y, __m256i w) {
  return _mm256_add_epi16(x, _mm256_mulhrs_epi16(_mm256_sub_epi16(y, x), w));
}

KIVRA_AVX2 inline __m256i lerp8(__m256i a, __m256i b, __m256i low_weights, __m256i high_weights) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(mix16x8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), low_weights),
                             mix16x8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), high_weights));
}

KIVRA_AVX2 inline __m256i load8(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
KIVRA_AVX2 inline void store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

KIVRA_AVX2 inline __m256i blit16x8(__m256i c, __m256i e, __m256i covered, __m256i uncovered) {
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(c, covered), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(e, uncovered), 8));
}

KIVRA_AVX2 inline __m256i blit_blend8(__m256i d, __m256i s) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xFF);
  const __m256i a = _mm256_srli_epi32(s, 24);
  const __m256i spread = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  const __m256i low_a = _mm256_unpacklo_epi32(spread, spread), high_a = _mm256_unpackhi_epi32(spread, spread);
  const __m256i opacity_lane = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m256i low = blit16x8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                               _mm256_or_si256(low_a, opacity_lane), _mm256_xor_si256(low_a, ff));
  const __m256i high = blit16x8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                _mm256_or_si256(high_a, opacity_lane), _mm256_xor_si256(high_a, ff));
  const __m256i mixed = _mm256_packus_epi16(low, high);
  const __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(0xFF));
  // A clear pixel leaves what is there, an opaque one is copied.
  return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, d, clear), s, opaque);
}

KIVRA_AVX2 int blit_blend_span_avx2(std::uint32_t* out, const std::uint32_t* in, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) store8(out + i, blit_blend8(load8(out + i), load8(in + i)));
  return i;
}

// Each loop below does the whole groups of eight it can and returns how
// many pixels that was; the narrower forms finish the row.

KIVRA_AVX2 std::size_t lerp_rows_avx2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t t,
                                      std::uint32_t* out, std::size_t count) {
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(t * 128));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) store8(out + i, lerp8(load8(a + i), load8(b + i), weight, weight));
  return i;
}

KIVRA_AVX2 int over_span_avx2(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade) {
  const __m256i fades = _mm256_set1_epi32(static_cast<int>(fade));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = load8(in + i);
    if (fade != 255) s = scale8(s, fades);
    store8(out + i, over8(load8(out + i), s));
  }
  return i;
}

// `add` is a saturating add of the colour bytes, the opacity's left as it
// is (nothing added to it).
KIVRA_AVX2 int add_span_avx2(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade) {
  const __m256i fades = _mm256_set1_epi32(static_cast<int>(fade));
  const __m256i opacity = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = load8(in + i);
    if (fade != 255) s = scale8(s, fades);
    const __m256i d = load8(out + i);
    store8(out + i, _mm256_adds_epu8(d, _mm256_andnot_si256(opacity, s)));
  }
  return i;
}

// Eight pixels of a layer (its opacity read as full) times eight of the
// image, whose opacity is kept.
KIVRA_AVX2 inline __m256i multiply8(__m256i d, __m256i layer) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i s = _mm256_or_si256(layer, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m256i low = times16x8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
  const __m256i high = times16x8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
  return _mm256_packus_epi16(low, high);
}

KIVRA_AVX2 int multiply_span_avx2(std::uint32_t* out, const std::uint32_t* under, const std::uint32_t* in, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) store8(out + i, multiply8(load8(under + i), load8(in + i)));
  return i;
}

KIVRA_AVX2 int multiply_blocks_avx2(std::uint32_t* out, const std::uint32_t* elsewhere, const std::uint32_t* in,
                                    int count, std::uint64_t from_elsewhere, std::uint64_t left_alone) {
  // The whole blocks, visited by their bits: most of a night row is left
  // alone (its floor copied in already darkened).
  const int whole = std::min(count / 16, 64);
  std::uint64_t todo = ~left_alone & (whole >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << whole) - 1);
  while (todo != 0) {
    const int block = std::countr_zero(todo);
    todo &= todo - 1;
    const int i = block * 16;
    const std::uint32_t* under = (from_elsewhere >> block) & 1 ? elsewhere : out;
    store8(out + i, multiply8(load8(under + i), load8(in + i)));
    store8(out + i + 8, multiply8(load8(under + i + 8), load8(in + i + 8)));
  }
  return whole * 16;
}

// Of the sixteen pixels from `at`, those the group's picks name.
KIVRA_AVX2 inline __m256i pick8(const std::uint32_t* at, __m256i index, __m256i past_eighth) {
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(load8(at), index),
                            _mm256_permutevar8x32_epi32(load8(at + 8), index), past_eighth);
}

// Eight output pixels a step: the sixteen source pixels from the group's
// first in two registers give the lefts, the sixteen from the one after it
// the rights, by the same picks.
KIVRA_AVX2 std::size_t scale_row_avx2(const std::uint32_t* row, const ScaledColumns& columns, std::uint32_t* out) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const std::int32_t* picks = columns.group_picks.data();
  const std::int16_t* weights = columns.group_weights.data();
  for (std::size_t g = 0, i = 0; i < columns.grouped; ++g, i += 8, picks += 16, weights += 32) {
    const std::uint32_t* from = row + columns.group_first[g];
    const __m256i index = load8(picks), past_eighth = load8(picks + 8);
    const __m256i mixed =
        lerp8(pick8(from, index, past_eighth), pick8(from + 1, index, past_eighth), load8(weights), load8(weights + 16));
    store8(out + i, _mm256_or_si256(mixed, opaque));
  }
  return columns.grouped;
}
#endif

}  // namespace

void copy_span(std::uint32_t* out, const std::uint32_t* in, std::size_t count) {
#if defined(__EMSCRIPTEN__) && defined(__SSE2__)
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) store4(out + i, load4(in + i));
  for (; i < count; ++i) out[i] = in[i];
#else
  std::memcpy(out, in, count * 4);
#endif
}

bool same_pixels(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
#if defined(__EMSCRIPTEN__) && defined(__SSE2__)
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i same =
        _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(load4(a + i), load4(b + i)),
                                    _mm_cmpeq_epi32(load4(a + i + 4), load4(b + i + 4))),
                      _mm_and_si128(_mm_cmpeq_epi32(load4(a + i + 8), load4(b + i + 8)),
                                    _mm_cmpeq_epi32(load4(a + i + 12), load4(b + i + 12))));
    if (_mm_movemask_epi8(same) != 0xFFFF) return false;
  }
  for (; i < count; ++i)
    if (a[i] != b[i]) return false;
  return true;
#else
  return std::memcmp(a, b, count * sizeof *a) == 0;
#endif
}

void lerp_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t t, std::uint32_t* out,
               std::size_t count) {
  // Wholly one row or the other (a picture scaled across only, or a row
  // that falls on a source row) is a copy of it.
  if (t == 0 || t == 256) {
    copy_span(out, t == 0 ? a : b, count);
    return;
  }
  std::size_t i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = lerp_rows_avx2(a, b, t, out, count);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2) {
    const __m128i weight = _mm_set1_epi32(static_cast<int>(t));
    for (; i + 4 <= count; i += 4) store4(out + i, lerp4(load4(a + i), load4(b + i), weight));
  }
#endif
  (void)level;
  for (; i < count; ++i) out[i] = lerp_packed(a[i], b[i], t);
}

void over_span(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade) {
  int i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = over_span_avx2(out, in, count, fade);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2) {
    const __m128i fades = _mm_set1_epi32(static_cast<int>(fade));
    for (; i + 4 <= count; i += 4) {
      __m128i s = load4(in + i);
      if (fade != 255) s = scale4(s, fades);
      store4(out + i, over4(load4(out + i), s));
    }
  }
#endif
  (void)level;
  if (fade == 255)
    for (; i < count; ++i) out[i] = pixel::over(out[i], in[i]);
  else
    for (; i < count; ++i) out[i] = pixel::over(out[i], pixel::scale_packed(in[i], fade));
}

void add_span(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade) {
  int i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = add_span_avx2(out, in, count, fade);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2) {
    const __m128i fades = _mm_set1_epi32(static_cast<int>(fade));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
      __m128i s = load4(in + i);
      if (fade != 255) s = scale4(s, fades);
      store4(out + i, _mm_adds_epu8(load4(out + i), _mm_and_si128(s, colour)));
    }
  }
#endif
  (void)level;
  if (fade == 255)
    for (; i < count; ++i) out[i] = pixel::add(out[i], in[i]);
  else
    for (; i < count; ++i) out[i] = pixel::add(out[i], pixel::scale_packed(in[i], fade));
}

void blit_blend_span(std::uint32_t* out, const std::uint32_t* in, int count) {
  int i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = blit_blend_span_avx2(out, in, count);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2)
    for (; i + 4 <= count; i += 4) store4(out + i, blit_blend4(load4(out + i), load4(in + i)));
#endif
  (void)level;
  for (; i < count; ++i) out[i] = pixel::blit_blend(out[i], in[i]);
}

namespace {

// Four pixels in one 128-bit vector (SIMD on x86 and in WebAssembly alike),
// read and written at any address.
using pixels4 = std::uint32_t __attribute__((vector_size(16)));
using loose_pixels4 = std::uint32_t __attribute__((vector_size(16), aligned(4), may_alias));

// Four pixels of `c_blit_blend_span`, each lane by the very sums of the
// scalar loop (32-bit words wrap alike).
inline pixels4 c_blit_blend4(pixels4 d, pixels4 s) {
  const pixels4 a = s >> 24;
  const pixels4 s1 = s & 0xFF00FFu, d1 = d & 0xFF00FFu;
  const pixels4 red_blue = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu;
  const pixels4 s2 = s & 0xFF00u, d2 = d & 0xFF00u;
  const pixels4 green = (d2 + ((s2 - d2) * a >> 8)) & 0xFF00u;
  const pixels4 opacity = a + ((d >> 24) * (a ^ 0xFFu) >> 8);
  const pixels4 mixed = red_blue | green | opacity << 24;
  const pixels4 clear = reinterpret_cast<pixels4>(a == 0u), opaque = reinterpret_cast<pixels4>(a == 0xFFu);
  return (clear & d) | (opaque & s) | (~(clear | opaque) & mixed);
}

}  // namespace

void c_blit_blend_span(std::uint32_t* out, const std::uint32_t* in, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    loose_pixels4* to = reinterpret_cast<loose_pixels4*>(out + i);
    *to = c_blit_blend4(*to, *reinterpret_cast<const loose_pixels4*>(in + i));
  }
  for (; i < count; ++i) out[i] = pixel::c_blit_blend(out[i], in[i]);
}

void multiply_span(std::uint32_t* out, const std::uint32_t* in, int count) { multiply_span_over(out, out, in, count); }

void multiply_blocks(std::uint32_t* out, const std::uint32_t* elsewhere, const std::uint32_t* in, int count,
                     std::uint64_t from_elsewhere, std::uint64_t left_alone) {
  int i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = multiply_blocks_avx2(out, elsewhere, in, count, from_elsewhere, left_alone);
#endif
  (void)level;
  for (; i < count; i += 16) {
    const int block = i / 16;
    if (block < 64 && (left_alone >> block) & 1) continue;
    const std::uint32_t* under = block < 64 && (from_elsewhere >> block) & 1 ? elsewhere : out;
    multiply_span_over(out + i, under + i, in + i, std::min(16, count - i));
  }
}

void multiply_span_over(std::uint32_t* out, const std::uint32_t* under, const std::uint32_t* in, int count) {
  int i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = multiply_span_avx2(out, under, in, count);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
      const __m128i s = _mm_or_si128(load4(in + i), opaque), d = load4(under + i);
      const __m128i low = times16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i high = times16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      store4(out + i, _mm_packus_epi16(low, high));
    }
  }
#endif
  (void)level;
  for (; i < count; ++i) out[i] = pixel::multiply_colour(under[i], in[i]);
}

void ScaledColumns::group(int source_width) {
  grouped = 0;
  group_first.clear();
  group_picks.clear();
  group_weights.clear();
  for (std::size_t i = 0; i + 8 <= first.size(); i += 8) {
    // The rights are read as the sixteen pixels from base + 1.
    const std::int32_t base = first[i];
    if (base < 0 || base + 17 > source_width) break;
    bool inside = true;
    for (std::size_t j = 0; j < 8; ++j) inside = inside && first[i + j] >= base && first[i + j] - base < 16;
    if (!inside) break;
    group_first.push_back(base);
    for (std::size_t j = 0; j < 8; ++j) group_picks.push_back(first[i + j] - base);
    for (std::size_t j = 0; j < 8; ++j) group_picks.push_back(first[i + j] - base >= 8 ? -1 : 0);
    // Low half: pixels 0, 1 | 4, 5; high half: 2, 3 | 6, 7; four channels each.
    for (const std::size_t j : {0, 1, 4, 5, 2, 3, 6, 7})
      for (int lane = 0; lane < 4; ++lane)
        group_weights.push_back(static_cast<std::int16_t>(std::min(weight[i + j] * 128, 32767)));
    grouped = i + 8;
  }
}

void scale_row_opaque(const std::uint32_t* row, const ScaledColumns& columns, std::uint32_t* out) {
  const std::size_t count = columns.size();
  const std::int32_t* first = columns.first.data();
  const std::int32_t* weight = columns.weight.data();
  std::size_t i = 0;
  const SimdLevel level = simd_level();
#if KIVRA_HAS_AVX2
  if (level == SimdLevel::avx2) i = scale_row_avx2(row, columns, out);
#endif
#if defined(__SSE2__)
  if (level >= SimdLevel::sse2) {
    // Four output pixels a step, from their four pairs loaded whole.
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto pair = [row](std::int32_t x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)); };
    for (; i + 4 <= count; i += 4) {
      // [a0 a1 b0 b1] and [a2 a3 b2 b3], then all the lefts and all the rights.
      const __m128i p01 = _mm_shuffle_epi32(_mm_unpacklo_epi64(pair(first[i]), pair(first[i + 1])), 0xD8);
      const __m128i p23 = _mm_shuffle_epi32(_mm_unpacklo_epi64(pair(first[i + 2]), pair(first[i + 3])), 0xD8);
      const __m128i a = _mm_unpacklo_epi64(p01, p23), b = _mm_unpackhi_epi64(p01, p23);
      store4(out + i, _mm_or_si128(lerp4(a, b, load4(weight + i)), opaque));
    }
  }
#endif
  (void)level;
  for (; i < count; ++i) out[i] = lerp_packed(row[first[i]], row[first[i] + 1], weight[i]) | 0xFF000000u;
}

}  // namespace platform
