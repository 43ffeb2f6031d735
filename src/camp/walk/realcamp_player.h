#pragma once
// The explorable camp's walker. It stands at the centre of the room and
// never moves: the buildings and the ground move the other way by its
// `currentspd` in `dir` - 180, so it seems to walk. A drag past the dead
// zone walks it toward the finger, a touch that never became a drag is a
// tap that uses the building in reach, and on a desktop the arrow keys walk
// it in eight directions and Enter or Space uses.
#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"

class realcamp_player final : public platform::Instance {
 public:
  static constexpr int astate_stand = 0;
  static constexpr int astate_walk = 1;
  static constexpr int walk_poses = 5;
  // A pose changes when its counter passes this, so each shows 11 frames.
  static constexpr int pose_hold = 10;
  static constexpr double walk_speed = 4;    // px per frame
  static constexpr double speed_up = 0.1;    // px per frame, each frame
  static constexpr double slow_down = 0.2;
  static constexpr double speed_tolerance = 0.00001;
  // Past three dead zones the anchor is pulled after the finger, to this
  // far behind it, so turning back needs only a short move.
  static constexpr double anchor_trail = 65.5;  // px
  static constexpr double scale = 2;
  // A step is checked this much longer than it is, so the walker stops a
  // hair short of a wall and never ends a frame touching one.
  static constexpr double step_margin = 0.5;  // px

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "realcamp_player"; }

  double dir = 0;         // walking direction, degrees counter-clockwise, 0 right
  double targetspd = 0;   // px per frame
  double currentspd = 0;  // px per frame
  int movable = 1;
  int usekey = 0;         // 1 in the frame of a tap (or Enter / Space)
  double deadzone = 64;   // px
  int tap_spaced = 0;     // 1 once the current touch has become a drag
  double thumbstick_startx = 0, thumbstick_starty = 0;      // drag anchor
  double thumbstick_currentx = 0, thumbstick_currenty = 0;  // finger
  int anim_state = astate_stand;
  int animtick = 0;     // walking pose 0 to 4
  int animcounter = 0;  // frames in the pose
  const platform::Sprite* model = nullptr;

  // Whether the walk comes from a finger (then the overlay draws the
  // thumbstick) rather than from the arrow keys.
  bool touch_walk = false;

  // The figure's fixed standing outline, moved `distance` px in `direction`.
  platform::Box outline_moved(double distance, double direction) const;
  // Where its feet meet the ground nearest the viewer: the bottom of its
  // standing outline. It is drawn in front of what meets the ground higher up.
  double feet_y() const;

 private:
  void animate();
  void read_touch();
  void read_keys();
  void update_speed();
  void check_blocking();
  void leave_help();
  void sort_by_feet();

  const platform::Sprite* stand_model_ = nullptr;
  const platform::Sprite* walk_models_[walk_poses] = {};
};

// The room's walker, or null.
realcamp_player* realcamp_walker();

// How far the world moves this frame: the walker's `currentspd` in the
// direction opposite its walk, nothing while it stands or is absent.
platform::Point realcamp_world_shift();
