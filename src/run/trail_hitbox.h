#pragma once
// Hit boxes on the trail. Obstacles, pickups and the sled touch by the plain
// rectangle of their collision picture at their position, at scale 1 and
// unturned: a trail marker drawn half as big again, or a willow stretched
// tall, still hits with the rectangle it was drawn for.
#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

// The collision picture is `mask_index`, else the picture; an instance with
// neither touches at its single point.
platform::Box trail_hitbox(const platform::Instance& instance);

// Outlines a hit box in red; developer mode shows them.
void draw_trail_hitbox(const platform::Box& box);
