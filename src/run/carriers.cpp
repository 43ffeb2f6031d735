#include "run/carriers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "core/save_files.h"
#include "effects/light_ctrl.h"
#include "missions/camp_opening.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "run/itemspawner.h"
#include "run/player.h"
#include "team/team_stats.h"

namespace {

// Carriers stand behind everything and draw nothing.
constexpr int carrier_depth = 1000000;

constexpr const char* gameplay_room = "gameplay";
constexpr const char* report_room = "report";
constexpr const char* dead_room = "dead";

// The carriers on their way to their room. The runtime empties a room
// whole, so a carrier crosses as its fields and is made again on arrival.
struct carriers_in_transit {
  std::optional<mission_carrier_fields> mission;
  std::optional<report_carrier_fields> report;
  std::optional<dead_carrier_fields> dead;
};

carriers_in_transit& transit() {
  static carriers_in_transit on_the_way;
  return on_the_way;
}

platform::Runtime* current_runtime() { return platform::services().runtime; }

// The carrier of each kind in its room, kept at hand from its creation to its
// removal: the run's objects ask for the mission carrier every frame.
template <class T>
T*& live_carrier() {
  static T* live = nullptr;
  return live;
}
template <class T>
void forget_carrier(T* carrier) {
  if (live_carrier<T>() == carrier) live_carrier<T>() = nullptr;
}

// The live carrier of kind T, or the one on its way to this room, now put
// in place.
template <class T, class Fields>
T* find_or_arrive(std::optional<Fields>& on_the_way, const char* room) {
  platform::Runtime* runtime = current_runtime();
  if (!runtime) return nullptr;
  T* live = live_carrier<T>();
  if (live && &live->runtime() == runtime && !live->destroyed()) return live;
  if (!on_the_way || runtime->room() != room) return nullptr;
  const Fields fields = *on_the_way;
  on_the_way.reset();
  return runtime->instance_create<T>(0, 0, fields);
}

// Board slot `mission_selected`, or an empty record when nothing is chosen.
const mission_record& selected_mission() {
  static const mission_record none{};
  const int slot = global.mission_selected;
  if (slot < 0 || slot >= mission_slots) return none;
  return global.mission_array[static_cast<std::size_t>(slot)];
}

}  // namespace

injector_mission::~injector_mission() { forget_carrier(this); }

void injector_mission::create() {
  depth = carrier_depth;
  live_carrier<injector_mission>() = this;
}

void injector_mission::step() {
  player* sled = find_player();
  if (repair_packages > 0 && sled) {
    // The packages carried out of the crash go back on the load, one picture
    // per frame (the sled's own step puts them on).
    sled->mylostdeliveries = repair_packages;
    sled->addpackage = repair_packages;
    repair_packages = 0;
  }
  if (darked == 0) {
    if (mission_night == 1) {
      fakelight_set_darkness(night_darkness);
      darked = 1;
    } else if (mission_night == 2) {
      if (itemspawner* spawner = find_itemspawner()) {
        spawner->daynight = 1;
        darked = 1;
      }
    } else {
      darked = 1;
    }
  }
  if (startdist_resolved == 0 && sled) {
    if (mission_startdist > 0) sled->mydist = mission_startdist;
    startdist_resolved = 1;
  }
}

void injector_mission::dump_state(nlohmann::json& out) const {
  out["injector_mission"] = {
      {"mission_title", mission_title},
      {"mission_location", mission_location},
      {"mission_difficulty", mission_difficulty},
      {"mission_type", mission_type},
      {"mission_distance", mission_distance},
      {"mission_reward", mission_reward},
      {"mission_loot", mission_loot},
      {"mission_lootval", mission_lootval},
      {"mission_night", mission_night},
      {"mission_snow", mission_snow},
      {"mission_startdist", mission_startdist},
      {"race", race},
      {"repair_packages", repair_packages},
      {"darked", darked},
      {"startdist_resolved", startdist_resolved},
  };
}

injector_report::~injector_report() { forget_carrier(this); }

void injector_report::create() {
  depth = carrier_depth;
  live_carrier<injector_report>() = this;
}

void injector_report::dump_state(nlohmann::json& out) const {
  out["injector_report"] = {
      {"base_reward", base_reward},
      {"cargo_count", cargo_count},
      {"name", name},
      {"location", location},
      {"mission_difficulty", mission_difficulty},
      {"mission_distance", mission_distance},
      {"mission_cargoreward", mission_cargoreward},
      {"food", food},
      {"villagesprite", villagesprite},
      {"loot", loot},
      {"lootval", lootval},
      {"race", race},
      {"mistakes", mistakes},
      {"cargo_reward", cargo_reward},
      {"final_reward", final_reward},
  };
}

injector_dead::~injector_dead() { forget_carrier(this); }

void injector_dead::create() {
  depth = carrier_depth;
  live_carrier<injector_dead>() = this;
}

void injector_dead::dump_state(nlohmann::json& out) const {
  out["injector_dead"] = {
      {"death", death},
      {"race", race},
      {"distance_reached", distance_reached},
      {"packages", packages},
  };
}

injector_mission* find_injector_mission() {
  return find_or_arrive<injector_mission>(transit().mission, gameplay_room);
}
injector_report* find_injector_report() { return find_or_arrive<injector_report>(transit().report, report_room); }
injector_dead* find_injector_dead() { return find_or_arrive<injector_dead>(transit().dead, dead_room); }

void carriers_arrive(platform::Runtime&) {
  find_injector_mission();
  find_injector_report();
  find_injector_dead();
}

void xfer_gameplay(int slot, double start_distance) {
  slot = std::clamp(slot, 0, mission_slots - 1);
  global.mission_selected = slot;
  const mission_record& mission = global.mission_array[static_cast<std::size_t>(slot)];

  mission_carrier_fields carrier;
  carrier.mission_title = mission.mission_title;
  carrier.mission_location = mission.mission_location;
  carrier.mission_difficulty = mission.mission_difficulty;
  carrier.mission_type = mission.mission_type;
  carrier.mission_distance = mission.mission_distance;
  carrier.mission_reward = mission.mission_reward;
  carrier.mission_loot = mission.mission_loot;
  carrier.mission_lootval = mission.mission_lootval;
  carrier.mission_night = mission.mission_night;
  carrier.mission_snow = mission.mission_snow;
  carrier.mission_startdist = start_distance;
  carrier.race = global.mission_selected == race_slot ? 1 : 0;
  // From the crash screen, the packages that were on the sled ride along.
  if (const injector_dead* crash = find_injector_dead()) carrier.repair_packages = crash->packages;

  transit().mission = carrier;
  if (platform::Runtime* runtime = current_runtime()) runtime->room_goto(gameplay_room);
}

void xfer_report(double pay, int packages, int food) {
  const mission_record& mission = selected_mission();
  const player* sled = find_player();

  report_carrier_fields report;
  report.base_reward = pay;
  report.cargo_count = packages;
  report.food = food;
  report.name = mission.mission_title;
  report.location = mission.mission_location;
  report.mission_difficulty = mission.mission_difficulty;
  report.mission_distance = mission.mission_distance;
  report.mission_cargoreward = mission.mission_cargoreward;
  report.villagesprite = mission.villagesprite;
  report.loot = mission.mission_loot;
  report.lootval = mission.mission_lootval;
  report.cargo_reward = packages * mission.mission_cargoreward;
  report.final_reward = pay + report.cargo_reward;
  if (global.mission_selected == race_slot) {
    report.race = 1;
    report.mistakes = sled ? sled->mistakes : 0;
  }
  transit().report = report;

  // Races are paid their whole pot too, whatever the placing; loot waits for
  // the report screen.
  global.money_player += report.final_reward;
  if (sled) global.durability_player = sled->mylife;
  // Food from the trail may take the store past its maximum; the camp trims it.
  global.food_player += food;
  // The record saved with the pay riding along, as one group: a run is never
  // paid without its food and wear, nor the other way round.
  io_export_player();
  io_export_money();

  if (injector_mission* carrier = find_injector_mission()) carrier->instance_destroy();
  transit().mission.reset();
  if (platform::Runtime* runtime = current_runtime()) runtime->room_goto(report_room);
}

void xfer_dead(const std::string& death, double distance) {
  const player* sled = find_player();
  const injector_mission* carrier = find_injector_mission();

  // 0 or below; every later reading of the player file turns it into 0.
  if (sled) global.durability_player = sled->mylife;

  dead_carrier_fields crash;
  crash.death = death;
  crash.race = carrier ? carrier->race : (global.mission_selected == race_slot ? 1 : 0);
  crash.distance_reached = distance;
  crash.packages = sled ? sled->mylostdeliveries : 0;
  transit().dead = crash;

  io_export_player();
  if (platform::Runtime* runtime = current_runtime()) runtime->room_goto(dead_room);
}

void mission_complete() {
  io_export_player();
  const player* sled = find_player();
  xfer_report(selected_mission().mission_reward, sled ? sled->mylostdeliveries : 0,
              sled ? sled->collected_food : 0);
}

void start_run_from_command_line(int slot) {
  slot = std::clamp(slot, 0, mission_slots - 1);
  // The camp builds the board on opening; a run started straight from the
  // command line builds it here, with the player record it reads.
  if (global.mission_array[0].mission_distance <= 0) camp_open_board();
  else io_import_player();
  global.durability_player_max = calc_dogdurability();
  if (global.mission_array[static_cast<std::size_t>(slot)].mission_distance <= 0) slot = 0;

  // The start bookkeeping of the camp's delivery and race menus.
  const mission_record& mission = global.mission_array[static_cast<std::size_t>(slot)];
  global.mission_selected = slot;
  global.food_player = std::max(0, global.food_player - mission.mission_food);
  if (slot == race_slot) {
    global.raced_player = 1;
    global.money_player -= mission.mission_entryfee;
    io_export_player();
    io_export_money();
  } else {
    io_export_player();
  }
  xfer_gameplay(slot, 0);
}
