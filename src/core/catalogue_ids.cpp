/*
 * Passes each id check on to the catalogue that owns the ids.
 */
#include "core/catalogue_ids.h"

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"

bool dog_id_valid(int id) { return dog_exists(id); }

bool sled_id_valid(int id) { return sled_exists(id); }
