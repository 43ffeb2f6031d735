#pragma once
// The explorable camp's texts over the world (the money, food and
// durability lines, the help, the prompt, the buildings' names): light grey
// on a dark plate, so they read as well over a white roof as over the snow:
// the plate is opaque, so the grey keeps the same contrast (about 9.5 : 1)
// whatever lies behind.
#include <string_view>

#include "platform/draw/geometry.h"

namespace platform {
class Gfx;
}

inline constexpr platform::Color realcamp_text_grey = platform::Color::hex(0xC0C0C0);
inline constexpr platform::Color realcamp_plate_colour = platform::Color::hex(0x141B24);
inline constexpr double realcamp_plate_padding = 10;  // px round the text

// The box a text takes as the gfx's font and alignment lay it out at (x, y).
platform::Box realcamp_text_box(platform::Gfx& gfx, double x, double y, std::string_view text, double separation = -1,
                                double wrap = -1);
// A plate filling the box grown by the padding.
void draw_realcamp_plate(platform::Gfx& gfx, const platform::Box& text_box);
// The text in grey over a black copy 2 px down and right, on its own plate;
// gives the plate's box.
platform::Box draw_realcamp_plated_text(platform::Gfx& gfx, double x, double y, std::string_view text,
                                        double separation = -1, double wrap = -1);
// The text alone (for texts that share one plate).
void draw_realcamp_text(platform::Gfx& gfx, double x, double y, std::string_view text, double separation = -1,
                        double wrap = -1);
