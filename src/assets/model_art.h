#pragma once
// Stacked-slice models (frames are slices, bottom first; fronts face
// right): model_musher_0..3 (by the player's look, 0 for none),
// model_walker_<1..3>_stand and model_walker_<look>_walk_<0..4>, the camp's
// model_stables, model_delivery_station, model_workshop, model_store,
// model_feeder, model_feeder_extra and model_race_start. Also the camp's
// flat ground tile (ground, 64 x 64, seamless) and two collision shapes that
// draw nothing: walker_mask and cursor_mask.
#include "assets/picture.h"

namespace assets {

void paint_models(const picture_sink& sink);

}  // namespace assets
