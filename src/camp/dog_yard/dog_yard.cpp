#include "camp/dog_yard/dog_yard.h"

#include <algorithm>
#include <string>

#include "camp/camp_controls.h"
#include "camp/dog_yard/dog_entry.h"
#include "camp/dog_yard/pen_dog.h"
#include "camp/draw_camp.h"
#include "camp/team_status.h"
#include "catalogue/dog_catalogue.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "team/dog_yard.h"
#include "team/team_exchange.h"

namespace {

using assets::font_role;

constexpr double top_margin = 16;
constexpr double yard_entry_spacing = 192;
// The least room between a card's stat line and whatever follows it, px.
constexpr double least_gap = 40;

// The team as the overview lays it out: the lead alone in the first row,
// the swing pair in the second, the wheel pair in the third.
// A title may run past its 300 px card up to the next card or the margin.
struct team_card_place {
  team_slot slot;
  const char* title_suffix;
  double x;
  int row;
  double title_wrap;
};
constexpr double right_column = 64 + 332;
constexpr team_card_place team_cards[] = {
    {team_slot::lead, " - Team Lead", 192, 0, 768 - 32 - 192},
    {team_slot::lswing, " - Swing", 64, 1, 332},
    {team_slot::rswing, " - Swing", right_column, 1, 768 - 32 - right_column},
    {team_slot::lwheel, " - Wheel", 64, 2, 332},
    {team_slot::rwheel, " - Wheel", right_column, 2, 768 - 32 - right_column},
};
constexpr int team_rows = 3;

// `gap` px below the top of a stat line, and never onto the line itself.
double below_stat_line(double stat_top, double stat_bottom, double gap) {
  return std::max(stat_top + gap, stat_bottom + least_gap);
}

void leave_for_home(draw_camp& camp) {
  camp.go_to("main");
  io_export_dogs();
  camp_sound(sound_menu_tap, 0);
  clear_pending_input();
}

// The five team cards from `y`; returns the top and bottom of the last
// row's stat line.
std::pair<double, double> draw_team_cards(draw_camp& camp, double y) {
  double stat_top = y, stat_bottom = y;
  for (int row = 0; row < team_rows; ++row) {
    if (row > 0) y = below_stat_line(stat_top, stat_bottom, 128);
    stat_top = stat_bottom = y;
    for (const team_card_place& place : team_cards) {
      if (place.row != row) continue;
      const int dog_id = team_slot_dog(place.slot);
      const std::string title = get_dog(dog_id).dog_name + place.title_suffix;
      const dog_entry_layout card =
          draw_dog_entry(place.x, y, dog_id, title, dog_picture_place::under_title, place.title_wrap);
      stat_top = std::max(stat_top, card.stat_top);
      stat_bottom = std::max(stat_bottom, card.bottom);
      // An empty place in the harness has no card to open.
      if (dog_id == 0) continue;
      const platform::Box box = finger_sized(card.card);
      camp.note_control(title, box);
      if (tap_control(box, &camp.scroll)) dogyard_open_card(camp, dog_id, camp.infocard_count, 1);
    }
  }
  return {stat_top, stat_bottom};
}

}  // namespace

bool dogyard_back_key() {
  const platform::Input* input = platform::services().input;
  return input && input->key_pressed(platform::Key::backspace);
}

void dogyard_open_card(draw_camp& camp, int dog_id, int yard_index, int onteam) {
  camp.dogyard_state = 1;
  camp.infocard_id = dog_id;
  camp.infocard_count = yard_index;
  camp.onteam = onteam;
  camp.addteam = 0;
  // A sale hold left half-done on another dog's card does not carry over.
  camp.sellholder.counter = 0;
  camp.scroll.originy = 0;
  camp_sound(sound_select, 0);
  clear_pending_input();
}

void dogyard_close_card(draw_camp& camp) {
  camp.dogyard_state = 0;
  camp.infocard_id = -1;
  camp.addteam = 0;
  camp.onteam = 0;
  camp.sellholder.counter = 0;
  camp.scroll.originy = 0;
}

yard_list draw_yard_list(draw_camp& camp, double y) {
  yard_list list;
  list.last_top = list.last_stat_top = list.last_bottom = y;
  list.entries = dogyard_entry_count();
  for (int index = 0; index < list.entries; ++index) {
    const int dog_id = global.dogyard_array[static_cast<std::size_t>(index)].dog_id;
    const dog_entry_layout entry =
        draw_dog_entry(camp_margin, y, dog_id, get_dog(dog_id).dog_name, dog_picture_place::beside);
    list.last_top = y;
    list.last_stat_top = entry.stat_top;
    list.last_bottom = entry.bottom;
    if (dog_id != 0) {
      const platform::Box box = finger_sized(entry.card);
      camp.note_control(get_dog(dog_id).dog_name, box);
      if (tap_control(box, &camp.scroll)) list.tapped = index;
    }
    y += yard_entry_spacing;
  }
  return list;
}

void draw_camp_dogyard(draw_camp& camp) {
  // The pen dog lives only while a card is open.
  if (camp.infocard_id < 1) {
    pen_dog_remove();
    if (camp.dogyard_state == 1) camp.dogyard_state = 0;
  }
  switch (camp.dogyard_state) {
    case 1:
      draw_dogyard_card(camp);
      break;
    case 2:
      draw_dogyard_swaplist(camp);
      break;
    default:
      draw_dogyard_overview(camp);
      break;
  }
}

void draw_dogyard_overview(draw_camp& camp) {
  camp.scroll.scrollable = 1;

  // 7. Home first, so its tap never reaches a card scrolled beneath it.
  camp.note_control("Back to Home", camp_back_box("Back to Home"));
  if (camp_back_tapped(camp, "Back to Home") || dogyard_back_key()) leave_for_home(camp);

  // 1. Title, the team's stats with the durability in red, the team.
  double y = camp.scroll.originy + top_margin;
  camp_text(camp_margin, y, "Dog Yard", font_role::menu);
  y += spacing_mega - 8;  // 192
  const double status_end = draw_team_status(y, durability_red);
  // 120 px below the last status line, which starts 60 px above the block's end.
  const platform::Box heading = camp_text(camp_margin, status_end + 60, "Current Team:", font_role::hud);

  // 2. The five cards.
  const auto [team_stat_top, team_stat_bottom] = draw_team_cards(camp, heading.bottom + 32);

  // 3. The store, which saves the dogs itself when it is left.
  y = below_stat_line(team_stat_top, team_stat_bottom, 192);
  const platform::Box store_text = camp_text(camp_margin, y, "$tore >", font_role::menu);
  const platform::Box store_box =
      finger_sized(platform::Box{camp_margin, store_text.top, camp_margin + dog_card_width, store_text.bottom});
  camp.note_control("$tore >", store_box);
  if (tap_control(store_box, &camp.scroll)) {
    outline_tapped(store_box);
    camp_sound(sound_menu_tap, 0);
    camp.go_to("dogshop");
    clear_pending_input();
  }

  // 4 and 5. The spare dogs, or the word that there are none.
  y += 320;
  const platform::Box others = camp_text(camp_margin, y, "Other Dogs", font_role::menu);
  y = std::max(y + 128, others.bottom + 16);
  if (dogyard_entry_count() == 0) {
    const platform::Box none = camp_text(camp_margin, y, "No dogs in your dogyard!", font_role::button);
    camp.scroll.scrollbar_boty = none.bottom + 128;
  } else {
    const yard_list list = draw_yard_list(camp, y);
    if (list.tapped >= 0)
      dogyard_open_card(camp, global.dogyard_array[static_cast<std::size_t>(list.tapped)].dog_id, list.tapped, 0);
    // 6. The end of the content: the page stops there, so it lies far enough
    // below the last dog's stat line to bring that dog clear of the Back plate.
    camp.scroll.scrollbar_boty = list.last_bottom + 128;
  }

  draw_camp_back("Back to Home");
}
