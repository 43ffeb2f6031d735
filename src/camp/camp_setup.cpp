// The camp's set-up, run every time the camp room starts: from the main
// menu, after a delivery report and after a crash.
#include "camp/draw_camp.h"
#include "camp/feeding.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "missions/camp_opening.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

void draw_camp::create() {
  depth = controller_depth;
  // 1. The home screen first.
  menu_state = "main";

  // 2 to 7. Player record and sled storage back from their files, the racer
  // table, nothing chosen, five new deliveries and, on a race day whose race
  // is still open, the race.
  camp_open_board();

  // 8. Every counter, sub-screen and card back to rest, and this visit's prices.
  for (hold_control* hold : {&holder, &shuffleholder, &refillholder, &sellholder, &buyholder, &sledbuy_holder,
                             &upgradecounter, &foodsellcounter, &rk_buycounter, &rk_ingame_buycount})
    hold->counter = 0;
  dogyard_state = 0;
  sledshop_state = 0;
  dogshop_state = 0;
  infocard_id = -1;
  addteam = 0;
  scroll = scroll_state{};
  scroll.scrollable = 1;
  originx = 0;
  lowlife = 0;
  init_realcamp = 0;
  realcamp_ids.fill(0);
  codestring.clear();
  responsestring.clear();

  platform::Rng& generator = platform::rng();
  repair_cost = static_cast<int>(generator.random_int(200, 350));
  foodsellcost = generator.random_real(65, 85);
  upgradecost = upgrade_cost(global.level_player);

  const platform::Clock* clock = platform::services().clock;
  global.time_current = clock ? unix_timestamp(clock->local_now()) : 0;
  reminders_follow_clock();
}
