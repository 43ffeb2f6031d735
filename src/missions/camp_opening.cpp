#include "missions/camp_opening.h"

#include "catalogue/racers.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "missions/mission_board.h"
#include "missions/race_calendar.h"

void camp_open_board() {
  io_import_player();
  init_racername();
  io_import_sleds();
  global.mission_selected = -1;

  raceday = 0;
  for (int slot = 0; slot < race_slot; ++slot) generate_mission(slot);

  if (check_holiday() == 1) {
    if (global.raced_player == 0) {
      generate_race(race_slot);
      raceday = 1;
    }
  } else {
    // One race per unbroken run of race days: the first day without a race
    // opens the next one. Saved at once, or a game closed before any other
    // save of the player file would keep the mark and skip next week's race.
    if (global.raced_player != 0) {
      global.raced_player = 0;
      io_export_player();
    }
  }
  if (raceday == 0) {
    global.mission_array[race_slot] = mission_record{};
    race_participants = 0;
  }
}
