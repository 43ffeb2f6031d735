#pragma once
// What every camp screen draws the same way: its background, text in the
// camp's fonts, finger-sized control boxes, the yellow outline of a tapped
// entry, the fixed Back control, the sounds at the effects level, and the
// start band of "Play >" and "RACE".
#include <string_view>

#include "assets/fonts.h"
#include "platform/draw/geometry.h"

class draw_camp;

// Left margin and wrap width of the camp's text, px.
inline constexpr double camp_margin = 32;
inline constexpr double camp_wrap = 700;
// The four vertical spacings of the camp screens, px.
inline constexpr double spacing_small = 64;
inline constexpr double spacing_standard = 120;
inline constexpr double spacing_large = 164;
inline constexpr double spacing_mega = 200;
// The smallest height of a control a finger must find, px.
inline constexpr double finger_height = 88;

inline constexpr platform::Color camp_background = platform::Color::hex(0x22303F);
inline constexpr platform::Color camp_yellow = platform::Color::hex(0xFFFF00);
// Why a hold does not count ("Need $250 more"), as the crash screen's hints.
inline constexpr platform::Color camp_gold = platform::Color::hex(0xFFD75E);

// Sound roles of the camp.
inline constexpr std::string_view sound_menu_tap = "menu_tap";
inline constexpr std::string_view sound_repair = "pickup_repair";
inline constexpr std::string_view sound_sale = "sale_chime";
inline constexpr std::string_view sound_select = "selection";
inline constexpr std::string_view sound_departure = "departure";

void camp_clear_screen();

// Draws the text in the role's font with its top-left at (x, y), wrapped to
// `wrap` px at the font's own line spacing, and returns the box it covers.
platform::Box camp_text(double x, double y, std::string_view text, assets::font_role role,
                        platform::Color colour = platform::c_white, double wrap = camp_wrap);
// The box the text would cover, without drawing it.
platform::Box camp_text_extent(double x, double y, std::string_view text, assets::font_role role,
                               double wrap = camp_wrap);
// Height of one line of the role's font, px.
double camp_line_height(assets::font_role role);

// The box grown evenly up and down to at least `finger_height` px.
platform::Box finger_sized(const platform::Box& box);

// The yellow outline a home-screen entry shows in the frame of its tap.
void outline_tapped(const platform::Box& box);

// "Back" (or another label) in the HUD font at the bottom right, over a plate
// of the background so scrolled content does not show through; it does not
// scroll. A screen tests it before its content (so a tap on it never reaches
// what has scrolled beneath) and draws it after.
platform::Box camp_back_box(std::string_view label);
// True in the frame it is tapped (not at the end of a drag).
bool camp_back_tapped(const draw_camp& camp, std::string_view label);
void draw_camp_back(std::string_view label);
// Both at once, for screens with nothing beneath it.
bool camp_back_control(draw_camp& camp, std::string_view label);
// True in the frame the Back key (the device's back button) goes down.
bool camp_back_key_pressed();

// A picture of the role scaled and drawn so that its frame's right edge is
// at `right` and its bottom at `bottom`. Returns the box it covers.
platform::Box draw_picture_right(std::string_view role, double right, double bottom, double scale, double alpha);
// The size of the role's picture at the scale, as a box from (0, 0).
platform::Box picture_extent(std::string_view role, double scale);
// The same, centred on `centre_x` with its top at `top`.
platform::Box draw_picture_centred(std::string_view role, double centre_x, double top, double scale, double alpha);

// Plays a camp sound at the effects level; mode 1 leaves a sound that is
// still playing alone, mode 0 always starts one.
void camp_sound(std::string_view role, int mode);

// The progress of "Play >" and "RACE" inside the start control's box, faint
// enough that the white label drawn over it keeps a contrast above 4.5 : 1.
void draw_start_fill(draw_camp& camp, const platform::Box& control);
// Five snow particles along the filled part of the control's bottom edge,
// in every frame the hold grew.
void start_snow(const draw_camp& camp, bool grew, const platform::Box& control);
