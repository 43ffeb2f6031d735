#pragma once
// The shared look of every picture: one restrained palette for a snowy
// river delta seen from above, and the rim that keeps silhouettes readable
// on a phone against white snow.
#include "assets/canvas.h"

namespace assets::style {

// Ink for rims and fine lines: a deep blue-black, softer than pure black on snow.
inline paint ink() { return rgb(0x1E2733); }
inline paint ink(float alpha) { return rgb(0x1E2733, alpha); }

inline paint snow() { return rgb(0xF4F7FA); }
inline paint snow_shadow() { return rgb(0xC9D6E3); }
inline paint snow_deep() { return rgb(0x9FB3C8); }
inline paint ice() { return rgb(0xBFE3F2); }
inline paint water() { return rgb(0x1F3F5B); }
inline paint wood() { return rgb(0x8A5A35); }
inline paint wood_light() { return rgb(0xC08A55); }
inline paint wood_dark() { return rgb(0x5A3A22); }
inline paint spruce() { return rgb(0x2F5A46); }
inline paint willow() { return rgb(0x8C3F2B); }
inline paint rock() { return rgb(0x6E737A); }
inline paint red() { return rgb(0xC8372D); }
inline paint orange() { return rgb(0xE9792B); }
inline paint yellow() { return rgb(0xF2C230); }
inline paint gold() { return rgb(0xD9A531); }
inline paint green() { return rgb(0x3E8E5A); }
inline paint blue() { return rgb(0x2F6DB3); }
inline paint navy() { return rgb(0x1F3566); }
inline paint purple() { return rgb(0x6B4A9B); }
inline paint pink() { return rgb(0xE46A95); }
inline paint paper() { return rgb(0xF6EFDD); }
inline paint cardboard() { return rgb(0xB98A57); }

// A stacked-slice model's lower slices a touch darker, so the stack's sides
// read as walls.
inline paint layer_shade(paint colour, int layer, int layers) {
  return shade(colour, static_cast<float>(0.72 + 0.28 * layer / (layers > 1 ? layers - 1 : 1)));
}

// The rim every free-standing picture gets.
inline void rim(canvas& art, double width = 1.4) { art.outline(ink(0.9f), width); }

}  // namespace assets::style
