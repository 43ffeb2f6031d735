#include <string>

#include "camp/camp_controls.h"
#include "camp/dog_yard/dog_yard.h"
#include "camp/dog_yard/pen_dog.h"
#include "camp/draw_camp.h"
#include "catalogue/dog_catalogue.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "platform/services.h"
#include "team/team_exchange.h"

namespace {

using assets::font_role;

constexpr double top_margin = 48;
constexpr double heading_line_spacing = 80;
// The Back control reads "Back " on this screen.
constexpr std::string_view back_label = "Back ";

}  // namespace

void draw_dogyard_swaplist(draw_camp& camp) {
  camp.scroll.scrollable = 1;

  // 3. Back first, so its tap never reaches an entry scrolled beneath it.
  camp.note_control("Back", camp_back_box(back_label));
  if (camp_back_tapped(camp, back_label) || dogyard_back_key()) {
    dogyard_close_card(camp);
    camp.oldog = -1;
    camp_sound(sound_menu_tap, 0);
    clear_pending_input();
    pen_dog_remove();
  }

  // 1. Which team dog goes.
  double y = camp.scroll.originy + top_margin;
  camp_text(camp_margin, y, "Swap with: ", font_role::menu);
  const platform::Box name =
      camp_text(camp_margin, y + heading_line_spacing, get_dog(camp.oldog).dog_name, font_role::menu);

  // 2. The spare dogs; a tap sends the team dog to the tapped dog's entry.
  const yard_list list = draw_yard_list(camp, name.bottom + spacing_small);
  if (list.tapped >= 0) {
    camp_sound(sound_select, 0);
    if (const std::optional<team_slot> slot = team_slot_from_key(camp.position))
      dogyard_team_exchange(*slot, list.tapped);
    dogyard_close_card(camp);
    clear_pending_input();
  }
  // The page stops here: below the last dog's stat line, clear of the Back plate.
  camp.scroll.scrollbar_boty = list.last_bottom + 128;

  draw_camp_back(back_label);
}
