/*
 * Draws one shared frame, a title and a way back, for both of the trader's views, so leaving works
 * the same from either. The back plate or the backspace key sets the store state to 0 and ends the
 * drawing there.
 */
#include "camp/sled_trader.h"

#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "core/controls.h"
#include "core/room.h"
#include "platform/input.h"
#include "platform/services.h"

namespace {

// The trader's title and the way back to the store page.
void draw_trader_frame(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.scroll.scrollbar_boty = room_height;
  const platform::Input* input = platform::services().input;
  camp.note_control("back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || (input && input->key_pressed(platform::Key::backspace))) {
    camp.dogshop_state = 0;
    camp.infocard_id = -1;
    camp.scroll.originy = 0;
    camp_sound(sound_menu_tap, 0);
    clear_pending_input();
    // The state already belongs to the store page, so the trader's title is left out of this
    // frame.
    return;
  }
  camp_text(camp_margin, 16, "Sled Trader", assets::font_role::title);
  draw_camp_back("Back");
}

}  // namespace

void draw_camp_trader_list(draw_camp& camp) { draw_trader_frame(camp); }

void draw_camp_trader_card(draw_camp& camp) { draw_trader_frame(camp); }
