#pragma once
// The night lighting of the sled run. One `light_ctrl` in the `gameplay` room
// owns the darkness, the list of objects that carry a light and an
// off-screen layer of the view's size. Each frame it darkens the whole view
// and lets the scene show through under every light shape, tinted by the
// light's colour:
//   - an unlit place is covered by black at darkness² (81 % at 0.9);
//   - under the opaque part of a shape the scene is covered by half the
//     light's colour at 0.25 × darkness (about 22 % at 0.9);
//   - at darkness 0 nothing of it shows.
// The layer is drawn in front of every object of the run, the snowfall
// included, and behind the run's text overlay.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/room.h"
#include "effects/light_fields.h"
#include "platform/draw/gfx.h"
#include "platform/loop/instance.h"

// The camera of the room's view: its top-left corner in room px and its size.
// The controller reads it every frame, so a camera that moves is followed.
struct view_camera {
  double x = 0, y = 0;
  double width = platform::view_width, height = platform::view_height;
};

class light_ctrl : public platform::Instance {
 public:
  // In front of the snowfall (room height + 1) and every trail object, behind the HUD.
  static constexpr int layer_depth = -(room_height + 4);
  // A light draws its flicker scale on one frame in this many, drawn per light.
  static constexpr int flicker_chance = 7;

  void create() override;
  void draw() override;
  void room_end() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "light_ctrl"; }

  double Blackness_Value = 0;             // darkness, 0 (day) to 0.9 (night)
  std::vector<std::uint64_t> Light_List;  // ids of the carriers, each at most once, in registration order
  platform::Layer* Surf_Light = nullptr;  // the darkness layer, view-sized, reused every frame
  view_camera view;                       // the camera of view 0

 private:
  // One light as it is drawn this frame, in layer px.
  struct light_shape {
    const platform::Sprite* sprite;
    double x, y, xscale, yscale, angle;
    platform::Color color;
    bool operator==(const light_shape&) const = default;
  };
  void gather_lights();
  void draw_cut(platform::Gfx& gfx, double darkness);
  void fill_cut_layer(platform::Gfx& gfx, double darkness);
  void draw_light_map(platform::Gfx& gfx, double darkness);
  // True when the layer already holds this frame's darkness and shapes.
  bool layer_holds(double darkness) const;
  void remember_layer(double darkness);

  std::vector<light_shape> shapes_;  // kept between frames for its capacity
  // What the layer holds: the darkness and the shapes it was last drawn
  // with. A night delivery's headlamp stays put while the sled runs
  // straight, so most frames can show the layer as it is.
  bool layer_drawn_ = false;
  double drawn_darkness_ = 0;
  std::vector<light_shape> drawn_shapes_;
};

// The room's light controller, or null when there is none.
light_ctrl* light_controller();

// Registers a light on a carrier: sets its light fields (range from
// `fakelight_max_range`, position at the carrier, active, angle 0) and
// appends it to the controller's list unless it is there already. Without a
// controller only the fields are set.
void fakelight_ini(light_carrier auto& instance, const platform::Sprite* sprite, double xscale, double yscale,
                   platform::Color color, double flick);
// The same for a carrier held through its two parts.
void fakelight_ini_fields(platform::Instance& instance, light_fields& fields, const platform::Sprite* sprite,
                          double xscale, double yscale, platform::Color color, double flick);

// Readies the pictures the light map's first frames draw of a shape held
// steady at these scales and angle, in this colour, at this darkness (a
// run's headlamp at its start), so those frames copy them.
void fakelight_prepare_ahead(const platform::Sprite* sprite, double xscale, double yscale, double angle,
                             platform::Color color, double darkness);
// Takes the instance off the list; an instance that is not on it changes nothing.
void fakelight_remove(const platform::Instance& instance);
// Sets the controller's `Blackness_Value`.
void fakelight_set_darkness(double value);
// The farthest reach of the scaled shape from its origin along an axis, px,
// times the flicker factor.
double fakelight_max_range(const platform::Sprite* sprite, double xscale, double yscale, double flick);
// True when the instance's own position lies strictly inside the camera's
// rectangle widened by the margin on every side.
bool fakelight_is_on_view(const platform::Instance& instance, const view_camera& camera, double margin);

void fakelight_ini(light_carrier auto& instance, const platform::Sprite* sprite, double xscale, double yscale,
                   platform::Color color, double flick) {
  fakelight_ini_fields(instance, instance, sprite, xscale, yscale, color, flick);
}
