#pragma once
// The sleds seen from above (front to the right, 64 x 32, origin in the
// middle, hit box on the bed) and the three maker's marks.
#include <vector>

#include "assets/picture.h"

namespace assets {

// Every sled id with a picture: 1 to 22 and 100 to 105.
std::vector<int> sled_ids();

void paint_sleds(const picture_sink& sink);        // sled_<id>
void paint_maker_marks(const picture_sink& sink);  // maker_mark_bethel, maker_mark_neptune, maker_mark_k300

}  // namespace assets
