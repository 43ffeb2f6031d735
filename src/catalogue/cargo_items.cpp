/*
 * Builds the cargo table as a fresh value on each call and, separately, draws a random row number
 * for it. The draw never looks at a table: it relies on the fixed row count alone, so the caller
 * uses the number as an index into the table it got from the builder. Nothing is remembered
 * between calls, so the same row can come up again in the next draw.
 */
#include "catalogue/cargo_items.h"

#include "platform/loop/rng.h"

namespace {

// The plain goods have no picture of their own.
constexpr const char* generic = "cargo_generic";
// Shared by both Pilot Bread rows, so the two can't drift apart when the text is edited.
constexpr const char* pilot_bread =
    "Hard round crackers that keep forever and go with everything, from butter to seal oil.";

}  // namespace

cargo_table init_cargoitems() {
  // The row count is fixed by the array type. An extra row fails to compile, but a missing one
  // compiles and leaves the last item with empty texts, which the draw could still pick. Dropping
  // one Pilot Bread row therefore also means lowering `cargo_item_count`.
  return cargo_table{{
      {"Diapers", "Every home with a new baby in the village will be glad to see these arrive.", "cargo_diapers"},
      {"Soda", "Sugar and fizz by the case. The village store always sells out of it first.", "cargo_soda"},
      {"Coffee", "Fuel for cold mornings, long meetings and every visit to an auntie's kitchen.", "cargo_coffee"},
      {"Seal Oil", "Rich oil for dipping dry-fish into, and for keeping warm through the long winter.", generic},
      {"Punk", "Dried tree fungus that elders burn to ash for iqmik, their traditional chew.", "cargo_punk"},
      {"Ammo", "Boxes of shells for the hunters heading out after geese and ptarmigan.", "cargo_ammo"},
      {"SnowGo Tools", "Spark plugs, belts and wrenches to keep the village snowmachines running.",
       "cargo_snowgo_tools"},
      {"Chips", "Crunchy, salty and usually gone within an hour of reaching the store.", "cargo_chips"},
      {"Dry-Fish", "Strips of salmon dried on the racks last summer, the best snack on any trail.", generic},
      {"Pilot Bread", pilot_bread, "cargo_pilot_bread"},
      {"Pilot Bread", pilot_bread, "cargo_pilot_bread"},
      {"Energy Drink", "Cans of fizzy pep for teenagers who stay up far too late playing basketball.",
       "cargo_energy_drink"},
      {"Socks", "Warm wool socks, because wet feet at forty below are nobody's idea of fun.", "cargo_socks"},
      {"Knives", "Sharp blades for cutting fish, skinning game and arguing over who gets the good one.",
       "cargo_knives"},
      {"Dog Food", "Sacks of kibble for the other mushers' teams down the river.", generic},
      {"Ibuprofen", "Pain relief for the clinic shelf, for sore backs after a long day of hauling water.", generic},
      {"DVDs", "A stack of movies for the long dark evenings, most of them already watched twice.", "cargo_dvds"},
      {"Caribou Jerky", "Dried caribou from the fall hunt, chewy and packed with energy for the trail.", generic},
      {"Resin Kindling", "Sticky spruce sticks that catch a flame fast, even in a wet wind.", generic},
      {"Salt", "Coarse salt for curing fish and for keeping the steps from turning into a skating rink.", generic},
      {"Toy Boat", "A little wooden boat for a kid who cannot wait for the river to thaw.", "cargo_toy_boat"},
      {"Video Games", "New games for the school's game night, with a waiting list already.", "cargo_video_games"},
      {"Water Filters", "Filters for the homes where clean water still comes by the bucket.", "cargo_water_filters"},
      {"COVID Vaccine", "Vaccine doses for the village clinic, kept cold all the way, which out here is the easy part.",
       generic},
  }};
}

// Both bounds are inclusive, hence the minus one: 24 rows give 0 to 23.
int select_cargoitem() { return static_cast<int>(platform::rng().random_int(0, cargo_item_count - 1)); }
