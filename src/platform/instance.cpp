/*
 * Gives a room object its default behaviour: it draws its sprite from its own picture fields, is
 * only flagged when destroyed, and has its collision box worked out afresh on each request.
 */
#include "platform/instance.h"

#include <nlohmann/json.hpp>

#include "platform/gfx.h"
#include "platform/services.h"

namespace platform {

void Instance::draw() {
  if (!sprite_index) return;
  // Without a graphics service, drawing quietly does nothing.
  if (Gfx* gfx = services().gfx)
    gfx->draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

void Instance::dump_state(nlohmann::json&) const {}

void Instance::instance_destroy() { destroyed_ = true; }

Box Instance::bbox() const {
  const Sprite* mask = mask_index ? mask_index : sprite_index;
  if (!mask) return Box{x, y, x, y};
  return sprite_box_at(*mask, x, y, image_xscale, image_yscale, image_angle);
}

bool instances_collide(const Instance& a, const Instance& b) { return boxes_overlap(a.bbox(), b.bbox()); }

}  // namespace platform
