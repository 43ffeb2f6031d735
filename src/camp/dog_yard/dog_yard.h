#pragma once
// The dog yard (`menu_state` "dogyard"): the team's stats, the five dogs in
// harness and the spare dogs, in three views chosen by `dogyard_state`:
//   0  the overview, which scrolls;
//   1  a dog's card, with the dog in its pen above the text: a spare dog can
//      join the team in any place or be sold, a team dog can be swapped;
//   2  the swap list of spare dogs for the team dog chosen on its card.
// Exchanges change the team and yard in memory; the dogs file is written
// when the yard is left for home (the store writes it when it is left). A
// sale writes it at once, with the money it brought.
#include <array>

#include "team/team_exchange.h"

class draw_camp;

// The three lines a team dog's card shows for its place: the place, then its
// agility and speed weights as the team's stats use them.
std::array<const char*, 3> dog_position_lines(team_slot slot);

// Every frame of "dogyard": removes the pen dog when no card is open, then
// draws the view.
void draw_camp_dogyard(draw_camp& camp);

void draw_dogyard_overview(draw_camp& camp);
void draw_dogyard_card(draw_camp& camp);
void draw_dogyard_swaplist(draw_camp& camp);

// Opens the card of `dog_id`: from the team (`onteam` 1) or from yard entry
// `yard_index` (`onteam` 0).
void dogyard_open_card(draw_camp& camp, int dog_id, int yard_index, int onteam);
// Back to the overview at its top, with no card open.
void dogyard_close_card(draw_camp& camp);

// The Back key in this frame: every view of the yard answers it.
bool dogyard_back_key();

// The yard list from `y` down, one entry per yard index 192 px apart at the
// left margin, each a control "yard N" but for "No Dog" entries, which
// ignore taps. `tapped` is the index of a non-empty entry tapped in this
// frame (not at the end of a drag), else -1.
struct yard_list {
  int tapped = -1;
  int entries = 0;
  double last_top = 0;       // of the last entry (`y` with none)
  double last_stat_top = 0;  // of the last entry's stat line (`y` with none)
  double last_bottom = 0;    // of the last entry's stat line's foot (`y` with none)
};
yard_list draw_yard_list(draw_camp& camp, double y);
