#pragma once
// The good things on the trail, collected by touching them with the sled:
// food for the kennel, repair kits worth one point of durability on the
// spot, cash, lost cargo that pays extra on delivery, and the rare glowing
// special cargo that turns into a loot drop. A pickup that is missed stays
// and scrolls on below the room until the run ends. Races carry no cargo:
// lost and special cargo turn into cash there the moment they appear.
#include <nlohmann/json_fwd.hpp>

#include "effects/light_fields.h"
#include "platform/loop/instance.h"
#include "run/item_pool.h"

// What every pickup shares: down with the trail, the collection test against
// the sled's hit box, then the magnet.
class pickup : public platform::Instance {
 public:
  void step() override;
  void draw() override;
  // Each pickup adds itself to the dump's list "pickups".
  void dump_state(nlohmann::json& out) const override;

 protected:
  // What touching it does; the pickup is removed right after.
  virtual void collect() = 0;
  // Drawn at 1.2 its size, at its frame.
  void draw_scaled() const;
};

class pickup_food final : public pickup {
 public:
  void create() override;
  const char* kind_name() const override { return "pickup_food"; }

 protected:
  void collect() override;
};

// At full durability the point is lost again: the sled caps its durability
// at the maximum in its next step.
class pickup_repairkit final : public pickup {
 public:
  void create() override;
  const char* kind_name() const override { return "pickup_repairkit"; }

 protected:
  void collect() override;
};

class pickup_cash final : public pickup {
 public:
  void create() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "pickup_cash"; }

  double value = 5;  // dollars, 5 to 20, not rounded

 protected:
  void collect() override;
};

class pickup_lostcargo final : public pickup {
 public:
  void create() override;
  const char* kind_name() const override { return "pickup_lostcargo"; }

 protected:
  void collect() override;
};

// Appearing is what counts: the run's one special cargo is spent and
// `lastdrop_km` starts again from 0 (and is saved) whether or not the sled
// gets it. It glows in the dark.
class pickup_specialcargo final : public pickup, public light_fields {
 public:
  void create() override;
  void draw() override;
  const char* kind_name() const override { return "pickup_specialcargo"; }

  double package_angle = 0;  // the package turns 1 degree a frame

 protected:
  void collect() override;
};

// Creates one pickup of the kind at (x, y).
pickup* spawn_pickup(item_kind kind, double x, double y);

// The magnet: on a magnetic sled a pickup closer than 320 px and more than 16
// px to one side of the sled moves 5 px sideways toward it (only sideways:
// it still comes down with the trail), with a spark of the magnet now and
// then.
void calc_sled_magnetic(platform::Instance& item);
// The boost: on a boosted sled every pickup but the special cargo sets the
// sled's `combo_timer` past its step, so the sled's next step is a combo
// step, with a puff of boost flecks beside the pickup.
void calc_sled_boost(const platform::Instance& item);

inline constexpr double magnet_reach = 320;  // px, straight-line
inline constexpr double magnet_dead_zone = 16;  // px to either side of the sled's x
inline constexpr double magnet_pull = 5;     // px per frame
