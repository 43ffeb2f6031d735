/*
 * Turns an instance's position and collision picture into a room rectangle, and outlines such a
 * rectangle on screen.
 */
#include "run/trail_hitbox.h"

#include "platform/draw/gfx.h"
#include "platform/draw/sprite.h"
#include "platform/services.h"

platform::Box trail_hitbox(const platform::Instance& instance) {
  const platform::Sprite* picture = instance.mask_index ? instance.mask_index : instance.sprite_index;
  if (!picture) return platform::Box{instance.x, instance.y, instance.x, instance.y};
  return platform::sprite_box_at(*picture, instance.x, instance.y, 1, 1, 0);
}

void draw_trail_hitbox(const platform::Box& box) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  // Kept and put back at the end, since the drawing state is shared and later drawing would
  // otherwise turn red and opaque.
  const platform::Color colour = gfx->color();
  const double alpha = gfx->alpha();
  gfx->set_color(platform::Color::hex(0xFF0000));
  gfx->set_alpha(1);
  // True draws the outline only.
  gfx->draw_rectangle(box.left, box.top, box.right, box.bottom, true);
  gfx->set_color(colour);
  gfx->set_alpha(alpha);
}
