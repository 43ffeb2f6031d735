/*
 * Creates particles in batches, then overwrites some of what their create() set. Burst kinds go
 * through spawn_burst, which applies the shared direction and scale; drifting kinds go through
 * spawn_drifts, which scatters them around the point. No list of the particles is kept here, and a
 * count of 0 or less makes none.
 */
#include "effects/particle_spawn.h"

#include "core/instance_create.h"
#include "effects/drift_particles.h"
#include "effects/particles.h"
#include "effects/thrown_package.h"
#include "platform/loop/rng.h"

namespace {

// Directions above this mean "each its own way".
constexpr double direction_any = 360;

template <class Kind>
Kind* spawn_burst(double x, double y, double direction, double scale) {
  Kind* particle = instance_create<Kind>(x, y);
  if (!particle) return nullptr;
  // 360 still counts as a fixed direction; 400 keeps the random `dir` from create(). `rot` was
  // taken from that random value, so only the flight changes.
  if (direction <= direction_any) particle->dir = direction;
  particle->scale = scale;
  // create() mirrored a scale of 1 onto these fields, and they would stay so until the first step.
  particle->image_xscale = particle->image_yscale = scale;
  return particle;
}

template <class Kind>
void spawn_bursts(double x, double y, int count, double direction, double scale) {
  for (int i = 0; i < count; ++i) spawn_burst<Kind>(x, y, direction, scale);
}

// A spread of 10 gives -10 to 10: a distance of 7 with sign -1 gives -7.
double spread_offset(int spread) {
  platform::Rng& rng = platform::rng();
  const double distance = static_cast<double>(rng.random_int(0, spread));
  return distance * rng.choose({-1.0, 1.0});
}

template <class Kind>
void spawn_drifts(double x, double y, int count, int spread, double scale) {
  for (int i = 0; i < count; ++i) {
    // Separate draws for the two axes fill a square, not a diagonal line.
    const double dx = spread_offset(spread);
    const double dy = spread_offset(spread);
    Kind* particle = instance_create<Kind>(x + dx, y + dy);
    if (!particle) return;
    particle->scale = scale;
    particle->image_xscale = particle->image_yscale = scale;
  }
}

}  // namespace

void spawn_particle_generic(double x, double y, int count, double direction, double scale,
                            platform::Color tint) {
  for (int i = 0; i < count; ++i)
    if (particle_generic* particle = spawn_burst<particle_generic>(x, y, direction, scale))
      particle->image_blend = tint;
}

void spawn_particle_snow(double x, double y, int count, double direction, double scale) {
  spawn_bursts<particle_snow>(x, y, count, direction, scale);
}

void spawn_particle_boost(double x, double y, int count, double direction, double scale) {
  spawn_bursts<particle_boost>(x, y, count, direction, scale);
}

void spawn_particle_multi(double x, double y, int count, double direction, double scale,
                          const platform::Sprite* picture, double spin) {
  for (int i = 0; i < count; ++i) {
    particle_multiple* particle = spawn_burst<particle_multiple>(x, y, direction, scale);
    if (!particle) return;
    particle->set_picture(picture);
    // Replaces the random spin and its sign, so the whole batch turns the same way.
    particle->rot_change = spin;
  }
}

void spawn_particle_love(double x, double y, int count, int spread, double scale) {
  spawn_drifts<particle_love>(x, y, count, spread, scale);
}

void spawn_particle_money(double x, double y, int count, int spread, double scale) {
  spawn_drifts<particle_money>(x, y, count, spread, scale);
}

void spawn_particle_sleep(double x, double y, int count, int spread, double scale) {
  spawn_drifts<particle_sleep>(x, y, count, spread, scale);
}

void spawn_particle_cargo(double x, double y, int count) {
  for (int i = 0; i < count; ++i)
    if (!instance_create<particle_cargo>(x, y)) return;
}
