/*
 * Holds the village table and answers questions about a location key. `find_village` does the
 * search for the other functions, and each of them turns a missing village into its own neutral
 * result. Only the picture lookup goes on to the race table.
 */
#include "catalogue/villages.h"

#include "catalogue/race_keys.h"

// Welcome lines are as the villages wrote them, spelling and all.
const std::array<village_record, village_count> village_array = {{
    {"Napakiak", 1, 16000, "Welcome to Napakiak!", "village_napakiak"},
    {"Napaskiak", 1, 10000, "Welcome to Napaskiak!", "village_napaskiak"},
    {"Kwethluk", 1, 17000, "Welcome to Kwethluk!", "village_kwethluk"},
    {"Akiachak", 1, 22000, "Welcome to Akiachak!", "village_akiachak"},
    {"Atmautluak", 2, 28600, "Welcome to Atmautluak", "village_atmautluak"},
    {"Akiak", 2, 32000, "Welcome to Akiak!", "village_akiak"},
    {"Tuntutuliak", 3, 32000, "Welcome to Tuntutuliak", "village_tuntutuliak"},
    {"Kasigluk", 3, 42000, "Welcome to Kasigluk", "village_kasigluk"},
    {"Tuluksak", 4, 55700, "Welcome to Tuluksak", "village_tuluksak"},
    {"Eek", 4, 65000, "Welcom to Eek", "village_eek"},
    {"Upper Kalskag", 4, 113000, "Welcome to Kalskag", "village_upper_kalskag"},
    {"Kongiginak", 5, 111000, "Welcome to Kongiginak", "village_kongiginak"},
    {"Kwigillingok", 5, 120000, "Welcome to Kwigillingok", "village_kwigillingok"},
    {"Chefornak", 5, 120000, "Welcome to Chefornak", "village_chefornak"},
    {"Nightmute", 6, 130000, "Welcome to Nightmute", "village_nightmute"},
    {"Kipnuk", 6, 130000, "Welcome to Kipnuk", "village_kipnuk"},
    {"Newtok", 6, 151000, "Welcome to Newtok", "village_newtok"},
    {"Mertarvik", 6, 150000, "Welcome to Mertarvik", "village_mertarvik"},
}};

// The whole key has to match, case included: "Upper Kalskag" is found, but "Kalskag" is not,
// although the welcome line uses it.
const village_record* find_village(std::string_view key) {
  for (const village_record& village : village_array)
    if (village.village_key == key) return &village;
  return nullptr;
}

double get_distance(std::string_view key) {
  const village_record* village = find_village(key);
  // No row has distance 0, so 0 always means that the key is not a village. Code that divides by
  // the distance must rule it out first.
  return village ? village->village_distance : 0;
}

std::string get_villagegraphic(std::string_view key) {
  // Villages are tried before races, so a key present in both tables would get the village
  // picture. "weekly race" matches no village and goes on to give "race_weekly_race".
  if (const village_record* village = find_village(key)) return std::string(village->village_sprite);
  if (const race_key_record* race = find_race_key(key)) return std::string(race->race_sprite);
  return "village_default";
}

std::string get_flavor(std::string_view key) {
  const village_record* village = find_village(key);
  // Both branches must be std::string, since the conditional needs one common type and the
  // function returns an owned copy.
  return village ? std::string(village->village_flavor) : std::string();
}
