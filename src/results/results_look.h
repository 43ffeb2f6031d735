#pragma once
// The look the report and crash screens share: their colours and margins,
// text in a font role measured as drawn, pictures centred on a column, the
// full-width hold rows with their green progress bar, the menu tap sound, and
// the names and boxes of the controls drawn in a frame (the state dump lists
// them, so a script can find "Return Home >" wherever the layout put it).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "assets/fonts.h"
#include "core/control_notes.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "platform/draw/geometry.h"
#include "platform/draw/gfx.h"

namespace results_look {

inline constexpr platform::Color background = platform::Color::hex(0x1B2A3A);  // dusk over the delta
inline constexpr platform::Color panel = platform::Color::hex(0x2A3F55);       // behind a tappable row
inline constexpr platform::Color text = platform::Color::hex(0xFFFFFF);
inline constexpr platform::Color soft_text = platform::Color::hex(0xC9D6E3);  // paragraphs, hints
inline constexpr platform::Color accent = platform::Color::hex(0x8FE3FF);     // headings
inline constexpr platform::Color gold = platform::Color::hex(0xFFD75E);       // money and places
inline constexpr platform::Color hold_green = platform::Color::hex(0x008000);

inline constexpr double margin = 34;       // px from the room's left and right edges
inline constexpr double wrap_width = 700;  // the room less a margin each side, px
inline constexpr double finger = 88;       // the smallest row a finger hits reliably, px
inline constexpr double centre_x = platform::view_width / 2.0;

}  // namespace results_look

inline constexpr std::string_view sound_menu_tap = "menu_tap";

// Draws the text in the role's font and colour at (x, y) with the alignment,
// wrapped to `wrap` px (-1: no wrapping), and gives back the box it covers.
// The drawing state is left at top-left alignment and full opacity.
platform::Box results_text(double x, double y, std::string_view text, assets::font_role role, platform::Color colour,
                           platform::HAlign halign = platform::HAlign::left,
                           double wrap = results_look::wrap_width);
// The box the same call would cover, without drawing.
platform::Box results_text_extent(double x, double y, std::string_view text, assets::font_role role,
                                  platform::HAlign halign = platform::HAlign::left,
                                  double wrap = results_look::wrap_width);

// The picture of the role at the scales, centred on `centre_x` with its top
// at `top`, whatever its origin; the box it covers comes back.
platform::Box results_picture(std::string_view role, double centre_x, double top, double xscale, double yscale,
                              double angle = 0, double alpha = 1);
// The box the same picture would cover, without drawing.
platform::Box results_picture_extent(std::string_view role, double centre_x, double top, double xscale, double yscale);

// A filled rectangle in the colour, opaque.
void results_fill(const platform::Box& box, platform::Color colour);
void results_clear(platform::Color colour);

// The box grown about its centre to a finger's height at least.
platform::Box finger_row(const platform::Box& box);

// A sound of the game at the player's effects level; mode 1 leaves a sound
// that is still playing alone, mode 0 always starts one.
void results_sound(std::string_view role, int mode);

// A hold across the room: the row from `top`, `height` px tall, answers to
// the cursor (while `condition` holds), its bar fills green from the left
// edge over black as the counter grows, and the label is drawn centred on
// it in the role's font. True in the frame the hold fires.
struct hold_row {
  platform::Box row;
  bool fired = false;
  bool grew = false;  // the counter rose this frame
};
hold_row draw_hold_row(hold_control& hold, bar_result& bar, double top, double height, std::string_view label,
                       assets::font_role role, bool condition = true);

