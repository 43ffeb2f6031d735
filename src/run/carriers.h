#pragma once
// The carriers of a run: small objects that carry what one room must tell
// the next across a room change, since rooms share nothing but the game
// state. Each is made by its hand-over just before the change and lives in
// the room it was made for:
//   injector_mission  camp (or crash screen) -> gameplay, for the whole run
//   injector_report   gameplay -> report, until the report is left
//   injector_dead     gameplay -> dead, until the crash screen is left
// At most one of each kind exists at a time.
//
// A carrier on its way stands in the new room from the moment it starts:
// `carriers_arrive` (the room set-ups call it) or the first `find_*` there
// puts it in place, so the room's objects may look for it in any order.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

namespace platform {
class Runtime;
}

// A night delivery is this dark for the whole run.
inline constexpr double night_darkness = 0.9;

// What the mission carrier holds: the chosen mission record's columns and the
// run's start. Distances in run units.
struct mission_carrier_fields {
  std::string mission_title;
  std::string mission_location;
  double mission_difficulty = 1;
  std::string mission_type;
  double mission_distance = 0;
  double mission_reward = 0;
  int mission_loot = 0;
  int mission_lootval = 0;
  int mission_night = 0;  // 0 day, 1 night, 2 day-night cycle
  int mission_snow = 0;
  double mission_startdist = 0;  // 0 for a new run, the distance reached for a resumed one
  int race = 0;                  // 1 for the race (board slot 5)
  int repair_packages = 0;       // packages to put back on the sled after a crash
  int darked = 0;                // 1 once the night set-up is done
  int startdist_resolved = 0;    // 1 once the sled has its start distance
};

class injector_mission final : public platform::Instance, public mission_carrier_fields {
 public:
  injector_mission() = default;
  ~injector_mission() override;
  explicit injector_mission(const mission_carrier_fields& fields) : mission_carrier_fields(fields) {}
  void create() override;
  // Its first frames in the run: packages back on the sled, the night, the
  // start distance; each once.
  void step() override;
  void draw() override {}
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "injector_mission"; }
};

// What the report carrier holds. Money in unrounded dollars.
struct report_carrier_fields {
  double base_reward = 0;          // the mission's pay
  int cargo_count = 0;             // lost-cargo packages delivered
  std::string name;                // mission title
  std::string location;
  double mission_difficulty = 1;
  double mission_distance = 0;
  double mission_cargoreward = 0;  // per package
  int food = 0;                    // food collected on the trail
  std::string villagesprite;
  int loot = 0;
  int lootval = 0;
  int race = 0;
  int mistakes = 0;                // races only: obstacle hits of the run
  double cargo_reward = 0;         // cargo_count x mission_cargoreward
  double final_reward = 0;         // base_reward + cargo_reward, already paid
};

class injector_report final : public platform::Instance, public report_carrier_fields {
 public:
  injector_report() = default;
  ~injector_report() override;
  explicit injector_report(const report_carrier_fields& fields) : report_carrier_fields(fields) {}
  void create() override;
  void draw() override {}
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "injector_report"; }
};

// What the crash carrier holds.
struct dead_carrier_fields {
  std::string death = "broken";  // "broken" for a delivery, "scratch" for the race
  int race = 0;
  double distance_reached = 0;   // run units
  int packages = 0;              // lost-cargo packages on the sled at the crash
};

class injector_dead final : public platform::Instance, public dead_carrier_fields {
 public:
  injector_dead() = default;
  ~injector_dead() override;
  explicit injector_dead(const dead_carrier_fields& fields) : dead_carrier_fields(fields) {}
  void create() override;
  void draw() override {}
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "injector_dead"; }
};

// The carrier of each kind in the current room (put in place first if it is
// on its way to this room), or null.
injector_mission* find_injector_mission();
injector_report* find_injector_report();
injector_dead* find_injector_dead();

// Puts in place the carriers on their way to the room that has just started.
void carriers_arrive(platform::Runtime& runtime);

// Starts (start distance 0) or resumes (the distance reached) a run of board
// slot 0 to 4, or 5 for the race, and leaves for the `gameplay` room. The
// caller has done its own bookkeeping and saved. Called from the crash
// screen, the packages on its crash carrier go back on the sled.
void xfer_gameplay(int slot, double start_distance);
// Pays out (pay + packages x the mission's cargo reward, and the food) and
// leaves for the `report` room.
void xfer_report(double pay, int packages, int food);
// Saves the broken sled's durability and leaves for the `dead` room. `death`
// is "broken" or "scratch".
void xfer_dead(const std::string& death, double distance);
// The destination is reached: saves the player record, then `xfer_report`
// with the mission's pay, the sled's packages and its collected food.
void mission_complete();

// `--room gameplay`: builds the board if it is empty, does the camp's start
// bookkeeping for the slot (food, and for the race the fee) and starts it.
// A slot without a mission falls back to slot 0.
void start_run_from_command_line(int slot);
