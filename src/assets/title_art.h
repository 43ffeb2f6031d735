#pragma once
// The two pictures of the title screen, 768 x 512 with the origin at the
// middle of the top edge, drawn across the top of the main menu behind the
// game's name (which sits at the top left, so that corner stays calm and
// dark enough for white letters).
#include "assets/canvas.h"
#include "assets/picture.h"

namespace assets {

void paint_title_night(const picture_sink& sink);  // title_1: a team under the northern lights
void paint_title_day(const picture_sink& sink);    // title_2: a team coming in to a river village

// A sled dog running to the right, seen from the side, its feet on
// `ground`; `k` scales it (1 is about 17 px nose to tail), `gait` 0..1 is the
// moment of its gallop.
void running_dog(canvas& art, double x, double ground, double k, double gait, paint coat, paint light);

}  // namespace assets
