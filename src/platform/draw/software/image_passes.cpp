// The passes over a whole image: the view scaled into a window's pixels
// every frame it is shown, and layers composed over the view.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_math.h"
#include "platform/draw/software/pixel_rows.h"
#include "platform/draw/software/software_canvas.h"

namespace platform {

namespace {

// Where an output pixel's centre falls between two picture pixels: the left
// (or upper) one and the weight of the other, in 1/256. Past the last centre
// the pair is the last two pixels, weighted wholly to the last.
void place(int out, int out_size, int size, int& first, std::uint32_t& weight) {
  // Pixel centres are matched, hence the two halves. Scaling 2 pixels to 4, output 1 gives 1.5 * 2
  // / 4 - 0.5 = 0.25, so first is 0 and weight 64; output 3 gives 1.25, clamped to 1, so first is
  // 0 and weight 256.
  const double at = std::clamp((out + 0.5) * size / out_size - 0.5, 0.0, size - 1.0);
  // The cap keeps first + 1 a valid index, which holds only for a size of at least 2.
  first = std::min(static_cast<int>(at), size - 2);
  weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
}

// The columns of the scaled copy, kept while the window keeps its size.
struct CopyColumns {
  // No drawable box has a width of -1, so the first call always builds the table.
  int box_w = -1, width = -1, from = 0, to = 0;
  ScaledColumns columns;

  const ScaledColumns& for_box(int box_w_now, int width_now, int from_now, int to_now) {
    if (box_w_now == box_w && width_now == width && from_now == from && to_now == to) return columns;
    box_w = box_w_now;
    width = width_now;
    from = from_now;
    to = to_now;
    columns.first.resize(static_cast<std::size_t>(to - from));
    columns.weight.resize(columns.first.size());
    // Positions count from the box's left edge, while the table starts at the first visible
    // column, hence the x - from index.
    for (int x = from; x < to; ++x) {
      int first = 0;
      std::uint32_t weight = 0;
      place(x, box_w, width, first, weight);
      columns.first[static_cast<std::size_t>(x - from)] = first;
      columns.weight[static_cast<std::size_t>(x - from)] = static_cast<std::int32_t>(weight);
    }
    columns.group(width);
    return columns;
  }
};

}  // namespace

// Clips the box to the canvas, copies rows straight when the sizes match, and otherwise blends two
// picture rows into one and scales that across. Both pitches count pixels, not bytes.
void draw_scaled_copy(const Canvas& canvas, PixelRect box, const std::uint32_t* pixels, int pitch, int width,
                      int height) {
  const int box_w = box.right - box.left, box_h = box.bottom - box.top;
  // Scaling reads pairs of neighbouring pixels, so a picture under two pixels either way is not
  // drawn.
  if (!pixels || width < 2 || height < 2 || box_w <= 0 || box_h <= 0) return;
  const PixelRect area = intersect(box, canvas.bounds());
  if (area.left >= area.right || area.top >= area.bottom) return;
  if (box_w == width && box_h == height) {
    for (int y = area.top; y < area.bottom; ++y)
      copy_span(canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch + area.left,
                pixels + static_cast<std::size_t>(y - box.top) * pitch + (area.left - box.left),
                static_cast<std::size_t>(area.right - area.left));
    return;
  }
  // One table per thread: calls that alternate between sizes or clips rebuild it each time.
  thread_local CopyColumns kept;
  // Offsets are taken from the box, not the clipped area, so a partly hidden box samples the same
  // picture columns as a whole one.
  const ScaledColumns& columns = kept.for_box(box_w, width, area.left - box.left, area.right - box.left);
  thread_local std::vector<std::uint32_t> down;
  // Sized before the loop takes its data pointer, as a resize may move the buffer.
  down.resize(static_cast<std::size_t>(width));
  for (int y = area.top; y < area.bottom; ++y) {
    int y0 = 0;
    std::uint32_t ty = 0;
    place(y - box.top, box_h, height, y0, ty);
    // Down first, the whole row (none to mix where the row falls on a
    // picture row), then across.
    const std::uint32_t* upper = pixels + static_cast<std::size_t>(y0) * pitch;
    // A weight of 0 or 256 lies wholly on one row, which is then read in place; the pointer
    // comparison below tells whether blending is needed.
    const std::uint32_t* mixed = ty == 0 ? upper : ty == 256 ? upper + pitch : down.data();
    if (mixed == down.data()) lerp_rows(upper, upper + pitch, ty, down.data(), static_cast<std::size_t>(width));
    scale_row_opaque(mixed, columns, canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch + area.left);
  }
}

// Exchanges the red and blue bytes in place and forces full opacity: 0x80112233 becomes
// 0xFF332211. A second pass restores the colours but not the old alpha.
void swap_red_blue_opaque(const Canvas& canvas, PixelRect rect) {
  const PixelRect area = intersect(rect, canvas.bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.pitch;
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t p = row[x];
      row[x] = (p & 0x0000FF00u) | 0xFF000000u | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
}

// ---- layers ----

namespace {

template <class Mix>
void compose_rows(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width, int height,
                  Mix mix) {
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = image + static_cast<std::size_t>(y) * pitch;
    const std::uint32_t* in = layer + static_cast<std::size_t>(y) * layer_pitch;
    for (int x = 0; x < width; ++x) out[x] = mix(in[x], out[x]);
  }
}

}  // namespace

// Both the additive and the default mix weigh the layer's straight colour by its own alpha times
// the fade, and leave the image's alpha byte as it was.
void compose_layer(std::uint32_t* image, int pitch, const std::uint32_t* layer, int layer_pitch, int width,
                   int height, double alpha, Blend mode) {
  using pixel::div255;
  const std::uint32_t fade = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
  auto channel = [](std::uint32_t v, int shift) { return (v >> shift) & 0xFFu; };
  switch (mode) {
    case Blend::multiply:
      // A whole-screen pass every night frame.
      for (int y = 0; y < height; ++y)
        multiply_span(image + static_cast<std::size_t>(y) * pitch, layer + static_cast<std::size_t>(y) * layer_pitch,
                      width);
      break;
    case Blend::additive:
      compose_rows(image, pitch, layer, layer_pitch, width, height, [&](std::uint32_t s, std::uint32_t d) {
        const std::uint32_t a = div255(channel(s, 24) * fade);
        // Capped before packing, since a sum such as 200 + 100 would carry into the next channel.
        const std::uint32_t r = std::min(255u, channel(d, 16) + div255(channel(s, 16) * a));
        const std::uint32_t g = std::min(255u, channel(d, 8) + div255(channel(s, 8) * a));
        const std::uint32_t b = std::min(255u, channel(d, 0) + div255(channel(s, 0) * a));
        return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
      });
      break;
    default:
      compose_rows(image, pitch, layer, layer_pitch, width, height, [&](std::uint32_t s, std::uint32_t d) {
        const std::uint32_t a = div255(channel(s, 24) * fade), keep = 255 - a;
        // The weights a and keep add up to 255, so the result cannot exceed a byte: layer 200 over
        // image 100 at a = 51 gives (10200 + 20400) / 255 = 120.
        const std::uint32_t r = div255(channel(s, 16) * a + channel(d, 16) * keep);
        const std::uint32_t g = div255(channel(s, 8) * a + channel(d, 8) * keep);
        const std::uint32_t b = div255(channel(s, 0) * a + channel(d, 0) * keep);
        return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
      });
      break;
  }
}

}  // namespace platform
