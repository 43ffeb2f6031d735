#include "effects/light_ctrl.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

// A grey whose channels are the fraction (0 to 1) of full white.
platform::Color grey(double fraction) {
  const auto level = static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
  return platform::Color{level, level, level};
}

// Opacity of the tint drawn with each light, before the layer's own opacity.
constexpr double tint_alpha = 0.5;

// How the light map draws its shapes at a darkness: into the map in the grey
// of what an opaque part keeps, and over the scene in the light's colour at
// an opacity of its own.
struct light_map_tints {
  platform::Color lit_keep;  // the map's grey under an opaque part
  double tint_opacity;       // of the colour added
};

light_map_tints map_tints(double darkness) {
  const double lit_cover = tint_alpha * tint_alpha * darkness;
  return light_map_tints{grey(1 - lit_cover), tint_alpha * lit_cover};
}

}  // namespace

void light_ctrl::create() {
  depth = layer_depth;
  view = view_camera{};
  layer_drawn_ = false;
  Light_List.clear();
  Blackness_Value = 0;
  Surf_Light = nullptr;
  if (platform::Gfx* gfx = platform::services().gfx)
    Surf_Light = gfx->layer_create(static_cast<int>(view.width), static_cast<int>(view.height));
}

void light_ctrl::room_end() {
  platform::Gfx* gfx = platform::services().gfx;
  if (gfx && gfx->layer_exists(Surf_Light)) gfx->layer_free(Surf_Light);
  Surf_Light = nullptr;
  layer_drawn_ = false;
  Light_List.clear();
}

void light_ctrl::dump_state(nlohmann::json& out) const {
  out["Blackness_Value"] = Blackness_Value;
  out["Light_List"] = Light_List;
}

void light_ctrl::gather_lights() {
  shapes_.clear();
  const platform::Runtime& rt = runtime();
  for (const std::uint64_t id : Light_List) {
    // A carrier destroyed without taking its light off stays listed until
    // the room ends; it is only skipped.
    platform::Instance* carrier = rt.find(id);
    if (!carrier) continue;
    const auto* light = dynamic_cast<const light_fields*>(carrier);
    if (!light || light->Light_Active != 1) continue;
    // Culled by the range taken at registration, not by the shape as drawn now.
    if (!fakelight_is_on_view(*carrier, view, light->Light_Range)) continue;
    const bool flicker = platform::rng().random_int(1, flicker_chance) == 1;
    const double factor = flicker ? light->Light_Flick : 1.0;
    shapes_.push_back(light_shape{light->Light_Sprite, light->Light_X - view.x, light->Light_Y - view.y,
                                  light->Light_Xscale * factor, light->Light_Yscale * factor, light->Light_Rotation,
                                  light->Light_Color});
  }
}

void light_ctrl::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || !gfx->enabled()) return;
  // The platform may throw off-screen layers away (a device reset); make it
  // again, and draw into it afresh.
  if (!gfx->layer_exists(Surf_Light)) {
    Surf_Light = gfx->layer_create(static_cast<int>(view.width), static_cast<int>(view.height));
    layer_drawn_ = false;
  }
  const double darkness = std::clamp(Blackness_Value, 0.0, 1.0);
  // In daylight the layer would be shown at opacity 0: nothing to draw.
  if (darkness <= 0 || !Surf_Light) return;
  gather_lights();
  if (gfx->supports(platform::Blend::cut))
    draw_cut(*gfx, darkness);
  else
    draw_light_map(*gfx, darkness);
  gfx->set_blend(platform::Blend::normal);
}

// With custom blending: a black layer at opacity `darkness`, each shape cut
// out of its opacity and tinted, and the layer shown at opacity `darkness`
// again, so an unlit place is darkened by darkness². Under an opaque shape
// the layer holds half the tint at opacity 0.25.
void light_ctrl::draw_cut(platform::Gfx& gfx, double darkness) {
  if (!layer_holds(darkness)) fill_cut_layer(gfx, darkness);
  gfx.draw_layer(Surf_Light, view.x, view.y, darkness);
}

void light_ctrl::fill_cut_layer(platform::Gfx& gfx, double darkness) {
  gfx.set_target(Surf_Light);
  gfx.clear(platform::c_black, darkness);
  for (const light_shape& shape : shapes_) {
    gfx.set_blend(platform::Blend::cut);
    gfx.draw_sprite_ext(shape.sprite, 0, shape.x, shape.y, shape.xscale, shape.yscale, shape.angle, platform::c_black,
                        1);
    // The renderer's additive mode adds colour only and leaves the layer's
    // opacity at 0 where the shape was cut, which would hide the tint; a
    // black pass at 0.25 gives it the opacity an additive pass over the
    // opacity channel would (0.5 × 0.5), without colour.
    gfx.set_blend(platform::Blend::normal);
    gfx.draw_sprite_ext(shape.sprite, 0, shape.x, shape.y, shape.xscale, shape.yscale, shape.angle, platform::c_black,
                        tint_alpha * tint_alpha);
    gfx.set_blend(platform::Blend::additive);
    gfx.draw_sprite_ext(shape.sprite, 0, shape.x, shape.y, shape.xscale, shape.yscale, shape.angle, shape.color,
                        tint_alpha);
  }
  gfx.set_blend(platform::Blend::normal);
  gfx.reset_target();
  remember_layer(darkness);
}

// With the fixed blend modes only (the software picture cannot lower a
// layer's opacity): the layer becomes a light map of how much of the scene
// stays, multiplied into the view, and the tints are then added on top.
// Unlit the scene keeps 1 − darkness²; under an opaque shape it keeps
// 1 − 0.25 × darkness and gains the colour at 0.125 × darkness, which is
// half the colour covering 0.25 × darkness of it, as in the route above.
void light_ctrl::draw_light_map(platform::Gfx& gfx, double darkness) {
  const light_map_tints tints = map_tints(darkness);
  if (!layer_holds(darkness)) {
    // Each shape is drawn twice, into the map and over the scene, turned
    // and scaled alike: its samples are worked out once for both.
    for (const light_shape& shape : shapes_)
      gfx.prepare_tinted_draws(shape.sprite, 0, shape.x, shape.xscale, shape.yscale, shape.angle,
                               {{tints.lit_keep, 1}, {shape.color, tints.tint_opacity}});
    gfx.set_target(Surf_Light);
    gfx.clear(grey(1 - darkness * darkness), 1);
    gfx.set_blend(platform::Blend::normal);
    for (const light_shape& shape : shapes_)
      gfx.draw_sprite_ext(shape.sprite, 0, shape.x, shape.y, shape.xscale, shape.yscale, shape.angle, tints.lit_keep,
                          1);
    gfx.reset_target();
    remember_layer(darkness);
  }
  gfx.set_blend(platform::Blend::multiply);
  gfx.draw_layer(Surf_Light, view.x, view.y, 1);
  gfx.set_blend(platform::Blend::additive);
  for (const light_shape& shape : shapes_)
    gfx.draw_sprite_ext(shape.sprite, 0, shape.x + view.x, shape.y + view.y, shape.xscale, shape.yscale, shape.angle,
                        shape.color, tints.tint_opacity);
}

bool light_ctrl::layer_holds(double darkness) const {
  return layer_drawn_ && drawn_darkness_ == darkness && drawn_shapes_ == shapes_;
}

void light_ctrl::remember_layer(double darkness) {
  layer_drawn_ = true;
  drawn_darkness_ = darkness;
  drawn_shapes_ = shapes_;
}

light_ctrl* light_controller() {
  const platform::Runtime* rt = platform::services().runtime;
  return rt ? rt->find_first<light_ctrl>() : nullptr;
}

void fakelight_ini_fields(platform::Instance& instance, light_fields& fields, const platform::Sprite* sprite,
                          double xscale, double yscale, platform::Color color, double flick) {
  fields.Light_Sprite = sprite;
  fields.Light_Xscale = xscale;
  fields.Light_Yscale = yscale;
  fields.Light_Color = color;
  fields.Light_Flick = flick;
  fields.Light_Range = fakelight_max_range(sprite, xscale, yscale, flick);
  fields.Light_X = instance.x;
  fields.Light_Y = instance.y;
  fields.Light_Active = 1;
  fields.Light_Rotation = 0;
  light_ctrl* controller = light_controller();
  if (!controller) return;
  auto& list = controller->Light_List;
  if (std::find(list.begin(), list.end(), instance.id()) == list.end()) list.push_back(instance.id());
}

void fakelight_prepare_ahead(const platform::Sprite* sprite, double xscale, double yscale, double angle,
                             platform::Color color, double darkness) {
  platform::Gfx* gfx = platform::services().gfx;
  // Only the light map draws pictures that are worth making ahead.
  if (!gfx || !gfx->enabled() || gfx->supports(platform::Blend::cut)) return;
  const double clamped = std::clamp(darkness, 0.0, 1.0);
  if (clamped <= 0) return;
  const light_map_tints tints = map_tints(clamped);
  gfx->prepare_first_draws_ahead(sprite, 0, xscale, yscale, angle, tints.lit_keep, 1);
  gfx->prepare_first_draws_ahead(sprite, 0, xscale, yscale, angle, color, tints.tint_opacity);
}

void fakelight_remove(const platform::Instance& instance) {
  light_ctrl* controller = light_controller();
  if (!controller) return;
  std::erase(controller->Light_List, instance.id());
}

void fakelight_set_darkness(double value) {
  if (light_ctrl* controller = light_controller()) controller->Blackness_Value = value;
}

double fakelight_max_range(const platform::Sprite* sprite, double xscale, double yscale, double flick) {
  if (!sprite) return 0;
  // A mirrored shape reaches as far as the unmirrored one.
  const double sx = std::abs(xscale), sy = std::abs(yscale);
  const double reach = std::max({sprite->xorigin * sx, (sprite->width - sprite->xorigin) * sx,
                                 sprite->yorigin * sy, (sprite->height - sprite->yorigin) * sy});
  return reach * std::abs(flick);
}

bool fakelight_is_on_view(const platform::Instance& instance, const view_camera& camera, double margin) {
  return instance.x > camera.x - margin && instance.x < camera.x + camera.width + margin &&
         instance.y > camera.y - margin && instance.y < camera.y + camera.height + margin;
}
