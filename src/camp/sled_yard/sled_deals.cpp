/*
 * Carries out the camp's sled deals on the shared game state and builds the short texts that
 * describe a sled. Equipping and selling first pass the same check of the storage place, so a
 * refused deal changes and saves nothing. Each deal finishes its changes in memory before it
 * exports them.
 */
#include "camp/sled_yard/sled_deals.h"

#include <algorithm>
#include <cstddef>

#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/loop/clock.h"
#include "platform/services.h"
#include "team/sled_yard.h"
#include "team/stat_words.h"
#include "team/team_stats.h"

namespace {

constexpr int friday = 5;

// The storage place holds a sled the player can trade: below the size and
// not an emptied place.
bool spare_sled_at(int slot) {
  // A negative slot must be turned away before the cast, which would make it a huge index. The
  // size is likewise held between 0 and the array's real length.
  if (slot < 0) return false;
  const std::size_t size =
      std::min(static_cast<std::size_t>(std::max(global.sledyard_size, 0)), global.sledyard_array.size());
  return static_cast<std::size_t>(slot) < size && global.sledyard_array[static_cast<std::size_t>(slot)] > 0;
}

}  // namespace

bool sled_trader_day() {
  if (global.dev_mode == 1) return true;
  const platform::Clock* clock = platform::services().clock;
  // Without a clock it counts as a day without the trader.
  return clock && clock->local_now().weekday() == friday;
}

int sled_sale_price() { return sled_trader_day() ? sled_sale_trader_day : sled_sale_other_days; }

bool sled_equip(int slot) {
  if (!spare_sled_at(slot)) return false;
  int& place = global.sledyard_array[static_cast<std::size_t>(slot)];
  // Kept before the overwrite: with sled 3 equipped and 7 in the place, the player ends with 7 and
  // the place with 3. The durability maximum is worked out only after this swap, so that it can
  // follow the new sled.
  const int previous = global.sled_player;
  global.sled_player = place;
  place = previous;
  global.durability_player_max = calc_dogdurability();
  io_export_sleds();
  io_export_player();
  return true;
}

bool sled_sell(int slot, int price) {
  if (!spare_sled_at(slot)) return false;
  global.money_player += price;
  // The place is zeroed rather than removed, so the slot numbers of the other sleds stay valid.
  global.sledyard_array[static_cast<std::size_t>(slot)] = 0;
  io_export_sleds();
  io_export_player();
  io_export_money();
  return true;
}

void sled_buy(int sled_id) {
  global.money_player -= sledprice;
  sledyard_sled_add(sled_id);
  io_export_money();
  io_export_sleds();
}

std::string sled_breakdown(int sled_id, bool special_marks) {
  const sled_record& sled = get_sled(sled_id);
  std::string line = "SPD: " + calc_obscure(sled.sled_spd) + " : AGIL: " + calc_obscure(sled.sled_agil) +
                     " : DUR: " + calc_obscure(sled.sled_dur);
  if (special_marks) {
    line += "  ";
    // The marks are all alike, so they show how many qualities a sled has, not which: a magnetic
    // and boosted sled gets two.
    for (const int quality : {sled.sled_magnetic, sled.sled_secure, sled.sled_boosted})
      if (quality == 1) line += " #";
  }
  return line;
}

std::vector<std::string> sled_special_lines(int sled_id) {
  const sled_record& sled = get_sled(sled_id);
  std::vector<std::string> lines;
  if (sled.sled_secure == 1) lines.emplace_back(" -Secure Sled (won't drop packages)");
  if (sled.sled_magnetic == 1) lines.emplace_back(" -Magenetic Sled (attracts items)");
  if (sled.sled_boosted == 1) lines.emplace_back(" -Boosted Sled (goes faster with each item)");
  return lines;
}
