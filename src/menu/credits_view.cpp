// The credits: who made the game and with what. The three makers' names and
// the two logos open their pages; everything else is plain text. The list is
// taller than the room, so it scrolls under a fixed "Back".
#include <array>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/room.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"

namespace {

struct credited_person {
  const char* heading;
  const char* name;
  const char* config_key;  // the person's social-media page
};

constexpr std::array<credited_person, 3> makers = {{
    {"Design and Development", "Nika Falvoro", "credit_design"},
    {"Icon and Menu Art", "Tove Amarok", "credit_art"},
    {"Additional Assets", "Reuben Kassik", "credit_assets"},
}};

struct credited_logo {
  const char* name;  // for the developer outlines and the tests
  const char* role;  // the picture
  const char* config_key;
};

// The studio's and the regional developers' association's, side by side.
constexpr std::array<credited_logo, 2> logos = {{
    {"Falvoro Games logo", "logo_studio", "studio_site"},
    {"Alaska Game Makers logo", "logo_partner", "association_site"},
}};

constexpr std::array<const char*, 7> testers = {
    "Dana Okitkun", "Milo Brandt", "Sasha Wren", "Jory Tikhon", "Ada Kessler", "Pete Ulroan", "Lena Marsh",
};

constexpr std::array<const char*, 6> special_thanks = {
    "My family, for every late night",
    "@trailbreaker_ak",
    "@musher.mo",
    "Everyone on the DOZORodu server",
    "The sled dog clubs of the Kuskokwim",
    "#KivraRacers",
};

constexpr std::array<const char*, 5> made_with = {
    "C++20 and SDL2",
    "SDL_ttf, SDL_image and SDL_mixer",
    "CMake and GoogleTest",
    "nlohmann/json",
    "League Spartan and Lato",
};

constexpr double logo_size = 256;         // px, each
constexpr double section_gap = 44;        // px above each heading
constexpr double heading_gap = 10;        // px below a heading
constexpr double plain_line = 50;         // px from one plain entry to the next
constexpr double divider_width = 8;

}  // namespace

void draw_menu::draw_credits_view() {
  scroll.scrollable = 1;
  double y = scroll.originy + 56;

  y = menu_text(menu_look::margin, y, "Credits", assets::font_role::menu, menu_look::text).bottom + 24;
  draw_break(0, y, 0, room_width, divider_width, menu_look::text);
  y += divider_width;

  const auto heading = [&](const char* text) {
    y += section_gap;
    y = menu_text(menu_look::margin, y, text, assets::font_role::sub_header, menu_look::accent).bottom + heading_gap;
  };
  const auto plain = [&](const char* text) {
    menu_text(menu_look::margin, y, text, assets::font_role::hud, menu_look::text);
    y += plain_line;
  };

  for (const credited_person& person : makers) {
    heading(person.heading);
    const platform::Box name = menu_text(menu_look::margin, y, person.name, assets::font_role::menu_item,
                                         menu_look::text);
    // Underlined, as a page behind the name.
    draw_panel(platform::Box{name.left, name.bottom, name.right, name.bottom + 2}, menu_look::soft_text);
    if (tap(person.name, finger_box(name), true)) open_menu_page(person.config_key);
    y = name.bottom;
  }

  y += section_gap;
  const double logos_left = (room_width - 2 * logo_size - 64) / 2;
  for (std::size_t i = 0; i < logos.size(); ++i) {
    const double left = logos_left + static_cast<double>(i) * (logo_size + 64);
    const platform::Box slot{left, y, left + logo_size, y + logo_size};
    draw_picture_fit(assets::sprite(logos[i].role), slot);
    if (tap(logos[i].name, slot, true)) open_menu_page(logos[i].config_key);
  }
  y += logo_size;

  heading("Testers");
  for (const char* name : testers) plain(name);
  heading("Special Thanks");
  for (const char* entry : special_thanks) plain(entry);
  heading("Made With");
  for (const char* tool : made_with) plain(tool);

  // The end of the list may scroll up above the footer.
  scroll.scrollbar_boty = y + menu_look::footer_height;

  draw_back_control(true, true);
}
