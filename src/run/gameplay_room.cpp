/*
 * Fills the room a run plays in and, while an earlier room is still open, asks the parts drawn
 * there to get ready.
 */
#include "run/gameplay_room.h"

#include "effects/backdrop.h"
#include "effects/light_ctrl.h"
#include "effects/snowfall.h"
#include "platform/loop/runtime.h"
#include "run/carriers.h"
#include "run/hud.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "run/run_pause.h"
#include "run/sled_effects.h"
#include "run/steering_hint.h"

void start_gameplay_room(platform::Runtime& runtime) {
  carriers_arrive(runtime);
  runtime.instance_create<light_ctrl>(0, 0);
  runtime.instance_create<player>(sled_start_x, sled_screen_y);
  // Its create() lays the opening trail at once and reads the mission carrier's snow flag for it.
  runtime.instance_create<itemspawner>(0, 0);
  show_steering_hint_once();
  runtime.instance_create<run_pause>(0, 0);
}

void prepare_gameplay_room_ahead() {
  prepare_backdrop_ahead();
  prepare_snowfall_ahead();
  prepare_steering_hint_ahead();
  prepare_sled_ahead();
  prepare_headlamp_ahead();
  prepare_hud_ahead();
}
