#include "team/dog_yard.h"

#include <algorithm>
#include <cstddef>

#include "core/game_state.h"

namespace {

// The number of entries that really are in the yard. A size beyond the list
// (which the game never writes) counts only the entries that exist.
std::size_t valid_entries() {
  const std::size_t size = static_cast<std::size_t>(std::max(global.dogyard_size, 0));
  return std::min(size, global.dogyard_array.size());
}

}  // namespace

int dogyard_entry_count() { return static_cast<int>(valid_entries()); }

int dogyard_dog_add(int dog_id) {
  const dogyard_entry dog{dog_id, 0};
  std::vector<dogyard_entry>& yard = global.dogyard_array;
  const std::size_t size = valid_entries();

  for (std::size_t place = 0; place < size; ++place) {
    if (yard[place].dog_id == 0) {
      yard[place] = dog;
      global.dogyard_size = static_cast<int>(size);
      return 1;
    }
  }
  // Entries past the size are left-overs of a longer list; the new dog
  // takes the first of them, or a new one at the end.
  if (size < yard.size())
    yard[size] = dog;
  else
    yard.push_back(dog);
  global.dogyard_size = static_cast<int>(size) + 1;
  return 1;
}

int dogyard_dog_crossreference(int dog_id) {
  for (int team_dog : {global.dog_lead_id, global.dog_swing1_id, global.dog_swing2_id, global.dog_wheel1_id,
                       global.dog_wheel2_id})
    if (team_dog == dog_id) return 0;
  const std::size_t size = valid_entries();
  for (std::size_t place = 0; place < size; ++place)
    if (global.dogyard_array[place].dog_id == dog_id) return 0;
  return 1;
}
