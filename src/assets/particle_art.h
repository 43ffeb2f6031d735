#pragma once
// Particles and weather: particle_generic, particle_snow, particle_boost,
// particle_candycane, particle_ghost, particle_heart, particle_money,
// particle_sleep, particle_magnet, bird (sitting, wings up, wings down),
// snow_clump, snowfall (100 x 176 bands for the run's 4x copies, origin at
// the right end of the bottom edge) with snowfall_shadow (the same, already
// #404040 for the shadow copy) and floor (the trail tile, 192 x 184, origin
// at the middle of its bottom edge, repeating every 175 px down).
#include "assets/picture.h"

namespace assets {

void paint_particles(const picture_sink& sink);

}  // namespace assets
