#include "camp/sled_yard/sled_yard_view.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/sled_yard/sled_card.h"
#include "camp/sled_yard/sled_deals.h"
#include "camp/team_status.h"
#include "catalogue/sled_catalogue.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/text_money.h"
#include "platform/draw/sprite.h"
#include "platform/input/input.h"
#include "platform/services.h"

namespace {

using assets::font_role;

constexpr double top_margin = 48;
// Where the equipped sled stands, px.
constexpr double current_sled_x = 128;
constexpr double storage_spacing = 224;
// The least room between two storage entries, px.
constexpr double storage_gap = 32;
// The sale line's yellow hold bar and the width of the card's action boxes, px.
constexpr double sale_bar_thickness = 64;
constexpr double action_width = 400;
constexpr double portrait_scale = 1;

bool touch_held() {
  const platform::Input* input = platform::services().input;
  return input && input->pointer_held();
}

// Returns to the overview from a card.
void close_card(draw_camp& camp) {
  camp.sledshop_state = 0;
  camp.infocard_id = -1;
  camp.scroll.originy = 0;
  camp.sellholder.counter = 0;
  clear_pending_input();
}

void open_card(draw_camp& camp, int sled_id, int slot) {
  camp.sledshop_state = 1;
  camp.infocard_id = sled_id;
  camp.infocard_slot = slot;
  camp.scroll.originy = 0;
  camp_sound(sound_menu_tap, 0);
  clear_pending_input();
}

void draw_overview(draw_camp& camp) {
  camp.scroll.scrollable = 1;
  // Back first, so its tap never reaches a sled scrolled beneath it.
  camp.note_control("Back to Home", camp_back_box("Back to Home"));
  if (camp_back_tapped(camp, "Back to Home") || camp_back_key_pressed()) {
    camp_sound(sound_menu_tap, 0);
    camp.go_to("main");
    clear_pending_input();
  }

  // 1. Title, the team, repairs and the heading of the equipped sled.
  double y = camp.scroll.originy + top_margin;
  camp_text(camp_margin, y, "Sled Yard", font_role::menu);
  // The repair line 120 px below the last status line, which starts 60 px
  // above the block's end.
  const double repair_row = draw_team_status(y + 192, durability_red) + 60;
  draw_repair_line(camp, repair_row);
  y = repair_row + 152;
  const platform::Box heading = camp_text(camp_margin, y, "Current Sled:", font_role::hud);

  // 2. The equipped sled.
  y = std::max(heading.bottom, y + 60);
  const sled_entry current =
      draw_sled_entry(global.sled_player, current_sled_x, y, font_role::button, sled_entry_width, 40, 120, true);
  // From the name's top left to the top of the summary.
  const platform::Box current_box{current_sled_x, y, current_sled_x + sled_entry_width, current.summary_top};
  camp.note_control(get_sled(global.sled_player).sled_name, current_box);
  if (tap_control(current_box, &camp.scroll)) open_card(camp, global.sled_player, -1);

  // 3. Storage: every place, the emptied ones as "None" that open nothing.
  y = current.summary_top + 128;
  const platform::Box storage_heading = camp_text(camp_margin, y, "Sled Storage", font_role::menu);
  y = std::max(storage_heading.bottom, y + 128);
  const std::size_t size =
      std::min(static_cast<std::size_t>(std::max(global.sledyard_size, 0)), global.sledyard_array.size());
  double content_end = y;
  if (size == 0) {
    content_end = camp_text(camp_margin, y, "No Other Sleds!", font_role::hud).bottom;
  }
  for (std::size_t slot = 0; slot < size; ++slot) {
    const int sled_id = global.sledyard_array[slot];
    const sled_entry entry = draw_sled_entry(sled_id, camp_margin, y, font_role::small, camp_wrap, 16, 96, true);
    if (sled_id > 0) {
      const platform::Box box{camp_margin, y, camp_margin + sled_entry_width, entry.summary_top};
      camp.note_control(get_sled(sled_id).sled_name, box);
      if (tap_control(box, &camp.scroll)) open_card(camp, sled_id, static_cast<int>(slot));
    }
    content_end = std::max(entry.summary_bottom, entry.summary_top + camp_line_height(font_role::small));
    y = std::max(y + storage_spacing, content_end + storage_gap);
  }

  // 4. The end of the content.
  camp.scroll.scrollbar_boty = content_end + 128;
  draw_camp_back("Back to Home");
}

// "Equip Sled" and the sale line of a spare sled, from `y`.
void draw_spare_actions(draw_camp& camp, double y) {
  const double line = camp_line_height(font_role::hud);
  const platform::Box equip = finger_sized(platform::Box{camp_margin, y, camp_margin + action_width, y + line});
  camp.note_control("Equip Sled", equip);
  camp_text(camp_margin, y, "Equip Sled", font_role::hud);
  if (tap_control(equip, &camp.scroll)) {
    if (sled_equip(camp.infocard_slot)) camp_sound("equip", 0);
    close_card(camp);
    return;
  }

  // Read every frame: a card left open over midnight into Friday sells at
  // the trader's price.
  const int price = sled_sale_price();
  const double sale_y = y + line + 64;
  const double middle = sale_y + line / 2;
  const platform::Box sale = finger_sized(platform::Box{camp_margin, middle - sale_bar_thickness / 2,
                                                        camp_margin + action_width, middle + sale_bar_thickness / 2});
  const std::string label = "Sell Sled ($" + text_money(price, ",", 3) + ")";
  camp.note_control(label, sale, control_cost::spends);
  // The shared sale counter, held to this sale's maximum; it counts only
  // while the finger is really down, not while the cursor lingers.
  hold_control hold{camp.sellholder.counter, sled_sale_hold};
  const bool sold = hold.update(sale, touch_held() && camp.scroll.scrolling == 0);
  camp.sellholder.counter = hold.counter;
  hold.draw(camp.bar, 0, middle, 0, room_width, 0.85, 0.2, camp_yellow, camp_yellow, sale_bar_thickness, 0);
  camp_text(camp_margin + 2, sale_y + 2, label, font_role::hud, platform::c_black);
  camp_text(camp_margin, sale_y, label, font_role::hud);
  if (price == sled_sale_trader_day) {
    const platform::Sprite* portrait = assets::sprite("trader_portrait");
    draw_picture_right("trader_portrait", room_width - camp_margin, middle + portrait->height * portrait_scale / 2,
                       portrait_scale, 1);
  }
  if (sold) {
    if (sled_sell(camp.infocard_slot, price)) camp_sound(sound_sale, 0);
    close_card(camp);
  }
}

void draw_card(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || camp_back_key_pressed()) {
    camp_sound(sound_menu_tap, 0);
    close_card(camp);
    return;
  }

  const double y = draw_sled_card_body(camp.infocard_id, camp.scroll.originy + top_margin, 2);
  // The equipped sled can only be replaced by equipping another, never sold.
  if (camp.infocard_slot != -1 && camp.infocard_id > 0) draw_spare_actions(camp, y + spacing_small);
  if (camp.sledshop_state != 1) return;
  camp.scroll.scrollbar_boty = room_height;
  draw_camp_back("Back");
}

}  // namespace

void draw_camp_sledshop(draw_camp& camp) {
  if (camp.sledshop_state == 1) {
    draw_card(camp);
    if (camp.sledshop_state == 1) return;
    // The card closed in this frame: the overview it returns to is drawn at
    // once, over a clean screen, so no frame shows half a card.
    camp.controls.clear();
    camp_clear_screen();
  }
  draw_overview(camp);
}
