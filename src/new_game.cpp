#include "new_game.h"

#include <vector>

#include "catalogue/dog_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "platform/files/storage.h"
#include "platform/services.h"
#include "team/team_stats.h"

namespace {

std::vector<int> average_dogs(std::size_t count) {
  std::vector<int> ids;
  for (int id = 1; id <= totaldogs && ids.size() < count; ++id) {
    const dog_record& dog = get_dog(id);
    if (dog.dog_speedmod == 0 && dog.dog_agilitymod == 0 && dog.dog_durabilitymod == 0 && dog.dog_int == 0)
      ids.push_back(id);
  }
  while (ids.size() < count) ids.push_back(ids.empty() ? 1 : ids.back());
  return ids;
}

// The prepared lead: the first regular dog of intelligence +1 and no other
// modifier. A team of intelligence 0 never speeds up its keyboard step, which
// makes the first deliveries on a desktop a crawl; +1 reaches the agility in
// a few frames.
int prepared_lead() {
  for (int id = 1; id <= totaldogs; ++id) {
    const dog_record& dog = get_dog(id);
    if (dog.dog_int == 1 && dog.dog_speedmod == 0 && dog.dog_agilitymod == 0 && dog.dog_durabilitymod == 0)
      return id;
  }
  return 0;
}

}  // namespace

bool new_game_needed() {
  const platform::Storage* storage = platform::services().storage;
  if (!storage) return false;
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"})
    if (storage->exists(name)) return false;
  return true;
}

void prepare_game() {
  if (!platform::services().storage) return;
  const bool interrupted = io_reset_pending();
  // A reset that a kill cut short is finished first: the rest of the old
  // files go, then the new game is written as after any reset.
  if (interrupted) io_reset();
  if (!interrupted && !new_game_needed()) return;
  // A first launch is marked too, so a kill between the four files of the
  // new game has them all written again at the next start.
  if (!interrupted) io_mark_reset();
  write_new_game();
  io_reset_done();
}

void write_new_game() {
  // Every value of the four files starts from its first-launch value, not
  // from whatever a reset left in memory.
  const game_state fresh{};
  const std::vector<int> team = average_dogs(5);
  const int lead = prepared_lead();
  global.dog_lead_id = lead != 0 ? lead : team[0];
  global.dog_swing1_id = team[1];
  global.dog_swing2_id = team[2];
  global.dog_wheel1_id = team[3];
  global.dog_wheel2_id = team[4];
  global.dog_lead_love = global.dog_swing1_love = global.dog_swing2_love = 0;
  global.dog_wheel1_love = global.dog_wheel2_love = 0;
  global.dogyard_array.clear();
  global.dogyard_size = 0;
  global.sledyard_array.clear();
  global.sledyard_size = 0;

  global.level_player = fresh.level_player;
  global.food_player_max = 60 + 5 * global.level_player;
  global.food_player = global.food_player_max;
  global.sled_player = 1;  // the Basic Sled
  global.durability_player_max = calc_dogdurability();
  global.durability_player = global.durability_player_max;
  global.lastfeed_player = fresh.lastfeed_player;
  global.nextfeed_player = fresh.nextfeed_player;
  global.raced_player = fresh.raced_player;
  global.race_placed = fresh.race_placed;
  global.lastdrop_km = fresh.lastdrop_km;
  global.repairkits_player = fresh.repairkits_player;
  global.tutorial_done = fresh.tutorial_done;
  global.money_player = new_game_money;

  io_export_dogs();
  io_export_sleds();
  io_export_player();
  io_export_money();
}
