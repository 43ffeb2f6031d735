#include "team/team_exchange.h"

#include <cstddef>

#include "catalogue/dog_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "team/dog_yard.h"
#include "team/team_stats.h"

namespace {

// Indexed by the value of team_slot, so the order must match the enum.
constexpr std::array<std::string_view, 5> slot_keys = {"lead", "lswing", "rswing", "lwheel", "rwheel"};

// The yard entry at the index, or null for an index outside the yard.
dogyard_entry* yard_entry(int yard_index) {
  // The count never exceeds the list's length, so an index that passes exists in the list.
  if (yard_index < 0 || yard_index >= dogyard_entry_count()) return nullptr;
  return &global.dogyard_array[static_cast<std::size_t>(yard_index)];
}

}  // namespace

int& team_slot_dog(team_slot slot) {
  switch (slot) {
    case team_slot::lead:
      return global.dog_lead_id;
    case team_slot::lswing:
      return global.dog_swing1_id;
    case team_slot::rswing:
      return global.dog_swing2_id;
    case team_slot::lwheel:
      return global.dog_wheel1_id;
    // The right wheel leaves the switch for the final return, which gives every path a result.
    case team_slot::rwheel:
      break;
  }
  return global.dog_wheel2_id;
}

std::string_view team_slot_key(team_slot slot) { return slot_keys[static_cast<std::size_t>(slot)]; }

std::optional<team_slot> team_slot_from_key(std::string_view key) {
  for (team_slot slot : team_slots)
    if (team_slot_key(slot) == key) return slot;
  return std::nullopt;
}

std::optional<team_slot> team_slot_holding(int dog_id) {
  std::optional<team_slot> found;
  for (team_slot slot : team_slots)
    if (team_slot_dog(slot) == dog_id) found = slot;
  return found;
}

bool dogyard_team_exchange(team_slot slot, int yard_index) {
  dogyard_entry* entry = yard_entry(yard_index);
  if (!entry || entry->dog_id == 0) return false;
  int& running = team_slot_dog(slot);
  const int spare = entry->dog_id;
  entry->dog_id = running;
  running = spare;
  // Must follow the swap, because the calculation reads the team slots.
  global.durability_player_max = calc_dogdurability();
  return true;
}

double dog_sale_price(int dog_id) { return get_dog(dog_id).dog_value * 3 / 10.0; }

double dogyard_dog_sell(int yard_index) {
  dogyard_entry* entry = yard_entry(yard_index);
  if (!entry || entry->dog_id == 0) return 0;
  const double price = dog_sale_price(entry->dog_id);
  entry->dog_id = 0;
  global.money_player += price;
  // The yard is written with the money, as one save: a sale is never kept
  // on one side only (paid, and the dog still there after a restart).
  io_export_dogs();
  io_export_money();
  return price;
}
