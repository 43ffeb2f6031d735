#pragma once
// The dog catalogue. Every dog is one row of `master_dogarray`, addressed by
// its dog id; team slots, yards, the store, loot and rival teams hold only ids.
// Ids are what the save files hold, so a dog keeps its id for good:
//   0           "No Dog", the marker of an empty place (all zeros, no pictures)
//   1..81       the regular dogs (`totaldogs`); every random dog is drawn from these
//   82..223     no row
//   224..227    reward dogs, given only by reward codes
// Picture columns hold picture roles (see picture_roles.h).
#include <array>
#include <string>

#include "catalogue/picture_roles.h"

struct dog_record {
  std::string dog_name = "No Dog";
  std::string dog_desc = "No Description";  // one sentence for the info card
  std::string dog_sprite = std::string(picture_empty);  // body seen from above
  double dog_length = 1.0;  // horizontal draw scale of body, overlay and legs
  double dog_width = 1.0;   // vertical draw scale, used the same way
  int dog_speedmod = 0;       // -2 to +3
  int dog_agilitymod = 0;     // -2 to +2
  int dog_durabilitymod = 0;  // -2 to +3
  int dog_foodmod = 0;        // metabolism, -2 to +2; kept with the dog, read by no rule
  int dog_value = 0;          // price in whole dollars
  std::string dog_kennel = std::string(picture_empty);      // kennel badge on the info card
  std::string dog_decoration = std::string(picture_empty);  // overlay over the body
  int dog_int = 0;            // intelligence, -2 to +3; counts for lead and swing only
};

inline constexpr int dog_id_max = 227;          // highest id that has a row
inline constexpr int dog_reward_first = 224;    // first reward dog
inline constexpr int dog_reward_last = 227;
inline constexpr int dog_price = 800;           // every dog's value, reward dogs too

// Indexed directly by dog id, 0 to `dog_id_max`. Ids without a row hold the
// "No Dog" values, so reading one is harmless.
extern std::array<dog_record, dog_id_max + 1> master_dogarray;
// Number of regular dogs (81) once `init_dogs` has run.
extern int totaldogs;

// Stores one record into row `dog_id`; an id outside 0 to `dog_id_max` is ignored.
void encode_dog(int dog_id, const dog_record& record);
// Builds the whole catalogue: rows 0 to 81, then `totaldogs`, then rows 224
// to 227. Calling it again rebuilds the same table.
void init_dogs();

// True for the ids that have a row: 0 to `totaldogs` and the reward dogs.
// A save reader turns any other id into 0.
bool dog_exists(int dog_id);
// The row of `dog_id`, or the "No Dog" row for an id without one.
const dog_record& get_dog(int dog_id);
