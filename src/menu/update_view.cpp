// The release notes of this version: a long text that scrolls, with its own
// way back that the Backspace key does not take.
#include "assets/registry.h"
#include "core/controls.h"
#include "core/room.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"
#include "menu/update_notes.h"

namespace {

constexpr double back_width = 400;  // px of the outlined box, as drawn
constexpr double back_height = 48;
constexpr double back_margin = 40;

}  // namespace

void draw_menu::draw_update_view() {
  scroll.scrollable = 1;
  double y = scroll.originy + 56;
  y = menu_text(menu_look::margin, y, update_notes_heading, assets::font_role::sub_header, menu_look::text).bottom +
      32;
  y = menu_text(menu_look::margin, y, update_notes_text(), assets::font_role::small, menu_look::soft_text,
                menu_look::wrap_width)
          .bottom;
  scroll.scrollbar_boty = y + menu_look::footer_height;

  draw_footer();
  const platform::Box back{room_width - back_margin - back_width, room_height - back_margin - back_height,
                           room_width - back_margin, room_height - back_margin};
  draw_outline(back, 3);
  menu_text((back.left + back.right) / 2, (back.top + back.bottom) / 2, "Back to Menu", assets::font_role::button,
            menu_look::text, -1, platform::HAlign::center, platform::VAlign::middle);
  if (tap("Back to Menu", finger_box(back), true)) change_view("main", true);
}
