#include "team/sled_yard.h"

#include <algorithm>
#include <cstddef>

#include "core/game_state.h"

int sledyard_sled_add(int sled_id) {
  std::vector<int>& yard = global.sledyard_array;
  // A size beyond the list (which the game never writes) counts only the
  // entries that exist.
  const std::size_t size =
      std::min(static_cast<std::size_t>(std::max(global.sledyard_size, 0)), yard.size());

  for (std::size_t place = 0; place < size; ++place) {
    if (yard[place] == 0) {
      yard[place] = sled_id;
      global.sledyard_size = static_cast<int>(size);
      return 1;
    }
  }
  // Entries past the size are left-overs of a longer list; the new sled
  // takes the first of them, or a new one at the end.
  if (size < yard.size())
    yard[size] = sled_id;
  else
    yard.push_back(sled_id);
  global.sledyard_size = static_cast<int>(size) + 1;
  return 1;
}
