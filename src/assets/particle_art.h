#pragma once
// Particles and weather: particle_generic, particle_snow, particle_boost,
// particle_candycane, particle_ghost, particle_heart, particle_money,
// particle_sleep, particle_magnet, bird (sitting, wings up, wings down),
// snow_clump, snowfall (100 px wide bands for the run's 4x copies, origin
// top-left) and floor (the trail tile, 192 x 176, origin at the middle of
// its top edge, repeating from top to bottom).
#include "assets/picture.h"

namespace assets {

void paint_particles(const picture_sink& sink);

}  // namespace assets
