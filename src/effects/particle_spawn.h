#pragma once
// The eight ways to make particles. Each makes `count` of them one depth in
// front of the caller, so a burst is drawn just over whatever threw it.
//
// Burst kinds take a direction in degrees; any direction above 360 (callers
// pass 400) leaves every particle its own random one. Drifting kinds take a
// spread instead: each particle stands at x plus a random whole 0 to spread
// px with a random sign, and likewise, drawn apart, y.
//
// A direction, spin or picture that the caller draws at random is drawn once,
// before the call, so all particles of one call share it; each particle
// still draws its own speed and spin start.
#include "platform/draw/geometry.h"

namespace platform {
struct Sprite;
}

// `tint` colours the sparks (a refusal's red, say); white leaves them as drawn.
void spawn_particle_generic(double x, double y, int count, double direction, double scale,
                            platform::Color tint = platform::c_white);
void spawn_particle_snow(double x, double y, int count, double direction, double scale);
void spawn_particle_boost(double x, double y, int count, double direction, double scale);
// Bursts of any picture, all spinning by `spin` degrees per frame.
void spawn_particle_multi(double x, double y, int count, double direction, double scale,
                          const platform::Sprite* picture, double spin);

void spawn_particle_love(double x, double y, int count, int spread, double scale);
void spawn_particle_money(double x, double y, int count, int spread, double scale);
void spawn_particle_sleep(double x, double y, int count, int spread, double scale);

// Packages thrown off the sled, each flying its own way.
void spawn_particle_cargo(double x, double y, int count);
