// The main view: the title over one of two pictures, the tip of the day and
// the way into everything else.
#include <algorithm>
#include <string>

#include "assets/registry.h"
#include "catalogue/tips.h"
#include "core/controls.h"
#include "core/room.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"
#include "platform/loop/runtime.h"

namespace {

constexpr double title_art_height = 512;  // px of the picture slot at the top
constexpr double tip_top = 540;
constexpr double entry_spacing = 108;     // px between the centres of the four entries
constexpr double entries_top_min = 740;   // centre of "Play" when the tip is short
constexpr double links_icon_size = 112;   // px
constexpr double update_box_height = 48;  // px, as drawn; the hit box is a finger tall
constexpr double bottom_margin = 32;

}  // namespace

void draw_menu::draw_main_view() {
  scroll.scrollable = 0;

  draw_picture_fit(assets::sprite(artpiece == 2 ? "title_2" : "title_1"),
                   platform::Box{0, 0, room_width, title_art_height});
  // A dark copy under the title keeps it readable over any picture.
  menu_text(menu_look::margin + 4, 28, "KIVRA", assets::font_role::title, platform::c_black);
  menu_text(menu_look::margin, 24, "KIVRA", assets::font_role::title, menu_look::text);

  const platform::Box tip = menu_text(menu_look::margin, tip_top, "Tip: " + get_dailytip(tipid),
                                      assets::font_role::small, menu_look::soft_text, menu_look::wrap_width);

  // The entries stand below the tip, however many lines it took.
  double centre = std::max(entries_top_min, tip.bottom + 40 + entry_spacing / 2);
  const auto entry = [&](const char* label) {
    const platform::Box box = menu_text(room_width / 2.0, centre, label, assets::font_role::menu, menu_look::text,
                                        -1, platform::HAlign::center, platform::VAlign::middle);
    centre += entry_spacing;
    return tap(label, finger_box(box), true);
  };
  if (entry("Play")) {
    play_menu_tap(1);
    runtime().room_goto("camp");
    clear_pending_input();
  }
  if (entry("Options")) {
    play_menu_tap(1);
    change_view("options", true);
  }
  if (entry("Credits")) {
    play_menu_tap(1);
    change_view("credits", true);
  }
  if (entry("Quit")) {
    runtime().game_end();
    clear_pending_input();
  }

  const platform::Box links{room_width - bottom_margin - links_icon_size,
                            room_height - bottom_margin - links_icon_size, room_width - bottom_margin,
                            room_height - bottom_margin};
  draw_picture_fit(assets::sprite("link_social"), links);
  if (tap("links icon", links, true)) change_view("links", false);

  const std::string notes_label = "1.2.6 -- Update Notes";
  const double notes_width = menu_text_width(notes_label, assets::font_role::button) + 32;
  const platform::Box notes{bottom_margin, room_height - bottom_margin - update_box_height,
                            bottom_margin + notes_width, room_height - bottom_margin};
  draw_outline(notes, 3);
  menu_text(notes.left + 16, (notes.top + notes.bottom) / 2, notes_label, assets::font_role::button,
            menu_look::text, -1, platform::HAlign::left, platform::VAlign::middle);
  if (tap(notes_label, finger_box(notes), true)) change_view("update", true);
}
