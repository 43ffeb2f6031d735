#pragma once
// Pictures of the screens (the title pictures have a file of their own):
// crash, coin_icon, keypad_key (180 x 180, origin
// top-left), keypad_clear, keypad_check, the store's section pictures
// (store_dogshop, store_license, store_food, store_repairkits, store_keypad),
// the link icons (link_social, link_chat, link_store), trader_portrait, the
// credits' logos (logo_studio, logo_partner), reveal_rays behind a loot
// reveal, and the pen's pen_doghouse, pen_bowl (frame 0 empty, 1 full) and
// pen_bed.
#include "assets/picture.h"

namespace assets {

void paint_interface(const picture_sink& sink);  // everything else here

}  // namespace assets
