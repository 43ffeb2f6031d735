/*
 * Keeps the shared table of rival mushers and hands out their ids at random. A draw leaves its
 * mark in the table itself, so musters carry over from one call to the next until the table is
 * rebuilt.
 */
#include "catalogue/racers.h"

#include <algorithm>
#include <array>

#include "platform/loop/rng.h"

std::vector<racer_record> racer_array;
int racer_max = -1;

namespace {

constexpr std::array<const char*, racer_count> racer_names = {
    "Annie Oscar",    "Walter Chase",   "Rose Active",     "Jimmy Fox",      "Lena Pavila",
    "Frank Moses",    "Tessa Lindqvist", "Paul Andrews",   "Nora Beaver",    "Elias Jacob",
    "Dora Simeon",    "Carl Wassilie",  "Ruby Sampson",    "Ivan Nicolai",   "Edna Lake",
    "Harold Joe",     "Sophie Kilbuck", "Victor Alexie",   "Molly Peter",    "Ben Tikiun",
    "Agnes Charles",  "Olaf Berg",      "Mary Ann Jimmie", "Slim",
};

}  // namespace

void init_racername() {
  // Emptied first, so a second call replaces the rows instead of appending another 24.
  racer_array.clear();
  for (const char* name : racer_names) racer_array.push_back(racer_record{name});
  racer_max = static_cast<int>(racer_array.size()) - 1;
}

int select_racername() {
  if (racer_array.empty()) init_racername();
  // Never draw past the table, whatever `racer_max` was set to.
  const int highest = std::clamp(racer_max, 0, static_cast<int>(racer_array.size()) - 1);
  // Looks only at the ids the draw can reach. A free racer above `highest` must not count, or the
  // loop below would never end.
  const bool any_free = std::any_of(racer_array.begin(), racer_array.begin() + highest + 1,
                                    [](const racer_record& racer) { return racer.racer_taken != 1; });
  int id = static_cast<int>(platform::rng().random_int(0, highest));
  if (!any_free) return id;
  while (racer_array[static_cast<std::size_t>(id)].racer_taken == 1)
    id = static_cast<int>(platform::rng().random_int(0, highest));
  // Set only on this path; the repeat returned above was marked already.
  racer_array[static_cast<std::size_t>(id)].racer_taken = 1;
  return id;
}
