#include "camp/store/sled_trader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/sled_yard/sled_card.h"
#include "camp/sled_yard/sled_deals.h"
#include "catalogue/sled_catalogue.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/text_money.h"
#include "effects/particle_spawn.h"
#include "platform/loop/rng.h"

namespace {

using assets::font_role;

constexpr double top_margin = 48;
constexpr double stock_spacing = 192;
// Room left below a stock sled's summary, inside its box and then to the next, px.
constexpr double stock_box_below = 16;
constexpr double stock_gap = 8;
// The purchase's yellow hold bar, px.
constexpr double buy_bar_length = 700;
constexpr double buy_bar_thickness = 52;
// The bar starts a little left of its label, so the label sits inside it.
constexpr double buy_bar_inset = 16;
constexpr double action_width = 400;

void show(draw_camp& camp, int state) {
  camp.dogshop_state = state;
  camp.infocard_id = -1;
  camp.scroll.originy = 0;
  camp.sledbuy_holder.counter = 0;
}

// The card closed in this frame: the list it returns to is drawn at once,
// over a clean screen, so no frame shows half a card.
void redraw_as_list(draw_camp& camp) {
  camp.controls.clear();
  camp_clear_screen();
  draw_camp_trader_list(camp);
}

}  // namespace

void draw_camp_trader_list(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || camp_back_key_pressed()) {
    camp_sound(sound_menu_tap, 0);
    // The list is still drawn in this frame, with nothing left to tap, so
    // no frame on the way to the store page is blank.
    show(camp, 0);
    clear_pending_input();
  }

  double y = camp.scroll.originy + top_margin;
  const platform::Box title = camp_text(camp_margin, y, "Sled Trader", font_role::menu);
  const platform::Box note = camp_text(camp_margin, title.bottom, "New Inventory every Friday ", font_role::menu_item);
  y = note.bottom + spacing_small;

  for (std::size_t place = 0; place < global.sledstore_array.size(); ++place) {
    const int sled_id = global.sledstore_array[place];
    const sled_entry drawn = draw_sled_entry(sled_id, camp_margin, y, font_role::button, camp_wrap, 32, 128, false);
    const double summary_end = std::max(drawn.summary_bottom, drawn.summary_top + camp_line_height(font_role::small));
    const platform::Box entry{camp_margin, y, camp_margin + sled_entry_width, summary_end + stock_box_below};
    if (sled_id != 0) {
      camp.note_control(get_sled(sled_id).sled_name, entry);
      if (tap_control(entry, &camp.scroll)) {
        camp.dogshop_state = 2;
        camp.infocard_id = sled_id;
        camp.scroll.originy = 0;
        camp_sound(sound_menu_tap, 0);
        clear_pending_input();
      }
    }
    y = std::max(y + stock_spacing, entry.bottom + stock_gap);
  }
  camp.scroll.scrollbar_boty = room_height;
  draw_camp_back("Back");
}

void draw_camp_trader_card(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.note_control("Back to Sled Yard", camp_back_box("Back to Sled Yard"));
  if (camp_back_tapped(camp, "Back to Sled Yard") || camp_back_key_pressed()) {
    camp_sound(sound_menu_tap, 0);
    show(camp, 4);
    clear_pending_input();
    redraw_as_list(camp);
    return;
  }

  const double y = draw_sled_card_body(camp.infocard_id, camp.scroll.originy + top_margin, 3) + spacing_small;
  const double line = camp_line_height(font_role::hud);
  const double middle = y + line / 2;
  const platform::Box buy = finger_sized(platform::Box{camp_margin, middle - buy_bar_thickness / 2,
                                                       camp_margin + action_width, middle + buy_bar_thickness / 2});
  const std::string label = "Buy Sled + $" + text_money(sledprice, ",", 3);
  camp.note_control(label, buy, control_cost::spends);
  // Counts while the cursor is on the box, lingering included; no money check.
  const bool bought = camp.sledbuy_holder.update(buy, camp.scroll.scrolling == 0);
  camp.sledbuy_holder.draw(camp.bar, camp_margin - buy_bar_inset, middle, 0, buy_bar_length, 0.85, 0.2, camp_yellow,
                           camp_yellow, buy_bar_thickness, 0);
  camp_text(camp_margin + 2, y + 2, label, font_role::hud, platform::c_black);
  camp_text(camp_margin, y, label, font_role::hud);
  if (bought && camp.infocard_id > 0) {
    sled_buy(camp.infocard_id);
    platform::Rng& generator = platform::rng();
    camp_sound(generator.choose<std::string_view>({"coin_1", "coin_2", "coin_3"}), 0);
    spawn_particle_money(room_width / 2.0, room_height / 2.0, static_cast<int>(generator.random_int(15, 30)), 64, 1);
    clear_pending_input();
    // The stock stays as it is: the same sled can be bought again.
    show(camp, 4);
    redraw_as_list(camp);
    return;
  }
  camp.scroll.scrollbar_boty = room_height;
  draw_camp_back("Back to Sled Yard");
}
