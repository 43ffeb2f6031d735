/*
 * Draws room objects, marks them destroyed and works out their collision boxes. Each box is kept
 * with the inputs it came from and worked out again only when one differs, so position, scales and
 * angle can be written directly with nothing to invalidate.
 */
#include "platform/loop/instance.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace platform {

void Instance::draw() {
  if (!sprite_index) return;
  if (Gfx* gfx = services().gfx)
    gfx->draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

void Instance::dump_state(nlohmann::json&) const {}

void Instance::instance_destroy() { destroyed_ = true; }

namespace {

// Unlike ==, this tells 0.0 from -0.0 and lets a NaN match an identical NaN.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

Box Instance::bbox() const {
  const Sprite* mask = mask_index ? mask_index : sprite_index;
  if (!mask) return Box{x, y, x, y};
  const BoxInputs& last = box_inputs_;
  const Box& shape = mask->bbox;
  // The sprite's origin and box are compared as well as its pointer, since they can differ behind
  // the same address. Before the first box the stored sprite is null and cannot match.
  if (last.sprite == mask && same_bits(last.x, x) && same_bits(last.y, y) && same_bits(last.xscale, image_xscale) &&
      same_bits(last.yscale, image_yscale) && same_bits(last.angle, image_angle) &&
      same_bits(last.xorigin, mask->xorigin) && same_bits(last.yorigin, mask->yorigin) &&
      same_bits(last.sprite_box.left, shape.left) && same_bits(last.sprite_box.top, shape.top) &&
      same_bits(last.sprite_box.right, shape.right) && same_bits(last.sprite_box.bottom, shape.bottom))
    return box_;
  box_ = sprite_box_at(*mask, x, y, image_xscale, image_yscale, image_angle);
  box_inputs_ = BoxInputs{mask, x, y, image_xscale, image_yscale, image_angle, mask->xorigin, mask->yorigin, shape};
  return box_;
}

bool instances_collide(const Instance& a, const Instance& b) { return boxes_overlap(a.bbox(), b.bbox()); }

}  // namespace platform
