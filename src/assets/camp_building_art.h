#pragma once
// The explorable camp's buildings as stacked-slice models (frames are
// slices, bottom first; doors face right), each with what stands at its
// door and with its walls' footprint as the solid outline: model_stables,
// model_delivery_station, model_workshop, model_store, model_feeder,
// model_feeder_extra and model_race_start (the posts only: the game draws
// the race's picture in its place), with stables_run_mask, which draws
// nothing: the stables' fenced run, laid over model_stables, as a second
// solid outline. And the camp's flat ground tile (ground, 128 x 128,
// seamless).
#include "assets/picture.h"

namespace assets {

void paint_camp_buildings(const picture_sink& sink);
void paint_camp_ground(const picture_sink& sink);

}  // namespace assets
