/*
 * Draws a sprite's frames as a rising stack; the plain form passes its single scale as both scales
 * and the spacing.
 */
#include "core/draw_model.h"

#include "platform/draw/gfx.h"
#include "platform/services.h"

void draw_model(double x, double y, const platform::Sprite* sprite, double scale, double angle) {
  draw_model_ext(x, y, sprite, scale, scale, scale, angle, platform::c_white, 1);
}

void draw_model_ext(double x, double y, const platform::Sprite* sprite, double xscale, double yscale, double spacing,
                    double angle, platform::Color tint, double alpha) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !sprite) return;
  // Ascending order paints upper slices over lower ones: y 100, spacing 2 puts frame 3 at 94.
  for (int k = 0; k < sprite->frame_count; ++k)
    gfx->draw_sprite_ext(sprite, k, x, y - spacing * k, xscale, yscale, angle, tint, alpha);
}
