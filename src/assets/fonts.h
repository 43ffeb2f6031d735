#pragma once
// The font roles of the screens and the one table that gives each its face
// and size: a bold display face for titles and menus, a readable face for
// body and HUD text.
#include <string_view>

namespace platform {
class Gfx;
struct Font;
}  // namespace platform

namespace assets {

enum class font_role { title, camp_title, menu, menu_item, button, sub_header, hud, small };

inline constexpr int font_role_count = 8;

struct font_face {
  font_role role;
  std::string_view name;     // for the contact sheet and messages
  std::string_view family;   // fontconfig family
  std::string_view style;    // fontconfig style
  std::string_view package;  // the Debian package that installs it
  int size_px;
};

// The table, one row per role in enum order.
const font_face& font_face_of(font_role role);

// Opens every role's face through the graphics layer. A face that is not
// installed is reported once, naming its package, and the role falls back
// to the other family, then to any sans face fontconfig has.
void load_fonts(platform::Gfx& gfx);
// The same for one role (a start made in steps opens one face at a time).
void load_font(platform::Gfx& gfx, font_role role);
const platform::Font* loaded_font(font_role role);

}  // namespace assets
