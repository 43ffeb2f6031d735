#pragma once
// The sled: the player's team of five dogs, the sled with its load and the
// musher, seen from above. The sled never moves up the screen; it stays at
// `sled_screen_y` and the trail scrolls down past it at `finalspeed`, so
// everything on the trail moves down by that much each frame. The player only
// steers left and right.
//
// The other objects of the run read and write the public fields below
// directly: obstacles set `damaged`, `damage_cooldown`, `mylife`,
// `removepackage`, `mistakes` and push x; pickups change `collected_food`,
// `mylife`, `mylostdeliveries`, `addpackage` and `combo_timer`; the mission
// carrier sets `mydist`, `addpackage` and `mylostdeliveries`. The sled acts on
// them in its next step.
//
// Units: screen px (x to the right, y down), angles in degrees
// counter-clockwise with 90 up the screen, speeds in px per frame, distance
// in run units (one per px scrolled, 1000 to the kilometre), timers in frames.
// The sled's hit box is `bbox()`: its sled picture's collision box at the
// sled's position, unscaled and never turned.
#include <algorithm>
#include <array>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "effects/light_fields.h"
#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"
#include "run/harness.h"

// Where the gameplay room puts the sled: centred, low enough that the team
// (256 px ahead of the sled) and most of the trail ahead stay on screen.
inline constexpr double sled_start_x = 384;
inline constexpr double sled_screen_y = 1056;

// One package picture on the sled's load. Offsets in px along the heading
// (b, 0 to 48 ahead) and across it (a, -16 to 16).
namespace platform {
class Input;
}

struct load_package {
  int a = 0;
  int b = 0;
  double scale = 0.6;
};

// Per-dog animation, in harness order (lead, left swing, right swing, left
// wheel, right wheel).
struct dog_animation {
  double frame = 0;          // running-legs frame, advances every drawn frame
  int squash_counter = 0;    // frames until the next shortened stride
  double squash_scale = 1;   // 1, or 0.9 while the stride is shortened
};

// It carries the headlamp of night runs (`light_fields`).
// Up the trail, in degrees: the heading a run starts with.
inline constexpr double sled_start_heading = 90;

class player final : public platform::Instance, public light_fields {
 public:
  ~player() override;
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "player"; }

  // Steering schemes, run from the step; public so tests can drive one alone.
  void control_touch();
  void control_keyb();

  double point_dir = sled_start_heading;     // heading of sled and team
  double point_intent = sled_start_heading;  // heading the steering asks for this frame
  double myspeed = 8;        // base speed
  double mycombo = 0;        // speed bonus, +0.25 per 61 frames without a hit
  int combo_timer = 0;       // frames since the last combo step
  double finalspeed = 0;     // current speed of the trail
  double topspeed = 0;       // cap of finalspeed
  double baseagility = 5;
  double myagility = 0;      // sideways px per frame of touch, cap of the keyboard step
  double agilaccell_base = 2;  // keyboard step when a key is first held
  double agilaccell = 2;       // current keyboard step
  // The team's intelligence, taken once at the start: the keyboard step grows
  // by this much per frame held. (`int` in the rules; a keyword here.)
  double intelligence = 0;
  // Steering margins: the sled's x stays between them, so the team and the
  // sled keep clear of the screen's left edge and of the progress bar on the
  // right.
  double minx = 16;
  double maxx = 768 - 16;
  int mydurability = 0;      // maximum durability for this run
  int mylife = 0;            // current durability
  int damage_cooldown = 0;   // frames of protection left after a hit; goes below 0
  int damaged = 0;           // 1: hit this frame, the combo resets next step
  int mistakes = 0;          // obstacle hits in this run
  double mydist = 0;         // distance run
  int mylostdeliveries = 0;  // lost-cargo packages carried
  int collected_food = 0;    // food pickups collected in this run
  int addpackage = 0;        // package pictures still to put on the load, one per frame
  int removepackage = 0;     // 1: drop one package this frame
  int ender_spawned = 0;     // 1 once the destination marker exists
  int part_counter = 0;      // frames since the last sled particle

  std::vector<load_package> load;  // bottom first
  harness_layout harness;          // from the previous frame's heading
  std::array<dog_animation, team_size> dogs{};
  const platform::Sprite* musher_model = nullptr;
  int headlamp = 0;  // 1 when the sled registered its night light

 private:
  void step_sled_particles();
  void step_load();
  void developer_keys();
  // The touch scheme of `control_style` over the held touch points.
  void steer_by_touch(const platform::Input& input);
  // Back between the margins after the steering or a knock from an obstacle.
  void keep_on_trail() { x = std::clamp(x, minx, std::max(minx, maxx)); }
  void draw_team() const;
  void draw_load() const;
  void draw_overlay() const;
};

// The sled as the run's first frames draw it, heading up the trail, asked
// for ahead while the camp is open.
void prepare_sled_ahead();

// The run's sled, or null when there is none. Every object of the run asks
// for it every frame, so the sled keeps itself at hand from its creation to
// its removal and the lookup costs nothing.
player* find_player();
