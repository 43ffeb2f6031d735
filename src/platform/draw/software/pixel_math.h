#pragma once
// The per-pixel sums of the software image, on packed 0xAARRGGBB pixels,
// shared by its loops. Every wider form of a loop gives these very values.
#include <algorithm>
#include <cstdint>

namespace platform::pixel {

constexpr std::uint32_t rb_mask = 0x00FF00FFu;

// x / 255 rounded, for x from 0 to 255 × 255.
inline std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// All four channels times f / 255 (f from 0 to 255), rounded, two channels
// to a multiply.
inline std::uint32_t scale_packed(std::uint32_t v, std::uint32_t f) {
  std::uint32_t rb = (v & rb_mask) * f + 0x00800080u;
  rb = ((rb + ((rb >> 8) & rb_mask)) >> 8) & rb_mask;
  std::uint32_t ag = ((v >> 8) & rb_mask) * f + 0x00800080u;
  ag = (ag + ((ag >> 8) & rb_mask)) & 0xFF00FF00u;
  return rb | ag;
}

// Between a and b by t / 256 (t from 0 to 256), all four channels.
inline std::uint32_t lerp_packed(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
  const std::uint32_t u = 256 - t;
  const std::uint32_t rb = (((a & rb_mask) * u + (b & rb_mask) * t + 0x00800080u) >> 8) & rb_mask;
  const std::uint32_t ag = (((a >> 8) & rb_mask) * u + ((b >> 8) & rb_mask) * t + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// A premultiplied pixel over what is there: what the renderer's "blend"
// mode leaves, opacity channel included.
inline std::uint32_t over(std::uint32_t d, std::uint32_t s) { return s + scale_packed(d, 255 - (s >> 24)); }

// A pixel of straight (not premultiplied) colour over what is there, by
// the sums of SDL's blended blit between two 0xAARRGGBB pictures on x86
// (its MMX loop): each channel s × a / 256 + d × (255 − a) / 256, both
// rounded down, the opacity 255 × a / 256 + d × (255 − a) / 256; an
// opaque pixel is copied, a clear one leaves what is there.
inline std::uint32_t blit_blend(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const auto channel = [&](int shift, std::uint32_t by) {
    return ((((s >> shift) & 0xFF) * by >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
  };
  return channel(24, 255) | channel(16, a) | channel(8, a) | channel(0, a);
}

// The same by the sums of SDL's plain C loop, its blit where it has no MMX
// (a web page): red and blue side by side in one word, d + (s − d) × a / 256
// (the word wrapping as it does there), green alone, the opacity
// a + d × (255 − a) / 256; an opaque pixel is copied, a clear one leaves
// what is there.
inline std::uint32_t c_blit_blend(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t s1 = s & 0xFF00FFu, d1 = d & 0xFF00FFu;
  const std::uint32_t red_blue = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu;
  const std::uint32_t s2 = s & 0xFF00u, d2 = d & 0xFF00u;
  const std::uint32_t green = (d2 + ((s2 - d2) * a >> 8)) & 0xFF00u;
  return red_blue | green | (a + ((d >> 24) * (a ^ 0xFFu) >> 8)) << 24;
}

// A premultiplied pixel's colour added, each channel stopping at 255; the
// opacity there is kept.
inline std::uint32_t add(std::uint32_t d, std::uint32_t s) {
  std::uint32_t rb = (d & rb_mask) + (s & rb_mask);
  const std::uint32_t carry = rb & 0x01000100u;
  rb = (rb | (carry - (carry >> 8))) & rb_mask;
  const std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 0xFF) + ((s >> 8) & 0xFF));
  return (d & 0xFF000000u) | rb | (g << 8);
}

// What is there times the pixel's colour where it covers, unchanged where
// it does not; the opacity there is kept.
inline std::uint32_t multiply(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t uncovered = 255 - (s >> 24);
  const auto channel = [&](int shift) {
    return div255(((d >> shift) & 0xFF) * (((s >> shift) & 0xFF) + uncovered)) << shift;
  };
  return (d & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Colour times colour, the opacity of what is there kept: a layer's
// multiply, where the layer's own opacity reads as full.
inline std::uint32_t multiply_colour(std::uint32_t d, std::uint32_t s) {
  const auto channel = [&](int shift) { return div255(((s >> shift) & 0xFF) * ((d >> shift) & 0xFF)) << shift; };
  return (d & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

}  // namespace platform::pixel
