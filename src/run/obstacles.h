#pragma once
// The obstacles of the trail: rocks, trail markers, ice holes, willows (here)
// and the moose and rival racers (run/moose.h, run/racer.h). Each scrolls
// down with the trail and hits the sled once: durability off, the combo back
// to 0, maybe a package off the load, a knock sideways and a mistake counted.
//
// Hit boxes are the collision picture at scale 1 (run/trail_hitbox.h).
// Removal limits are px below the bottom edge of the room.
#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"
#include "run/obstacle_pool.h"

// What every obstacle shares: the hit flag, its damage and how far below the
// room it may scroll before it goes.
class baddie : public platform::Instance {
 public:
  // Each obstacle adds itself to the dump's list "obstacles".
  void dump_state(nlohmann::json& out) const override;

  int collided = 0;  // 1 once it has hit the sled; it never hits again
  int damage = 1;    // durability taken by the hit
  double removal_limit = 128;  // px below the bottom edge

 protected:
  // The frame of a plain obstacle: down with the trail by the sled's speed,
  // gone past its limit, and the hit rule while it has not hit. False once it
  // has removed itself.
  bool scroll_and_hit();
  // True once it lies lower than its limit below the room.
  bool below_limit() const;
  // The hit box outlined in red in developer mode.
  void draw_debug_hitbox() const;
  // Its entry in the dump's list, for the kinds to add their own fields.
  nlohmann::json& dump_entry(nlohmann::json& out) const;
};

// The hit rule. When the box touches the sled's hit box and the sled is not
// under protection (`damage_cooldown` below 0), the obstacle hits: the sled
// is marked damaged, the obstacle marked collided, the sled protected for 60
// frames, the damage taken, a package knocked loose 1 time in 3, a crash
// sound and a burst of particles, the sled knocked 25 to 45 px left or right
// past any steering margin, and one more mistake. True when it hit.
bool collision_obstacle(baddie& obstacle, const platform::Box& box, int damage);

// Frames of protection after a hit.
inline constexpr int obstacle_protection_frames = 60;

class baddie_rock final : public baddie {
 public:
  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "baddie_rock"; }
};

// An ice hole takes 15, the largest maximum durability a team can have, so
// it always ends the run.
class baddie_icehole final : public baddie {
 public:
  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "baddie_icehole"; }
};

class baddie_trailmarker final : public baddie {
 public:
  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "baddie_trailmarker"; }

  double marker_xscale = 1, marker_yscale = 1;  // drawing only, 1.3 to 1.6 each
  const platform::Sprite* knocked_down = nullptr;  // drawn once it has hit
};

class baddie_willow final : public baddie {
 public:
  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "baddie_willow"; }

  int facing = 1;        // 1 or -1: mirrored when -1
  double stretch = 2;    // vertical drawing stretch, 1.5 to 2.5
};

// Creates one obstacle of the kind at (x, y).
baddie* spawn_obstacle(obstacle_kind kind, double x, double y);
