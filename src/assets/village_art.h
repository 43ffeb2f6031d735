#pragma once
// Destination pictures of the 18 villages (village_<key>, plus
// village_default) and the nine race pictures (race_<key>): small scenes on
// a strip of snow, 128 x 96 with the origin in the middle.
#include "assets/picture.h"

namespace assets {

void paint_villages(const picture_sink& sink);
void paint_races(const picture_sink& sink);

}  // namespace assets
