#pragma once
// The store's free pack of five repair kits: one a local day, renewed at
// local midnight as the dog shop's stock is. The day it was last taken is
// saved (freepack.txt), so a restart does not bring it back. A clock set
// back to before that day never locks the pack: only the very same day
// counts as taken.
#include <cstdint>
#include <string>

inline constexpr int kits_in_free_pack = 5;

// Today's local date as whole days from 1970-01-01; 0 without a clock.
std::int64_t local_day_number();
// True unless the pack was taken today.
bool free_pack_ready();
// Adds the five kits, marks today as taken and saves both.
void take_free_pack();
// The words on the pack's bar: the offer, or when the next one comes.
std::string free_pack_offer();
