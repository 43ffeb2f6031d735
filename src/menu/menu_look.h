#pragma once
// The look shared by every view of the main menu: colours, text in a font
// role, finger-sized hit boxes, pictures fitted into a slot, the menu tap
// sound and web pages named by their configuration key.
#include <string_view>

#include "assets/fonts.h"
#include "platform/draw/geometry.h"
#include "platform/draw/gfx.h"
#include "platform/draw/sprite.h"

namespace menu_look {

inline constexpr platform::Color background = platform::Color::hex(0x16222F);  // night over the delta
inline constexpr platform::Color panel = platform::Color::hex(0x22364A);       // behind a tappable row
inline constexpr platform::Color text = platform::Color::hex(0xFFFFFF);
inline constexpr platform::Color soft_text = platform::Color::hex(0xC9D6E3);  // descriptions, paragraphs
inline constexpr platform::Color accent = platform::Color::hex(0x8FE3FF);     // section headings
inline constexpr platform::Color cyan = platform::Color::hex(0x00FFFF);
inline constexpr platform::Color red = platform::Color::hex(0xFF0000);

inline constexpr double margin = 34;  // px from the room's left and right edges
// Wrap width of paragraphs and notes: the room less a margin each side.
inline constexpr double wrap_width = 700;
// The smallest box a finger hits reliably on a phone, px.
inline constexpr double finger = 88;
// Room left at the bottom for the fixed "Back" control, px.
inline constexpr double footer_height = 150;

}  // namespace menu_look

// Sets the font of the role, the colour and the alignment, and draws the text
// (wrapped to `wrap` px when it is not -1). The extent as drawn is given back.
platform::Box menu_text(double x, double y, std::string_view text, assets::font_role role, platform::Color colour,
                        double wrap = -1, platform::HAlign halign = platform::HAlign::left,
                        platform::VAlign valign = platform::VAlign::top);

// Extent of a text in the font of the role, without drawing it.
double menu_text_width(std::string_view text, assets::font_role role, double wrap = -1);
double menu_text_height(std::string_view text, assets::font_role role, double wrap = -1);

// The box grown about its centre to at least a finger each way, so a short
// word is still easy to hit.
platform::Box finger_box(const platform::Box& box);

// The picture scaled evenly to fill as much of the slot as it can, centred
// in it, whatever its origin.
void draw_picture_fit(const platform::Sprite* sprite, const platform::Box& slot);

void draw_panel(const platform::Box& box, platform::Color colour = menu_look::panel);
// An outline `width` px thick, drawn inside the box.
void draw_outline(const platform::Box& box, double width, platform::Color colour = menu_look::text);

// A choice across the room on a panel: a picture slot `slot_size` px square
// at the left (none when 0), then a label with a description under it.
// The row is as tall as the slot or the text, whichever is taller.
struct choice_row {
  platform::Box row;   // the tap box, the full room width
  platform::Box slot;  // where the row's picture goes
};
choice_row draw_choice_row(double top, double slot_size, std::string_view label, std::string_view description);

// The menu tap sound at the player's effects level, in the given mode.
void play_menu_tap(int mode);
// The web page under the configuration key, in the system browser.
void open_menu_page(const char* config_key);
