#pragma once
// Destination pictures of the 18 villages (village_<key>, plus
// village_default) and the nine race pictures (race_<key>): small scenes on
// a strip of snow, 128 x 96 with the origin in the middle.
#include <string_view>

#include "assets/picture.h"

namespace assets {

void paint_villages(const picture_sink& sink);
// True for the roles of these pictures: flat art the screens show at 3x and
// 4x, so they are enlarged pixel by pixel rather than smoothed.
bool is_village_picture(std::string_view role);
void paint_races(const picture_sink& sink);

}  // namespace assets
