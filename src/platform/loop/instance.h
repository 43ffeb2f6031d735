#pragma once
// The base of every object in a room. An instance has a position, a depth
// (higher depth is drawn behind), a speed and direction applied after its
// step, and the usual picture fields. Kinds override `step()` and `draw()`.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"

namespace platform {

class Runtime;

class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  // Runs once, from `instance_create`, after position and depth are set.
  virtual void create() {}
  virtual void step() {}
  // The default draws the instance's own sprite, as most objects want.
  virtual void draw();
  // Runs when the room ends with the instance still in it.
  virtual void room_end() {}
  // Runs when the game loses focus (the window hidden or unfocused, the app
  // sent to the background), before the loop stops making frames.
  virtual void focus_lost() {}
  // Adds the kind's own fields to the state dump of headless runs.
  virtual void dump_state(nlohmann::json& out) const;
  virtual const char* kind_name() const { return "instance"; }

  // Marks the instance for removal. It is skipped from now on, and its
  // memory lives until the current pass is over.
  void instance_destroy();
  bool destroyed() const { return destroyed_; }
  bool active() const { return active_; }
  std::uint64_t id() const { return id_; }
  Runtime& runtime() const { return *runtime_; }

  // World collision box of the collision sprite (`mask_index`, or else the
  // picture) at the instance's position, scales and angle. Without a sprite
  // it is the single point (x, y).
  Box bbox() const;

  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;
  int depth = 0;
  double speed = 0;      // px per frame
  double direction = 0;  // degrees, counter-clockwise, 0 to the right
  const Sprite* sprite_index = nullptr;
  const Sprite* mask_index = nullptr;
  double image_index = 0;
  double image_speed = 0;  // frames advanced per step
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  Color image_blend = c_white;
  double image_alpha = 1;
  bool visible = true;
  // Keeps stepping, moving and drawing while the room is frozen: the object
  // that shows a pause over a still world.
  bool runs_when_frozen = false;

 private:
  friend class Runtime;
  // The last box worked out and everything it was worked out from: the
  // sled's box is asked for by every pickup and obstacle of a frame, with
  // its turn's sine and cosine each time. Compared bit for bit, so a box
  // given again is the very box the sums would give.
  struct BoxInputs {
    const Sprite* sprite = nullptr;
    double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0, xorigin = 0, yorigin = 0;
    Box sprite_box;
  };
  mutable BoxInputs box_inputs_;
  mutable Box box_;
  Runtime* runtime_ = nullptr;
  std::uint64_t id_ = 0;
  bool destroyed_ = false;
  bool active_ = true;
};

// True when the collision boxes of both instances overlap.
bool instances_collide(const Instance& a, const Instance& b);

}  // namespace platform
