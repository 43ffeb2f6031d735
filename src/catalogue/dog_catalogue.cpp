/*
 * Holds the dog table and guards it by id: writes outside it are dropped, and reads of unknown ids
 * get row 0.
 */
#include "catalogue/dog_catalogue.h"

std::array<dog_record, dog_id_max + 1> master_dogarray{};
int totaldogs = 0;

void encode_dog(int dog_id, const dog_record& record) {
  if (dog_id < 0 || dog_id > dog_id_max) return;
  master_dogarray[static_cast<std::size_t>(dog_id)] = record;
}

bool dog_exists(int dog_id) {
  // Before init_dogs sets totaldogs, only 0 and the reward ids pass.
  return (dog_id >= 0 && dog_id <= totaldogs) || (dog_id >= dog_reward_first && dog_id <= dog_reward_last);
}

const dog_record& get_dog(int dog_id) {
  if (!dog_exists(dog_id)) return master_dogarray[0];
  return master_dogarray[static_cast<std::size_t>(dog_id)];
}
