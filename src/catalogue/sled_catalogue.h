#pragma once
// The sled catalogue. Every sled is one row of `master_sledarray`, addressed
// by its sled id; the equipped sled, the sled yard, the trader, prizes, loot
// and rivals hold only ids. Ids are what the save files hold:
//   0           "None", an empty place in the sled yard (never the equipped sled)
//   1..22       the regular sleds (`sleds_total`); 1 is the "Basic Sled" of a new game
//   23..99      no row
//   100..105    event sleds, each the prize of one race of the calendar
// Picture columns hold picture roles (see picture_roles.h).
#include <array>
#include <string>

#include "catalogue/picture_roles.h"
#include "platform/draw/geometry.h"

struct sled_record {
  std::string sled_name = "None";
  std::string sled_desc;     // empty or one or two sentences for the info card
  int sled_spd = 0;          // speed, -2 to +2, added to the team's weighted dog speed
  int sled_dur = 0;          // durability, -1 to +3
  int sled_agil = 0;         // agility, -2 to +2
  std::string sled_particle = "na";  // trail effect: "na", "candycane", "ghost" or "hearts"
  std::string sled_ability = "na";   // "na" on every sled; read by no rule
  std::string sled_sprite = std::string(picture_empty);  // the sled seen from above
  platform::Color sled_leadcolor = platform::c_black;    // gangline colour in the run
  int sled_magnetic = 0;     // 1: pickups near the sled drift toward it
  int sled_secure = 0;       // 1: a hit never drops a carried package
  int sled_boosted = 0;      // 1: every pickup makes the sled faster at once
  std::string sled_branding = std::string(picture_empty);  // maker's mark on the info card
};

inline constexpr int sled_id_max = 105;         // highest id that has a row
inline constexpr int sled_event_first = 100;    // first event sled
inline constexpr int sled_event_last = 105;

// Indexed directly by sled id, 0 to `sled_id_max`. Ids without a row hold the
// "None" values, so reading one is harmless.
extern std::array<sled_record, sled_id_max + 1> master_sledarray;
// Number of regular sleds (22) once `init_sleds` has run.
extern int sleds_total;

// Stores one record into row `sled_id`; an id outside 0 to `sled_id_max` is ignored.
void encode_sled(int sled_id, const sled_record& record);
// Builds the whole catalogue: rows 0 to 22, then `sleds_total`, then rows 100
// to 105. Calling it again rebuilds the same table.
void init_sleds();

// True for the ids that have a row: 0 to `sleds_total` and the event sleds.
// A save reader turns any other id into an empty place (or, for the equipped
// sled, into the Basic Sled).
bool sled_exists(int sled_id);
// The row of `sled_id`, or the "None" row for an id without one.
const sled_record& get_sled(int sled_id);
