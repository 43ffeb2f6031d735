#pragma once
// The software image's loops along a row of pixels, each in the widest form
// the processor runs (see simd_level.h) and each giving the very pixels of
// the plain sums in pixel_math.h.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A run of pixels copied. (In a web page the C library hands every large
// copy to JavaScript, a call out of WebAssembly each; there it is a loop in
// SIMD registers instead.)
void copy_span(std::uint32_t* out, const std::uint32_t* in, std::size_t count);

// Whether two runs of pixels are the same (the C library's comparison, but
// in a web page one in SIMD registers, where the library's goes byte by
// byte).
bool same_pixels(const std::uint32_t* a, const std::uint32_t* b, std::size_t count);

// `lerp_packed` of two rows into a third, by t / 256 (t from 0 to 256).
void lerp_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t t, std::uint32_t* out,
               std::size_t count);

// `over` of premultiplied pixels faded by fade / 255 along a run.
void over_span(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade);

// `add` of premultiplied pixels faded by fade / 255 along a run.
void add_span(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade);

// `blit_blend` of straight-colour pixels along a run.
void blit_blend_span(std::uint32_t* out, const std::uint32_t* in, int count);
// `c_blit_blend` of them along a run, four at a time.
void c_blit_blend_span(std::uint32_t* out, const std::uint32_t* in, int count);

// `multiply_colour` of a layer's row into the image's.
void multiply_span(std::uint32_t* out, const std::uint32_t* in, int count);
// The same of a layer's row into another row, written to `out`: a row of
// the image that still holds its pixels elsewhere.
void multiply_span_over(std::uint32_t* out, const std::uint32_t* under, const std::uint32_t* in, int count);
// `multiply_span_over` by blocks of sixteen pixels from the first, each from
// `elsewhere` where its bit of `from_elsewhere` is set, left as it is where
// its bit of `left_alone` is, and in place where neither.
void multiply_blocks(std::uint32_t* out, const std::uint32_t* elsewhere, const std::uint32_t* in, int count,
                     std::uint64_t from_elsewhere, std::uint64_t left_alone);

// Where each pixel of a row scaled across falls in the source row: the
// left of the two pixels it lies between and the weight of the right one.
struct ScaledColumns {
  std::vector<std::int32_t> first, weight;  // weight in 1/256, 0 to 256
  std::size_t size() const { return first.size(); }

  // What the wide loop takes in one step: the leading pixels, in whole
  // groups of eight whose pairs lie within seventeen source pixels of the
  // row, each group's first source pixel, which of those sixteen are its
  // lefts (eight indices, then eight masks of those past the eighth), and
  // its weights laid out as the wide sums take them.
  std::size_t grouped = 0;
  std::vector<std::int32_t> group_first, group_picks;
  std::vector<std::int16_t> group_weights;
  // Works those out for a source row of `source_width` pixels.
  void group(int source_width);
};

// A scaled row: out[i] is `lerp_packed` of the pair at columns.first[i],
// opaque whatever the source's opacity.
void scale_row_opaque(const std::uint32_t* row, const ScaledColumns& columns, std::uint32_t* out);

}  // namespace platform
