#include "camp/store/free_repair_pack.h"

#include "camp/store/dog_shop_view.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/loop/clock.h"
#include "platform/services.h"

std::int64_t local_day_number() {
  const platform::Clock* clock = platform::services().clock;
  if (!clock) return 0;
  const platform::DateTime now = clock->local_now();
  return unix_timestamp(platform::DateTime{now.year, now.month, now.day, 0, 0, 0}) / 86400;
}

bool free_pack_ready() { return global.freepack_day != local_day_number(); }

void take_free_pack() {
  global.repairkits_player += kits_in_free_pack;
  global.freepack_day = local_day_number();
  // The kits first: a save cut short between the two loses the player
  // nothing (at worst the pack is offered once more).
  io_export_player();
  io_export_freepack();
}

std::string free_pack_offer() {
  if (free_pack_ready()) return "Pack of 5 Repair Kits - Free";
  return "Pack of 5 Repair Kits\nFree pack in " + unix_time_string(new_stock_time());
}
