// The links: the studio's two social pages and the players' chat server,
// each a full-width row that opens its page.
#include <array>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/room.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"

namespace {

struct link_row {
  const char* title;
  const char* description;
  const char* icon_role;
  const char* config_key;
};

constexpr std::array<link_row, 3> link_rows = {{
    {"Falvoro Games Twitter",
     "Follow Falvoro Games on Twitter for special codes, updates, and news on new games!", "link_social",
     "studio_twitter"},
    {"Falvoro Games Facebook",
     "Follow Falvoro Games on Facebook for special codes, updates, and news on new games, updated much less "
     "frequently than Twitter.",
     "link_social", "studio_facebook"},
    {"DOZORodu",
     "KIVRA forums hosted on Discord. For chatting with other KIVRA players, bug reporting, developer comments, "
     "and general commuity.",
     "link_chat", "chat_server"},
}};

constexpr double icon_size = 128;  // px; the row is as tall as its icon, or its text
constexpr double first_row_top = 200;
constexpr double row_gap = 28;

}  // namespace

void draw_menu::draw_links_view() {
  scroll.scrollable = 0;
  menu_text(menu_look::margin, 56, "Links", assets::font_role::menu, menu_look::text);

  double top = first_row_top;
  for (const link_row& link : link_rows) {
    const choice_row row = draw_choice_row(top, icon_size, link.title, link.description);
    draw_picture_fit(assets::sprite(link.icon_role), row.slot);
    if (tap(link.title, row.row, true)) open_menu_page(link.config_key);
    top = row.row.bottom + row_gap;
  }

  draw_back_control(true, true);
}
