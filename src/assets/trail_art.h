#pragma once
// What lies on the trail, seen from above with light from the upper left:
// rock, willow (origin at its base, for its upward stretch), trail marker
// and its knocked-down form (origin at the foot of the stake), ice hole,
// moose standing and walking (head to the right, mirrored by facing), the
// pickups (food, repair_kit, cash, cargo_package, money_bag) and the two
// light shapes: light_headlamp (a cone to the right from its origin at the
// lamp) and light_glow (a round glow around its centre).
#include "assets/picture.h"

namespace assets {

void paint_trail(const picture_sink& sink);

}  // namespace assets
