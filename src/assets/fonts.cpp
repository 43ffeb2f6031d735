/*
 * Opens a font for each role from one table and keeps the pointers for drawing code to fetch by
 * role. Loading fills an array shared by the whole program, so a role must be loaded before it is
 * looked up; until then its entry is null.
 */
#include "assets/fonts.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "platform/draw/gfx.h"

namespace assets {

namespace {

constexpr std::string_view display = "League Spartan";
constexpr std::string_view display_package = "fonts-league-spartan";
constexpr std::string_view body = "Lato";
constexpr std::string_view body_package = "fonts-lato";

// Sizes in px for the 768 x 1366 view: display sizes read across a room,
// body sizes stay at least 28 px so they hold up on a phone.
constexpr std::array<font_face, font_role_count> faces = {{
    {font_role::title, "title", display, "Bold", display_package, 112},
    {font_role::camp_title, "camp_title", display, "Bold", display_package, 144},
    {font_role::menu, "menu", display, "Bold", display_package, 68},
    {font_role::menu_item, "menu_item", display, "Bold", display_package, 44},
    {font_role::button, "button", display, "Bold", display_package, 40},
    {font_role::sub_header, "sub_header", display, "Bold", display_package, 52},
    {font_role::hud, "hud", body, "Bold", body_package, 38},
    {font_role::small, "small", body, "Regular", body_package, 30},
}};

// Indexed by the enum value, like the table above, so the two must keep the same order.
std::array<const platform::Font*, font_role_count> loaded{};

}  // namespace

const font_face& font_face_of(font_role role) { return faces[static_cast<int>(role)]; }

void load_font(platform::Gfx& gfx, font_role role) {
  // Kept across calls and keyed by family, so several roles that miss the same family give one
  // message.
  static std::set<std::string> reported;
  const font_face& face = font_face_of(role);
  const platform::Font* font = gfx.load_font(std::string(face.family), std::string(face.style), face.size_px);
  if (!font && reported.insert(std::string(face.family)).second)
    std::fprintf(stderr, "kivra: the font %.*s %.*s is missing; install the Debian package %.*s\n",
                 static_cast<int>(face.family.size()), face.family.data(), static_cast<int>(face.style.size()),
                 face.style.data(), static_cast<int>(face.package.size()), face.package.data());
  // The second try keeps the style and size but swaps the family: a missing Lato Bold 38 becomes
  // League Spartan Bold 38.
  if (!font) {
    const std::string other(face.family == display ? body : display);
    font = gfx.load_font(other, std::string(face.style), face.size_px);
  }
  // DejaVu Sans calls its regular weight "Book", hence the change of style name. If this fails
  // too, null is stored and `loaded_font` returns it, so callers must check.
  if (!font) font = gfx.load_font("DejaVu Sans", face.style == "Bold" ? "Bold" : "Book", face.size_px);
  loaded[static_cast<int>(face.role)] = font;
}

void load_fonts(platform::Gfx& gfx) {
  for (const font_face& face : faces) load_font(gfx, face.role);
}

const platform::Font* loaded_font(font_role role) { return loaded[static_cast<int>(role)]; }

}  // namespace assets
