#include "startup.h"

#include <limits>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "new_game.h"
#include "platform/loop/rng.h"
#include "team/shop_stock.h"

void baseline() {
  // 1. Developer mode is off until the main menu reads item5.txt.
  global.dev_mode = 0;

  // 2. The dog catalogue.
  init_dogs();
  // 3. The sled catalogue.
  init_sleds();
  // A player without a camp gets a prepared one (also after a reset).
  prepare_game();

  // 4. Team and dog yard, sled yard, settings, redeemed codes, the day of
  // the last free pack of repair kits.
  io_import_dogs();
  io_import_sleds();
  io_import_settings();
  io_import_redeemed();
  io_import_freepack();

  // 5. Count this launch (restarts count too). Until a look is chosen every
  // launch counts as the first, so the main menu keeps offering the
  // first-run choices. After the settings, which hold the look, so the count
  // is written once.
  io_import_launches();
  if (global.player_gender == 0)
    global.launched = 0;
  else if (global.launched < std::numeric_limits<int>::max())
    global.launched += 1;
  io_export_launches();

  // 6. No interaction prompt left over from before a restart.
  global.hud_draw_prompt = "";
  global.hud_draw_prompt_sub = "";

  // 7. Money.
  io_import_money();

  // 8. Today's dog stock and this week's sled stock, from their date seeds.
  // After step 4, since the dog stock leaves out dogs the player owns.
  init_dogshop();

  // 9. Play after start-up must not follow the date seed of the stock.
  platform::rng().reseed_from_clock();
}
