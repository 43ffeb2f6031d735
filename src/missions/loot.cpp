/*
 * Draws loot, describes it for the reveal and grants it, with a type code and a value as the only
 * link between the three steps. A draw leaves that pair in a mission record; the description and
 * the grant each take the pair back and switch on the type, so a new kind needs a case in all
 * three switches. For dogs and sleds the value is a catalogue id, for the other kinds an amount.
 * Drawing and describing leave the player's holdings alone; only the grant changes them and saves.
 */
#include "missions/loot.h"

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/save_files.h"
#include "platform/loop/rng.h"
#include "team/dog_yard.h"
#include "team/sled_yard.h"

namespace {

// The draws read the catalogue sizes, so they need the catalogues built.
void ensure_catalogues() {
  if (totaldogs < 1) init_dogs();
  // The sled draw starts at 2, so a count of 1 would give it the upside-down range 2 to 1; dogs
  // start at 1 and need just one row.
  if (sleds_total < 2) init_sleds();
}

}  // namespace

int set_lootdrop(int loot_type, int& loot_value) {
  platform::Rng& generator = platform::rng();
  // Cleared before the switch, so an unknown type overwrites an old value with 0 instead of
  // leaving it beside the new type.
  loot_value = 0;
  switch (loot_type) {
    case loot_dog:
      ensure_catalogues();
      loot_value = static_cast<int>(generator.random_int(1, totaldogs));
      break;
    case loot_sled:
      // Never the Basic Sled every player starts with.
      ensure_catalogues();
      loot_value = static_cast<int>(generator.random_int(2, sleds_total));
      break;
    case loot_food:
      loot_value = static_cast<int>(generator.random_int(10, 25));
      break;
    case loot_cash:
      loot_value = static_cast<int>(generator.random_int(1200, 1600));
      break;
    case loot_repairkits:
      loot_value = static_cast<int>(generator.random_int(1, 3));
      break;
    default:
      break;
  }
  return loot_type;
}

int select_cargoloot() {
  return platform::rng().choose({loot_dog, loot_sled, loot_food, loot_cash, loot_cash, loot_repairkits});
}

void set_mission_cargoloot() {
  const int slot = global.mission_selected;
  // With nothing chosen the selection is -1, which the cast below would turn into a huge index.
  if (slot < 0 || slot >= mission_slots) return;
  mission_record& mission = global.mission_array[static_cast<std::size_t>(slot)];
  mission.mission_loot = set_lootdrop(select_cargoloot(), mission.mission_lootval);
}

loot_info get_lootinfo(int loot_type, int loot_value) {
  loot_info info;
  const std::string amount = number_text(loot_value);
  switch (loot_type) {
    case loot_dog: {
      const dog_record& dog = get_dog(loot_value);
      info.loot_title = "\nDog!\n " + dog.dog_name;
      info.loot_sprite = dog.dog_sprite;
      // The catalogue proportions are kept at three times the size: a length of 1.1 gives an x
      // scale of 3.3.
      info.loot_xscale = dog.dog_length * 3;
      info.loot_yscale = dog.dog_width * 3;
      info.loot_desc = dog.dog_desc;
      info.loot_sound = loot_sound_dog;
      break;
    }
    case loot_sled: {
      const sled_record& sled = get_sled(loot_value);
      info.loot_title = "SLED!\n " + sled.sled_name;
      info.loot_sprite = sled.sled_sprite;
      info.loot_xscale = info.loot_yscale = 3;
      info.loot_desc = sled.sled_desc;
      info.loot_sound = loot_sound_sled;
      break;
    }
    case loot_food:
      info.loot_title = "FOOD!\n ";
      info.loot_sprite = loot_picture_food;
      info.loot_xscale = info.loot_yscale = 3;
      info.loot_desc = "Free food! You'll have " + amount + " free food added to your food-reserves!";
      info.loot_sound = loot_sound_food;
      break;
    case loot_cash:
      info.loot_title = "CASH!\n ";
      info.loot_sprite = loot_picture_cash;
      info.loot_xscale = info.loot_yscale = 3;
      info.loot_desc = "Someone lost a sack of cash out on the trail, and nobody came back for it. You count $" +
                       amount + " inside!";
      info.loot_sound = loot_sound_cargo;
      break;
    case loot_repairkits:
      info.loot_title = "Repair Kit ";
      info.loot_sprite = loot_picture_repairkits;
      info.loot_xscale = info.loot_yscale = 3;
      info.loot_desc = "Wrapped in an old tarp are tools, lashings and spare runner parts, enough to patch a sled "
                       "out on the trail. Recieved " +
                       amount + " Repair Kits.";
      info.loot_sound = loot_sound_cargo;
      break;
    default:
      // Leaves before the tag is set, so an unknown type has no heading either and keeps both
      // scales at 1.
      return info;
  }
  info.loot_tag = "Recovered Item: ";
  return info;
}

// Nothing here marks the drop as granted, so a second call with the same pair grants it again.
void calc_specialloot(int loot_type, int loot_value) {
  switch (loot_type) {
    case loot_dog:
      // Returns before the export, so a refused id changes neither the yard nor its file.
      if (loot_value == 0 || !dog_exists(loot_value)) return;
      dogyard_dog_add(loot_value);
      io_export_dogs();
      break;
    case loot_sled:
      if (loot_value == 0 || !sled_exists(loot_value)) return;
      sledyard_sled_add(loot_value);
      io_export_sleds();
      break;
    case loot_food:
      global.food_player += loot_value;
      io_export_player();
      break;
    case loot_cash:
      global.money_player += loot_value;
      io_export_money();
      break;
    case loot_repairkits:
      global.repairkits_player += loot_value;
      io_export_player();
      break;
    default:
      break;
  }
}
