#pragma once
// What the sled card of the yard and the trader's sled card share: the
// sled's name, its picture at 4x near the middle, the description, the three
// stat words with the maker's badge at the right, and the special attributes.
#include "assets/fonts.h"
#include "platform/draw/geometry.h"

// How wide the box of a sled in the lists is, px.
inline constexpr double sled_entry_width = 300;

// The sled's picture with its frame's top-left at (left, top); returns the
// box it covers. A sled without a picture (id 0, "None") covers nothing.
platform::Box draw_sled_picture(int sled_id, double left, double top, double scale);

// Draws the card's body from `top` at the left margin. The description
// starts `description_heights` times the picture's own (unscaled) height
// below the picture's middle: 2 on the yard's card, just under the picture,
// 3 on the trader's, a little lower. Returns the y below the last line.
double draw_sled_card_body(int sled_id, double top, double description_heights);

// Where a sled of the lists put its summary line.
struct sled_entry {
  double summary_top = 0;
  double summary_bottom = 0;
};
// A sled of the lists at (x, y): its name in `name_font` (wrapped at
// `name_wrap` px), its picture at 2x and its summary line (with the yard's
// marks when `special_marks`), the picture and the summary each at least
// their offset below the name's top and clear of what stands above them. An
// emptied place (id 0) shows its name alone.
sled_entry draw_sled_entry(int sled_id, double x, double y, assets::font_role name_font, double name_wrap,
                           double picture_offset, double summary_offset, bool special_marks);
