#pragma once
// How dogs move between the team and the dog yard. They move only by
// exchange: a yard dog takes a harness place and the dog that ran there
// takes that very yard entry, so the team always has five dogs and the yard
// keeps its size. A spare dog may also be sold, which leaves an empty place
// ("No Dog") until the next save closes the yard up.
#include <array>
#include <optional>
#include <string_view>

// The five harness places, in the order the team is listed and searched:
// lead, left swing, right swing, left wheel, right wheel.
enum class team_slot { lead, lswing, rswing, lwheel, rwheel };
inline constexpr std::array<team_slot, 5> team_slots = {team_slot::lead, team_slot::lswing, team_slot::rswing,
                                                         team_slot::lwheel, team_slot::rwheel};

// The dog id held in the place (`dog_lead_id` and the rest).
int& team_slot_dog(team_slot slot);
// "lead", "lswing", "rswing", "lwheel" or "rwheel".
std::string_view team_slot_key(team_slot slot);
std::optional<team_slot> team_slot_from_key(std::string_view key);

// The place that holds the dog; when the same id stands in two places the
// later one in the list wins. Nothing when the dog is not on the team.
std::optional<team_slot> team_slot_holding(int dog_id);

// The place takes the dog of yard entry `yard_index`, and the entry takes the
// dog that ran there. The team's durability maximum follows at once (the
// sled's durability now may stand above it). False, changing nothing, for an
// index outside the yard or an empty place.
bool dogyard_team_exchange(team_slot slot, int yard_index);

// What the yard pays for a spare dog: 30 % of its value (240 for 800).
double dog_sale_price(int dog_id);

// Sells the dog of yard entry `yard_index`: the entry becomes an empty
// place, the price goes into the money, and the dogs and money files are
// written at once, together. Returns the price paid, 0 for an index outside the yard or an empty
// place.
double dogyard_dog_sell(int yard_index);
