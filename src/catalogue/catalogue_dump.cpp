/*
 * Turns the dog, sled and village tables into one JSON object. The small dump functions each
 * convert a single record, and dump_catalogue makes sure the dog and sled tables are built, walks
 * all three and gathers the results. Object keys come out sorted by name, as nlohmann::json stores
 * them, not in the order written here.
 */
#include "catalogue/catalogue_dump.h"

#include <cstdio>
#include <string>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "catalogue/villages.h"

namespace {

std::string color_text(const platform::Color& color) {
  // Room for "#", six hex digits and the closing zero. Red 255, green 128 and blue 0 give
  // "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

// The id is passed separately because a dog record does not hold its own; it is the record's place
// in the table.
nlohmann::json dump_dog(int dog_id, const dog_record& dog) {
  return {
      {"id", dog_id},
      {"dog_name", dog.dog_name},
      {"dog_desc", dog.dog_desc},
      {"dog_sprite", dog.dog_sprite},
      {"dog_length", dog.dog_length},
      {"dog_width", dog.dog_width},
      {"dog_speedmod", dog.dog_speedmod},
      {"dog_agilitymod", dog.dog_agilitymod},
      {"dog_durabilitymod", dog.dog_durabilitymod},
      {"dog_foodmod", dog.dog_foodmod},
      {"dog_value", dog.dog_value},
      {"dog_kennel", dog.dog_kennel},
      {"dog_decoration", dog.dog_decoration},
      {"dog_int", dog.dog_int},
  };
}

nlohmann::json dump_sled(int sled_id, const sled_record& sled) {
  return {
      {"id", sled_id},
      {"sled_name", sled.sled_name},
      {"sled_desc", sled.sled_desc},
      {"sled_spd", sled.sled_spd},
      {"sled_dur", sled.sled_dur},
      {"sled_agil", sled.sled_agil},
      {"sled_particle", sled.sled_particle},
      {"sled_ability", sled.sled_ability},
      {"sled_sprite", sled.sled_sprite},
      {"sled_leadcolor", color_text(sled.sled_leadcolor)},
      {"sled_magnetic", sled.sled_magnetic},
      {"sled_secure", sled.sled_secure},
      {"sled_boosted", sled.sled_boosted},
      {"sled_branding", sled.sled_branding},
  };
}

nlohmann::json dump_village(const village_record& village) {
  return {
      {"village_key", village.village_key},
      {"village_level", village.village_level},
      {"village_distance", village.village_distance},
      {"village_flavor", village.village_flavor},
      {"village_sprite", village.village_sprite},
  };
}

}  // namespace

nlohmann::json dump_catalogue() {
  // Building is idempotent, so a dump before start-up shows the same tables.
  if (totaldogs == 0) init_dogs();
  // Tested apart from the dogs, so a table that is already built is left alone.
  if (sleds_total == 0) init_sleds();

  nlohmann::json dogs = nlohmann::json::array();
  // Runs to the highest id and skips the gap: ids 0 to 81 and 224 to 227 give 86 entries, "No Dog"
  // included, while totaldogs says 81.
  for (int dog_id = 0; dog_id <= dog_id_max; ++dog_id)
    if (dog_exists(dog_id)) dogs.push_back(dump_dog(dog_id, get_dog(dog_id)));

  nlohmann::json sleds = nlohmann::json::array();
  for (int sled_id = 0; sled_id <= sled_id_max; ++sled_id)
    if (sled_exists(sled_id)) sleds.push_back(dump_sled(sled_id, get_sled(sled_id)));

  nlohmann::json villages = nlohmann::json::array();
  for (const village_record& village : village_array) villages.push_back(dump_village(village));

  return {
      {"totaldogs", totaldogs},
      {"sleds_total", sleds_total},
      {"dogs", std::move(dogs)},
      {"sleds", std::move(sleds)},
      {"villages", std::move(villages)},
  };
}
