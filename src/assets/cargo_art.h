#pragma once
// The cargo items of the delivery report, 48 x 48 with the origin in the
// middle: one picture per item named cargo_<name>, and cargo_generic for the
// plain items.
#include "assets/picture.h"

namespace assets {

void paint_cargo(const picture_sink& sink);

}  // namespace assets
