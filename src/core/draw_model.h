#pragma once
// Stacked-slice models: a pseudo-3D object drawn as a pile of horizontal
// slices, one sprite frame each, bottom slice first (frame 0) and every next
// slice a little higher, all turned about their origin. Turning the angle
// turns the whole object in place.
#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"

// Frame k at (x, y - scale × k), scaled by `scale` both ways, untinted and
// opaque: the slices sit one scaled pixel apart.
void draw_model(double x, double y, const platform::Sprite* sprite, double scale, double angle);

// The same with separate scales, a free slice spacing in px (frame k at
// y - spacing × k), a tint and an opacity.
void draw_model_ext(double x, double y, const platform::Sprite* sprite, double xscale, double yscale, double spacing,
                    double angle, platform::Color tint, double alpha);
