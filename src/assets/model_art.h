#pragma once
// Stacked-slice models (frames are slices, bottom first; fronts face
// right): model_musher_0..3 (by the player's look, 0 for none),
// model_walker_<1..3>_stand and model_walker_<look>_walk_<0..4>; the
// explorable camp's buildings and ground (camp_building_art.h); and two
// collision shapes that draw nothing: walker_mask and cursor_mask.
#include "assets/picture.h"

namespace assets {

void paint_models(const picture_sink& sink);

}  // namespace assets
