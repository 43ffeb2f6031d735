#include "team/shop_stock.h"

#include <cstdint>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "team/dog_yard.h"

void init_dogshop() {
  // Without a clock service the stock is the one of the epoch's first day.
  const platform::Clock* clock = platform::services().clock;
  const platform::DateTime today = clock ? clock->local_now() : platform::DateTime{};
  platform::Rng& generator = platform::rng();

  // A plain sum, not a date code: two dates with the same sum share a stock.
  generator.seed(static_cast<std::uint64_t>(today.year + today.month + today.day));
  for (int& place : global.dogshop_array) {
    const int dog_id = static_cast<int>(generator.random_int(1, totaldogs));
    place = dogyard_dog_crossreference(dog_id) ? dog_id : 0;
  }

  generator.seed(static_cast<std::uint64_t>(today.year + today.month + today.week_number()));
  for (int& place : global.sledstore_array) place = static_cast<int>(generator.random_int(1, sleds_total));

  // Everything after this must not repeat all day.
  generator.reseed_from_clock();
}
