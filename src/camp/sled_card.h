#pragma once
// What the sled card of the yard and the trader's sled card share: the
// sled's name, its picture at 4x near the middle, the description, the three
// stat words with the maker's badge at the right, and the special attributes.
#include "platform/geometry.h"

// The sled's picture with its frame's top-left at (left, top); returns the
// box it covers. A sled without a picture (id 0, "None") covers nothing.
platform::Box draw_sled_picture(int sled_id, double left, double top, double scale);

// Draws the card's body from `top` at the left margin. The description
// starts `description_heights` times the picture's own (unscaled) height
// below the picture's middle: 2 on the yard's card, just under the picture,
// 3 on the trader's, a little lower. Returns the y below the last line.
double draw_sled_card_body(int sled_id, double top, double description_heights);
