#pragma once
// Burst particles: a picture flung out in a direction that slows, spins and
// then fades where it stopped. Four kinds share the motion and differ in
// picture and in what else moves them:
//   particle_generic   the generic spark, its frames slowly cycling
//   particle_multiple  any picture the spawner gives it; in the explorable
//                      camp it drifts with the walking world while it fades
//   particle_snow      a snow fleck, tucked behind the pen dog in the dog
//                      yard and carried down by the trail in the run
//   particle_boost     the boost fleck, carried down by the trail like snow
#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

class burst_particle : public platform::Instance {
 public:
  // Fields of every burst; the spawner may overwrite `dir` and `scale`
  // right after creation.
  double dir = 0;         // flight direction, degrees
  double spd = 0;         // flight speed, px per frame
  double rot = 0;         // drawing angle, degrees
  double rot_change = 0;  // spin, degrees per frame
  double scale = 1;
  double alpha = 1;

  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "burst_particle"; }

 protected:
  // Flying: moves at `spd` in `dir` (applied after the step), slows by 0.05
  // and spins; true while it does so. The burst ends once `spd` is 0.5 or
  // less.
  bool fly();
  // The end of the burst: fades by 0.1 a frame, removed at 0. The particle
  // keeps the last movement it was given.
  void fade();
  // The picture at the particle's place, scale, angle and opacity.
  void draw_picture(platform::Color tint, double y_offset) const;
  // Mirrors `scale`, `rot` and `alpha` onto the drawing fields, so the
  // collision box and the default drawing match what is shown.
  void sync_image();
};

// Developer mode's look at a flying thing: in red, its flight (a line 5 ×
// speed px along its direction) and the top edge of its collision box.
void draw_flight_lines(const platform::Instance& particle, double spd, double dir);

class particle_generic : public burst_particle {
 public:
  void create() override;
  const char* kind_name() const override { return "particle_generic"; }
};

class particle_multiple : public burst_particle {
 public:
  // The spawner's picture (the `sprite` of the kind), shown from a random
  // frame.
  void set_picture(const platform::Sprite* picture);
  void create() override;
  void step() override;
  const char* kind_name() const override { return "particle_multiple"; }
};

// Snow and boost flecks: carried down by half the trail's scroll, drawn
// white with a grey copy 1 px lower over it.
class trail_fleck : public burst_particle {
 public:
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "trail_fleck"; }
};

class particle_snow : public trail_fleck {
 public:
  void create() override;
  const char* kind_name() const override { return "particle_snow"; }
};

class particle_boost : public trail_fleck {
 public:
  void create() override;
  const char* kind_name() const override { return "particle_boost"; }
};
