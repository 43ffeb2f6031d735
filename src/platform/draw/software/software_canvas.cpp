/*
 * Draws premultiplied images into a canvas in memory by two routes. An upright image at its own
 * size is cut beforehand into runs, so that its draw passes over clear stretches and copies long
 * opaque ones. A turned or scaled frame is sampled back from each canvas pixel of its bounding
 * box, and each visible result goes to a callback that blends it into the canvas or stores it in a
 * new image. A stored image is cut into runs in its turn and can then be drawn by the first route.
 * Rectangles of one colour are filled by a separate blend.
 */
#include "platform/draw/software/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/draw/software/simd_level.h"
#if KIVRA_HAS_AVX2
#include <immintrin.h>
#endif

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_math.h"
#include "platform/draw/software/pixel_rows.h"

namespace platform {

namespace {

using pixel::add;
using pixel::lerp_packed;
using pixel::multiply;
using pixel::over;
using pixel::scale_packed;

// The fade is tested once, outside the loops, so a run at full strength is spared the scaling of
// its source pixels.
template <class Mix>
void mix_span(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t fade, Mix mix) {
  if (fade == 255)
    for (int i = 0; i < count; ++i) out[i] = mix(out[i], in[i]);
  else
    for (int i = 0; i < count; ++i) out[i] = mix(out[i], scale_packed(in[i], fade));
}

}  // namespace

std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  // A clear pixel loses whatever colour it carried, so it adds none when it is later mixed with
  // its neighbours, and a group of clear pixels can be known by being zero.
  if (a == 0) return 0;
  // The opacity must not be scaled by itself: the top byte that comes out of the scaling is masked
  // off and the opacity as given put back.
  return (a << 24) | (scale_packed(argb, a) & 0x00FFFFFFu);
}

std::vector<std::uint32_t> premultiplied(const std::uint32_t* pixels, std::size_t count) {
  std::vector<std::uint32_t> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = premultiply(pixels[i]);
  return out;
}

// ---- span images ----

SpanImage::SpanImage(std::vector<std::uint32_t> pixels, int width, int height, int left, int top)
    : owned_(std::move(pixels)), width_(width), height_(height), left_(left), top_(top) {
  // The pointer and the pitch must be set before `find_runs`, which reads the pixels through them.
  // The rows of an owned image follow each other without a gap.
  pixels_ = owned_.data();
  pitch_ = width;
  find_runs();
}

// Borrows the pixels: they must stay in place as long as this image or a copy of it is drawn. The
// runs are worked out once, here, so a later change in which pixels are clear or opaque would not
// be noticed.
SpanImage::SpanImage(const std::uint32_t* pixels, int pitch, int width, int height, int left, int top)
    : pixels_(pixels), pitch_(pitch), width_(width), height_(height), left_(left), top_(top) {
  find_runs();
}

// A copy of an owning image must point into its own vector, since the other's may be freed first;
// a copy of a borrowing one shares the borrowed pixels. The runs hold positions, not pointers, and
// can be taken as they are.
SpanImage::SpanImage(const SpanImage& other)
    : owned_(other.owned_),
      pixels_(other.owns() ? owned_.data() : other.pixels_),
      pitch_(other.pitch_),
      width_(other.width_),
      height_(other.height_),
      left_(other.left_),
      top_(other.top_),
      runs_(other.runs_),
      row_start_(other.row_start_) {}

SpanImage& SpanImage::operator=(const SpanImage& other) {
  if (this != &other) {
    // Assigning member by member would leave `pixels_` pointing into the other image's vector. The
    // copy made aside has its pointer right, and a vector that is moved hands its buffer over, so
    // the pointer still holds afterwards.
    SpanImage copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// The source points at this image's pixels, so it must not outlive them. `left_` and `top_` do not
// go with it: whoever draws from it has to allow for them.
FrameSource SpanImage::source() const {
  return FrameSource{pixels_, pitch_, 0, 0, width_, height_, 0, 0};
}

// Cuts each row into runs from left to right; those of row y are `runs_[row_start_[y]]` up to but
// not including `runs_[row_start_[y + 1]]`. A row of 3 translucent, 20 opaque and 2 translucent
// pixels gives three: 0 to 3 blended, 3 to 23 opaque, 23 to 25 blended. A blended run may hold
// clear and opaque pixels as well, while an opaque run holds nothing else.
void SpanImage::find_runs() {
  // Opaque stretches shorter than this are blended with their neighbours:
  // a copy of its own only pays for itself when it is long.
  constexpr int shortest_copy = 8;
  constexpr int longest_blended_gap = 8;
  runs_.clear();
  row_start_.assign(static_cast<std::size_t>(std::max(height_, 0)) + 1, 0);
  // Runs keep their place and length in 16 bits. An image too wide for that, like one without
  // pixels, is left with no runs, and `draw` then returns at once.
  if (width_ <= 0 || height_ <= 0 || width_ > 65535) {
    width_ = std::max(0, std::min(width_, 65535));
    return;
  }
  const auto push = [this](int from, int to, bool opaque) {
    runs_.push_back(Run{static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to - from), opaque});
  };
  for (int y = 0; y < height_; ++y) {
    row_start_[y] = static_cast<std::uint32_t>(runs_.size());
    const std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * pitch_;
    int x = 0;
    while (x < width_) {
      while (x < width_ && (row[x] >> 24) == 0) ++x;
      int blended_from = -1;
      while (x < width_ && (row[x] >> 24) != 0) {
        int end = x;
        while (end < width_ && (row[end] >> 24) == 255) ++end;
        if (end - x >= shortest_copy) {
          // The blended run gathered so far must be stored before the opaque one, to keep the
          // row's runs in order from left to right.
          if (blended_from >= 0) push(blended_from, x, false);
          blended_from = -1;
          push(x, end, true);
          x = end;
        } else {
          if (blended_from < 0) blended_from = x;
          // At a translucent pixel `end` has not moved from x, so a step of one is forced, without
          // which the loop would never end. A short opaque stretch is passed in one go.
          x = std::max(end, x + 1);
        }
        // A short clear gap with more to blend after it is blended through
        // (a clear pixel blends as nothing in every mode): one run costs
        // less than two. Antialiased letters are full of such gaps.
        if (blended_from >= 0 && x < width_ && (row[x] >> 24) == 0) {
          int gap_end = x;
          while (gap_end < width_ && gap_end - x < longest_blended_gap && (row[gap_end] >> 24) == 0) ++gap_end;
          // Up to eight clear pixels are bridged when a visible one follows. After nine, or where
          // the row ends first, x stays on the clear pixel, which ends the inner loop and closes
          // the run where the gap begins.
          if (gap_end < width_ && (row[gap_end] >> 24) != 0) x = gap_end;
        }
      }
      if (blended_from >= 0) push(blended_from, x, false);
    }
  }
  row_start_[height_] = static_cast<std::uint32_t>(runs_.size());
}

// One opaque run must hold the whole stretch. Since runs go from left to right, the search stops
// at the first that begins past `first`. False does not prove a gap: five opaque pixels between
// translucent ones are filed in a blended run, and asking for just those five answers false.
bool SpanImage::opaque_across(int row, int first, int last) const {
  if (row < 0 || row >= height_ || first < 0 || last > width_ || first >= last || runs_.empty()) return false;
  for (std::uint32_t r = row_start_[row]; r < row_start_[row + 1]; ++r) {
    const Run run = runs_[r];
    if (run.x > first) return false;
    if (run.opaque && run.x + run.length >= last) return true;
  }
  return false;
}

void SpanImage::draw(const Canvas& canvas, int x, int y, Blend mode, std::uint32_t fade, PixelRect clip) const {
  if (fade == 0 || runs_.empty()) return;
  const int ox = x + left_, oy = y + top_;
  const PixelRect area = intersect(intersect(clip, canvas.bounds()), PixelRect{ox, oy, ox + width_, oy + height_});
  if (area.left >= area.right || area.top >= area.bottom) return;
  // From here columns and rows are counted within the image. Drawn with its left edge at -3 on a
  // canvas starting at 0, an image has `first` = 3, and `out` stands for its column 0 although
  // that lies off the canvas; `from` is never below `first`.
  const int first = area.left - ox, last = area.right - ox;
  for (int row = area.top - oy; row < area.bottom - oy; ++row) {
    std::uint32_t* out = canvas.pixels + static_cast<std::size_t>(oy + row) * canvas.pitch + ox;
    const std::uint32_t* in = pixels_ + static_cast<std::size_t>(row) * pitch_;
    // Blended runs are rounded up to whole groups of four pixels where the
    // row and the clip allow: a transparent pixel over another leaves it as
    // it was, and `done` keeps any pixel from being blended twice.
    int done = first;
    for (std::uint32_t r = row_start_[row]; r < row_start_[row + 1]; ++r) {
      const Run run = runs_[r];
      // Starting no earlier than `done` both applies the left clip and leaves out pixels that the
      // run before already took when it was rounded up.
      const int from = std::max<int>(run.x, done);
      const int to = std::min<int>(run.x + run.length, last);
      if (from >= to) continue;
      switch (mode) {
        case Blend::additive: add_span(out + from, in + from, to - from, fade); break;
        case Blend::multiply: mix_span(out + from, in + from, to - from, fade, multiply); break;
        default:
          // An opaque run can be copied only at full strength; faded, it lets the canvas show
          // through and has to be blended like the others.
          if (run.opaque && fade == 255) {
            copy_span(out + from, in + from, static_cast<std::size_t>(to - from));
            done = to;
          } else {
            // A run of 5 from column 10 is taken to 18, or to `last` if that comes first. Should
            // the next run begin at 16, its first two pixels are blended here and it goes on from
            // 18. That holds for an opaque run too, as an opaque pixel blended over gives itself.
            const int end = std::min(from + (to - from + 3) / 4 * 4, last);
            over_span(out + from, in + from, end - from, fade);
            done = end;
          }
          break;
      }
    }
  }
}

// ---- turned and scaled frames ----

namespace {

// The box, relative to the whole-pixel draw point, that the transformed
// frame covers.
PixelRect transformed_box(const FrameSource& source, const Transform& how, double c, double s) {
  double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
  for (const double px : {0.0, static_cast<double>(source.width)})
    for (const double py : {0.0, static_cast<double>(source.height)}) {
      const double dx = (px - source.xorigin) * how.xscale, dy = (py - source.yorigin) * how.yscale;
      // Rows count downwards, so a positive angle turns the frame anticlockwise as seen: at 90
      // degrees a point one pixel right of the origin lands at (0, -1), one row above it.
      const double rx = dx * c + dy * s, ry = -dx * s + dy * c;
      min_x = std::min(min_x, rx);
      max_x = std::max(max_x, rx);
      min_y = std::min(min_y, ry);
      max_y = std::max(max_y, ry);
    }
  constexpr double limit = 1 << 20;
  // A frame reaching 1048576 pixels or more from the draw point is given up as an empty box, since
  // its corners might not fit the casts to int below. The others are rounded outwards, so that
  // pixels covered in part are inside the box.
  if (!(min_x > -limit && max_x < limit && min_y > -limit && max_y < limit)) return PixelRect{};
  return PixelRect{static_cast<int>(std::floor(min_x)), static_cast<int>(std::floor(min_y)),
                   static_cast<int>(std::ceil(max_x)), static_cast<int>(std::ceil(max_y))};
}

// The part [from, to) of the line p0 + t × step that lies in [0, size), as
// whole t, a pixel wider on each side: the exact test is made per pixel.
void clip_line(double p0, double step, double size, double& from, double& to) {
  if (step == 0) {
    // The line never moves on this axis, so it lies inside for all t or for none; `to = from`
    // marks none.
    if (!(p0 >= 0 && p0 < size)) to = from;
    return;
  }
  double a = -p0 / step, b = (size - p0) / step;
  // A negative step, as in a mirrored frame, meets the far edge first, so the two ends change
  // places.
  if (a > b) std::swap(a, b);
  // The range is only ever narrowed, so calls for x and then y leave the part inside on both. With
  // p0 = -3, step 0.5 and size 10 the line is inside from t = 6 to 26, and the range kept is 5 to
  // 27.
  from = std::max(from, std::floor(a) - 1);
  to = std::min(to, std::ceil(b) + 1);
}

// A tint and opacity as a turned or scaled draw applies them to a mixed
// sample: each channel times its factor / 256, rounded.
struct TintFactors {
  // The colour factors take in the opacity, as the pixels are premultiplied. At alpha 0.5 `fa` is
  // 128; a tint channel of 255 then gives 128 and one of 128 gives 64. No colour factor exceeds
  // `fa`, so a tinted pixel's colours stay within its opacity.
  TintFactors(Color tint, double alpha)
      : fa(static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256))),
        fr(channel(tint.r)), fg(channel(tint.g)), fb(channel(tint.b)) {}
  // A factor of 256 gives each channel back exactly, (p × 256 + 128) >> 8 = p, so leaving the
  // tinting out in this case changes no pixel.
  bool untouched() const { return fa == 256 && fr == 256 && fg == 256 && fb == 256; }
  std::uint32_t operator()(std::uint32_t p) const {
    return (((p >> 24) * fa + 128) >> 8) << 24 | ((((p >> 16) & 0xFF) * fr + 128) >> 8) << 16 |
           ((((p >> 8) & 0xFF) * fg + 128) >> 8) << 8 | (((p & 0xFF) * fb + 128) >> 8);
  }
  // `fa` has to be declared first: members are initialised in the order of this line, and
  // `channel` reads `fa` to work out the other three.
  std::uint32_t fa, fr, fg, fb;

 private:
  std::uint32_t channel(std::uint8_t tint) const { return (tint * fa + 127) / 255; }
};

#if defined(__SSE2__)
// `sample` below in SSE2, to the same values: the four pixels widened to
// 16-bit channels, mixed across and then down by a × (256 − t) + b × t + 128
// over 256 (which never passes 65535, so the lanes' wrapping on the way
// leaves it whole), then tinted and faded by channel × factor + 128 over
// 256. `factors` holds the factors of blue, green, red and opacity.
inline std::uint32_t sample_sse2(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1,
                                 std::uint32_t tx, std::uint32_t ty, bool untouched, __m128i factors) {
  __m128i four;  // p00 p10 p01 p11
  // Two neighbouring pixels are fetched by one 8-byte load in each row. In the frame's last column
  // x1 equals x0 and such a load would take in a pixel beyond the frame, so the four are then
  // gathered singly.
  if (x1 == x0 + 1) {
    four = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + x0)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + x0)));
  } else {
    four = _mm_setr_epi32(static_cast<int>(row0[x0]), static_cast<int>(row0[x1]), static_cast<int>(row1[x0]),
                          static_cast<int>(row1[x1]));
  }
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, zero)) == 0xFFFF) return 0;
  const __m128i paired = _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 1, 2, 0));  // p00 p01 p10 p11
  // The left pixels of both rows share one register and the right pixels the other, so a single
  // mix across serves the upper and the lower row.
  const __m128i lefts = _mm_unpacklo_epi8(paired, zero), rights = _mm_unpackhi_epi8(paired, zero);
  const __m128i half = _mm_set1_epi16(128);
  const auto mix = [&](__m128i a, __m128i b, std::uint32_t t) {
    // Written as a × 256 + (b − a) × t, which needs one multiplication. A negative difference
    // wraps, and the addition wraps it back: for a = 200, b = 100 and t = 64, 51200 − 6400 + 128 =
    // 44928, and over 256 that is 175.
    const __m128i sum = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), _mm_set1_epi16(static_cast<short>(t))));
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
  };
  const __m128i across = mix(lefts, rights, tx);  // upper row's pixel, lower row's
  __m128i p = mix(across, _mm_unpackhi_epi64(across, across), ty);
  if (!untouched) p = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, factors), half), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
}
#endif

// Calls put(rx, ry, pixel) with the premultiplied result for every pixel of
// `area` (relative to the draw point) that the frame covers. Along a row the
// sample point moves in steps of 1/65536 px.
template <class Put>
void transform_pixels(const FrameSource& source_given, const Transform& how_given, PixelRect area, double c, double s,
                      Put put) {
  // Copies of our own: `put` writes pixels, which the compiler must take as
  // perhaps changing anything reached through a reference.
  const FrameSource source = source_given;
  const Transform how = how_given;
  // Positions are held in 32 bits with 16 for the fraction. A side of 16384 comes to 2^30 in that
  // form, which leaves room for the half pixel added and the steps past the edge.
  if (source.width <= 0 || source.height <= 0 || source.width > 16384 || source.height > 16384) return;
  const double ix = 1.0 / how.xscale, iy = 1.0 / how.yscale;
  const double w = source.width, h = source.height;
  const TintFactors tinted(how.tint, how.alpha);
  if (tinted.fa == 0) return;
  const bool untouched = tinted.untouched();
  // The turn and scale undone: one canvas pixel to the right moves the sample point by this much
  // in the frame. Unturned and at twice the width, `dax` is 0.5, half a frame pixel.
  const double dax = c * ix, day = s * iy;
  constexpr double one = 65536;
  const auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * one)); };
  const std::int32_t step_x = fixed(dax), step_y = fixed(day);
  // Sample points (frame position less half a pixel) from -1/2 up to the
  // last pixel's centre lie inside the frame.
  const std::uint32_t span_x = static_cast<std::uint32_t>(source.width) << 16;
  const std::uint32_t span_y = static_cast<std::uint32_t>(source.height) << 16;
  const std::int32_t last_x = (source.width - 1) << 16, last_y = (source.height - 1) << 16;
  // The pixel holding frame point v, as a sample point with no share of its
  // neighbour.
  const auto nearest = [](double v, std::int32_t last) {
    // The fraction comes out as zero, so the weight of the right or lower neighbour is 0 and the
    // mix returns the chosen pixel: 2.7 gives pixel 2 alone.
    return std::clamp(static_cast<std::int32_t>(std::floor(v)) << 16, 0, last);
  };
  // The four samples around a point, mixed and then tinted and faded.
  const auto sample = [&](const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1, std::uint32_t tx,
                          std::uint32_t ty) -> std::uint32_t {
    const std::uint32_t p00 = row0[x0], p10 = row0[x1], p01 = row1[x0], p11 = row1[x1];
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    std::uint32_t p = lerp_packed(lerp_packed(p00, p10, tx), lerp_packed(p01, p11, tx), ty);
    if (!untouched) p = tinted(p);
    return p;
  };
  const std::uint32_t* const frame_pixels =
      source.pixels + static_cast<std::ptrdiff_t>(source.top) * source.pitch + source.left;
  const std::ptrdiff_t frame_pitch = source.pitch;
  const auto frame_row = [frame_pixels, frame_pitch](int y) { return frame_pixels + y * frame_pitch; };
  // A sine of exactly 0 comes from an angle of 0. For 180 degrees rounding leaves it near 1e-16,
  // so a half turn takes the general path further down.
  if (s == 0) {
    // Not turned: every row takes the same columns, worked out once.
    struct Column {
      int x0 = 0, x1 = 0;
      std::uint32_t tx = 0;
    };
    thread_local std::vector<Column> columns;
    const double ax = source.xorigin + 0.5 * c * ix;
    double from = area.left, to = area.right;
    clip_line(ax, dax, w, from, to);
    if (!(from < to)) return;
    const int first = static_cast<int>(from), end = static_cast<int>(to);
    columns.clear();
    // The range starts inside out, so if no column falls in the frame `count` below comes to 0
    // rather than to a stray width.
    int inside_from = end, inside_to = first;
    for (int rx = first; rx < end; ++rx) {
      const std::int32_t qx = fixed(ax + rx * dax - 0.5);
      Column column;
      // One unsigned comparison tests both ends, as a negative sum wraps to a huge number. In a
      // frame 4 pixels wide, values from -32768 to 229375 pass.
      if (static_cast<std::uint32_t>(qx + 32768) < span_x) {
        const std::int32_t cx = source.smooth ? std::clamp(qx, 0, last_x) : nearest(ax + rx * dax, last_x);
        column.x0 = cx >> 16;
        // At the last column the comparison adds 0, so the edge pixel is its own neighbour. A `cx`
        // of 180224, that is 2.75, gives columns 2 and 3 with a weight of 192 / 256 for column 3.
        column.x1 = column.x0 + (column.x0 < source.width - 1);
        column.tx = (cx >> 8) & 0xFF;
        inside_from = std::min(inside_from, rx);
        inside_to = std::max(inside_to, rx + 1);
      }
      columns.push_back(column);
    }
    // Each frame row mixed across once for all the rows drawn from it: an
    // enlarged picture takes every frame row for several rows in a row.
    // The sums are those of `sample`, across first and then down.
    struct Across {
      int y = -1;
      std::vector<std::uint32_t> pixels;
    };
    thread_local Across across[2];
    // The buffers outlive the call to save allocating them again, but the rows in them belong to
    // an earlier draw and must be forgotten.
    across[0].y = across[1].y = -1;
    const std::size_t count = static_cast<std::size_t>(std::max(0, inside_to - inside_from));
    thread_local std::vector<std::uint32_t> down;
    down.resize(count);
    // Returns row y mixed across, from the two rows kept if it is there. `keep` names the row
    // whose buffer must not be overwritten, because the caller still holds a pointer to it. With
    // rows 3 and 4 kept and 4 and 5 wanted, 4 is found and 5 replaces 3.
    const auto mixed_across = [&](int y, int keep) -> const std::uint32_t* {
      for (Across& kept : across)
        if (kept.y == y) return kept.pixels.data();
      Across& slot = across[across[0].y == keep ? 1 : 0];
      slot.y = y;
      slot.pixels.resize(count);
      const std::uint32_t* row = frame_row(y);
      for (std::size_t i = 0; i < count; ++i) {
        const Column& column = columns[static_cast<std::size_t>(inside_from - first) + i];
        slot.pixels[i] = lerp_packed(row[column.x0], row[column.x1], column.tx);
      }
      return slot.pixels.data();
    };
    for (int ry = area.top; ry < area.bottom; ++ry) {
      const std::int32_t qy = fixed(source.yorigin + (ry + 0.5) * c * iy - 0.5);
      if (static_cast<std::uint32_t>(qy + 32768) >= span_y) continue;
      const std::int32_t cy =
          source.smooth ? std::clamp(qy, 0, last_y) : nearest(source.yorigin + (ry + 0.5) * c * iy, last_y);
      const int y0 = cy >> 16;
      const int y1 = y0 + (y0 < source.height - 1);
      const std::uint32_t* top = mixed_across(y0, -1);
      const std::uint32_t* bottom = mixed_across(y1, y0);
      const std::uint32_t ty = (cy >> 8) & 0xFF;
      lerp_rows(top, bottom, ty, down.data(), count);
      for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = down[i];
        if (!untouched) p = tinted(p);
        if ((p >> 24) != 0) put(inside_from + static_cast<int>(i), ry, p);
      }
    }
    return;
  }
#if defined(__SSE2__)
  const bool wide = simd_level() >= SimdLevel::sse2;
  const __m128i factors = _mm_setr_epi16(static_cast<short>(tinted.fb), static_cast<short>(tinted.fg),
                                         static_cast<short>(tinted.fr), static_cast<short>(tinted.fa), 0, 0, 0, 0);
#endif
  for (int ry = area.top; ry < area.bottom; ++ry) {
    const double wy = ry + 0.5;
    // Frame coordinates of pixel rx's centre: (ax + rx × dax, ay + rx × day).
    const double ax = source.xorigin + (0.5 * c - wy * s) * ix;
    const double ay = source.yorigin + (0.5 * s + wy * c) * iy;
    double from = area.left, to = area.right;
    clip_line(ax, dax, w, from, to);
    clip_line(ay, day, h, from, to);
    if (!(from < to)) continue;
    const int first = static_cast<int>(from), end = static_cast<int>(to);
    // The start is worked out afresh in each row, so the rounding of the steps builds up along one
    // row at most: half of 1/65536 a pixel, under a hundredth of a frame pixel after 1000.
    std::int32_t qx = fixed(ax + first * dax - 0.5), qy = fixed(ay + first * day - 0.5);
    for (int rx = first; rx < end; ++rx, qx += step_x, qy += step_y) {
      if (static_cast<std::uint32_t>(qx + 32768) >= span_x || static_cast<std::uint32_t>(qy + 32768) >= span_y)
        continue;
      // The frame's edge repeats: a point left of the first centre takes it.
      std::int32_t cx = std::clamp(qx, 0, last_x), cy = std::clamp(qy, 0, last_y);
      if (!source.smooth) {
        // Adding 32768 undoes the half pixel taken off for mixing, so that the floor finds the
        // pixel the point lies in.
        cx = nearest((qx + 32768) / one, last_x);
        cy = nearest((qy + 32768) / one, last_y);
      }
      const int x0 = cx >> 16, y0 = cy >> 16;
      const std::uint32_t* row0 = frame_row(y0);
      // The last row serves as its own lower neighbour, so nothing below the frame is read.
      const std::uint32_t* row1 = y0 < source.height - 1 ? row0 + frame_pitch : row0;
      const int x1 = x0 + (x0 < source.width - 1);
      const std::uint32_t tx = (cx >> 8) & 0xFF, ty = (cy >> 8) & 0xFF;
#if defined(__SSE2__)
      const std::uint32_t p =
          wide ? sample_sse2(row0, row1, x0, x1, tx, ty, untouched, factors) : sample(row0, row1, x0, x1, tx, ty);
#else
      const std::uint32_t p = sample(row0, row1, x0, x1, tx, ty);
#endif
      if ((p >> 24) != 0) put(rx, ry, p);
    }
  }
}

void sin_cos(double angle, double& s, double& c) {
  const double radians = angle * 3.14159265358979323846 / 180.0;
  s = std::sin(radians);
  c = std::cos(radians);
}

}  // namespace

void draw_transformed(const Canvas& canvas, const FrameSource& source, const Transform& how, Blend mode,
                      PixelRect clip) {
  if (how.xscale == 0 || how.yscale == 0 || !source.pixels) return;
  double s = 0, c = 1;
  sin_cos(how.angle, s, c);
  const PixelRect box = transformed_box(source, how, c, s);
  const PixelRect limits = intersect(clip, canvas.bounds());
  // The box is relative to the draw point, so the clip is brought there too: with the draw point
  // at 100, a clip from 90 becomes one from -10. `rx` and `ry` may thus be negative, and `target`
  // adds them as signed offsets.
  const PixelRect area = intersect(box, PixelRect{limits.left - how.x, limits.top - how.y, limits.right - how.x,
                                                  limits.bottom - how.y});
  if (area.left >= area.right || area.top >= area.bottom) return;
  // The draw point's pixel, and the pitch, held apart from the canvas.
  std::uint32_t* const origin = canvas.pixels + static_cast<std::ptrdiff_t>(how.y) * canvas.pitch + how.x;
  const std::ptrdiff_t pitch = canvas.pitch;
  const auto target = [origin, pitch](int rx, int ry) -> std::uint32_t& { return origin[ry * pitch + rx]; };
  // The mode is chosen once here, and each case gets a pixel loop of its own with its blend built
  // in.
  switch (mode) {
    case Blend::additive:
      transform_pixels(source, how, area, c, s, [&](int rx, int ry, std::uint32_t p) {
        std::uint32_t& d = target(rx, ry);
        d = add(d, p);
      });
      break;
    case Blend::multiply:
      transform_pixels(source, how, area, c, s, [&](int rx, int ry, std::uint32_t p) {
        std::uint32_t& d = target(rx, ry);
        d = multiply(d, p);
      });
      break;
    default:
      transform_pixels(source, how, area, c, s, [&](int rx, int ry, std::uint32_t p) {
        std::uint32_t& d = target(rx, ry);
        d = over(d, p);
      });
      break;
  }
}

namespace {

#if KIVRA_HAS_AVX2
// The sums of `fill_rect_over` below eight pixels a step: each channel
// times `keep`, divided by 255 rounding down, plus the colour's share.
KIVRA_AVX2 inline __m256i fill_over16x8(__m256i d, __m256i keeps, __m256i adds) {
  // The 16-bit lanes suffice: m is at most 255 × 255 = 65025, and m + 1 + (m >> 8) then 65280. The
  // kept part is at most `keep` and the added share at most 255 − `keep`, so the sum stays within
  // a byte.
  const __m256i m = _mm256_mullo_epi16(d, keeps);
  return _mm256_add_epi16(
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(m, _mm256_set1_epi16(1)), _mm256_srli_epi16(m, 8)), 8), adds);
}

// Returns how many pixels it filled, a multiple of eight; the caller goes on from there with the
// rest of the row.
KIVRA_AVX2 int fill_over_avx2(std::uint32_t* out, int width, std::uint32_t keep, const std::uint32_t colour[4]) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keeps = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i adds = _mm256_set1_epi64x(static_cast<long long>(
      std::uint64_t{colour[0]} | std::uint64_t{colour[1]} << 16 | std::uint64_t{colour[2]} << 32 |
      std::uint64_t{colour[3]} << 48));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
    // Unpacking and packing both work within each 128-bit half, so the pixels come back in their
    // order without a further shuffle.
    const __m256i low = fill_over16x8(_mm256_unpacklo_epi8(d, zero), keeps, adds);
    const __m256i high = fill_over16x8(_mm256_unpackhi_epi8(d, zero), keeps, adds);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
  }
  return x;
}
#endif

}  // namespace

void fill_rect_over(const Canvas& canvas, PixelRect rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
  const PixelRect area = intersect(rect, canvas.bounds());
  if (area.left >= area.right || area.top >= area.bottom) return;
  // x / 255 rounded down, for x from 0 to 255 × 255.
  const auto down255 = [](std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
  // At a = 128, `keep` is 127 and a red of 255 has a share of 128. Over an opaque pixel the
  // opacity becomes 127 + 128 = 255, so an opaque canvas stays opaque.
  const std::uint32_t keep = 255u - a;
  const std::uint32_t colour[4] = {down255(std::uint32_t{b} * a), down255(std::uint32_t{g} * a),
                                   down255(std::uint32_t{r} * a), a};
  const int width = area.right - area.left;
  if (a == 255) {
    // Nothing of what was there is kept: a plain fill.
    const std::uint32_t pixel = 0xFF000000u | colour[2] << 16 | colour[1] << 8 | colour[0];
    for (int y = area.top; y < area.bottom; ++y)
      std::fill_n(canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch + area.left, width, pixel);
    return;
  }
  const SimdLevel level = simd_level();
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* out = canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch + area.left;
    // The loops share x, each taking over where the wider one stopped: with AVX2 a row of 15
    // pixels goes as 8, then 4, then 3 singly.
    int x = 0;
#if KIVRA_HAS_AVX2
    if (level == SimdLevel::avx2) x = fill_over_avx2(out, width, keep, colour);
#endif
#if defined(__SSE2__)
    if (level >= SimdLevel::sse2) {
      const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
      const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
      const __m128i adds = _mm_setr_epi16(static_cast<short>(colour[0]), static_cast<short>(colour[1]),
                                          static_cast<short>(colour[2]), static_cast<short>(colour[3]),
                                          static_cast<short>(colour[0]), static_cast<short>(colour[1]),
                                          static_cast<short>(colour[2]), static_cast<short>(colour[3]));
      const auto mix = [&](__m128i d) {
        const __m128i m = _mm_mullo_epi16(d, keeps);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8), adds);
      };
      for (; x + 4 <= width; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i low = mix(_mm_unpacklo_epi8(d, zero)), high = mix(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
      }
    }
#endif
    (void)level;
    for (; x < width; ++x) {
      std::uint32_t pixel = 0;
      for (int channel = 0; channel < 4; ++channel)
        pixel |= (down255(((out[x] >> (8 * channel)) & 0xFF) * keep) + colour[channel]) << (8 * channel);
      out[x] = pixel;
    }
  }
}

// The same box a draw would fill, moved to the draw point but not clipped to a canvas.
PixelRect transformed_bounds(const FrameSource& source, const Transform& how) {
  if (how.xscale == 0 || how.yscale == 0 || !source.pixels) return PixelRect{};
  double s = 0, c = 1;
  sin_cos(how.angle, s, c);
  const PixelRect box = transformed_box(source, how, c, s);
  return PixelRect{box.left + how.x, box.top + how.y, box.right + how.x, box.bottom + how.y};
}

std::vector<SpanImage> transformed_images(const FrameSource& source, const Transform& how,
                                          const std::vector<Tinting>& tints, int from) {
  // There is one image for each tint whatever happens; on an early return they are all empty, so
  // the caller can still index them by tint.
  std::vector<SpanImage> images(tints.size());
  if (how.xscale == 0 || how.yscale == 0 || !source.pixels || tints.empty()) return images;
  double s = 0, c = 1;
  sin_cos(how.angle, s, c);
  const PixelRect box = transformed_box(source, how, c, s);
  const int width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return images;
  std::vector<TintFactors> factors;
  std::vector<std::vector<std::uint32_t>> pixels;
  for (const Tinting& tinting : tints) {
    factors.emplace_back(tinting.tint, tinting.alpha);
    pixels.emplace_back(static_cast<std::size_t>(width) * height, 0);
  }
  // The samples mixed once, untinted, and each tint applied to them as a
  // draw in that tint applies it.
  Transform plain = how;
  plain.tint = c_white;
  plain.alpha = 1;
  // Columns left of `from`, counted from the draw point, are not sampled and stay clear, while the
  // images keep the size and place of the full box.
  const PixelRect area{std::max(box.left, from), box.top, box.right, box.bottom};
  transform_pixels(source, plain, area, c, s, [&](int rx, int ry, std::uint32_t p) {
    const std::size_t at = static_cast<std::size_t>(ry - box.top) * width + static_cast<std::size_t>(rx - box.left);
    for (std::size_t i = 0; i < factors.size(); ++i) {
      if (factors[i].fa == 0) continue;
      const std::uint32_t q = factors[i].untouched() ? p : factors[i](p);
      // A faint sample may fade to no opacity, and its place then keeps the zero it was filled
      // with.
      if ((q >> 24) != 0) pixels[i][at] = q;
    }
  });
  for (std::size_t i = 0; i < images.size(); ++i)
    images[i] = SpanImage(std::move(pixels[i]), width, height, box.left, box.top);
  return images;
}

SpanImage transformed_image(const FrameSource& source, const Transform& how) {
  ImageInMaking making(source, how);
  // The largest count asks for more rows than a box can have, so this one call makes the whole
  // image.
  making.advance(SIZE_MAX);
  return making.finish();
}

// The source's pixels must stay in place until the last `advance`. Where there is nothing to draw,
// or the box is over 8192 a side, `pixels_` stays empty and `finish` gives an empty image.
ImageInMaking::ImageInMaking(const FrameSource& source, const Transform& how) : source_(source), how_(how) {
  if (how.xscale == 0 || how.yscale == 0 || !source.pixels) return;
  sin_cos(how.angle, s_, c_);
  const PixelRect box = transformed_box(source, how, c_, s_);
  const int width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
  box_ = box;
  next_row_ = box.top;
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

bool ImageInMaking::advance(std::size_t pixels) {
  if (made()) return true;
  const int width = box_.right - box_.left;
  // At least one row is made in each call, so a count below the width still gets on. At a width of
  // 300, a count of 1000 makes 3 rows.
  const std::size_t rows = std::max<std::size_t>(1, pixels / static_cast<std::size_t>(width));
  // Compared before the cast to int, which a very large row count would not survive.
  const int end = rows >= static_cast<std::size_t>(box_.bottom - next_row_) ? box_.bottom
                                                                            : next_row_ + static_cast<int>(rows);
  // Each row's sample points are worked out from its own number, so bands made in separate calls
  // join without a seam.
  const PixelRect band{box_.left, next_row_, box_.right, end};
  std::uint32_t* const corner = pixels_.data();
  const PixelRect box = box_;
  transform_pixels(source_, how_, band, c_, s_, [corner, box, width](int rx, int ry, std::uint32_t p) {
    corner[static_cast<std::size_t>(ry - box.top) * width + (rx - box.left)] = p;
  });
  next_row_ = end;
  return made();
}

// The pixels are moved out, so this yields the image once; a second call finds them gone and
// returns an empty one.
SpanImage ImageInMaking::finish() {
  if (!made() || pixels_.empty()) return SpanImage{};
  const int width = box_.right - box_.left, height = box_.bottom - box_.top;
  return SpanImage(std::move(pixels_), width, height, box_.left, box_.top);
}

}  // namespace platform
