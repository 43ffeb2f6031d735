#include <string>

#include "camp/camp_controls.h"
#include "camp/dog_yard/dog_yard.h"
#include "camp/dog_yard/pen_dog.h"
#include "camp/draw_camp.h"
#include "catalogue/dog_catalogue.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "platform/services.h"
#include "team/dog_yard.h"
#include "team/team_exchange.h"

namespace {

using assets::font_role;

constexpr double top_margin = 48;
constexpr double heading_line_spacing = 80;
// The Back control reads "Back " on this screen.
constexpr std::string_view back_label = "Back ";

void leave_swap_list(draw_camp& camp) {
  dogyard_close_card(camp);
  camp.oldog = -1;
  camp_sound(sound_menu_tap, 0);
  pen_dog_remove();
}

}  // namespace

void draw_dogyard_swaplist(draw_camp& camp) {
  camp.scroll.scrollable = 1;

  // 3. Back first, so its tap never reaches an entry scrolled beneath it;
  // the list is still drawn whole in this frame (with the dog it was for)
  // and left after.
  camp.note_control("Back", camp_back_box(back_label));
  const bool leave = camp_back_tapped(camp, back_label) || dogyard_back_key();
  if (leave) clear_pending_input();

  // 1. Which team dog goes.
  double y = camp.scroll.originy + top_margin;
  camp_text(camp_margin, y, "Swap with: ", font_role::menu);
  const platform::Box name =
      camp_text(camp_margin, y + heading_line_spacing, get_dog(camp.oldog).dog_name, font_role::menu);

  // 2. The spare dogs; a tap sends the team dog to the tapped dog's entry.
  // With none, the yard's own word for it.
  if (dogyard_entry_count() == 0) {
    const platform::Box none =
        camp_text(camp_margin, name.bottom + spacing_small, "No dogs in your dogyard!", font_role::button);
    camp.scroll.scrollbar_boty = none.bottom + 128;
    draw_camp_back(back_label);
    if (leave) leave_swap_list(camp);
    return;
  }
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
  if (leave) leave_swap_list(camp);
}
