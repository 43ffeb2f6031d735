#pragma once
// The light data an object carries for the night lighting. A run object that
// shines (the sled's headlamp, a rival's headlamp, the special cargo's glow)
// inherits these fields next to `platform::Instance`; the light controller
// keeps only the object's id and reads the fields through it each frame.
#include <concepts>

#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"

struct light_fields {
  // Moves the light: position of the shape's origin in room px, tint, scales
  // and angle in degrees. Carriers call it in their draw pass every frame.
  // The range for the view test stays as it was computed at registration.
  void fakelight_update(double x, double y, platform::Color color, double xscale, double yscale, double angle) {
    Light_X = x;
    Light_Y = y;
    Light_Color = color;
    Light_Xscale = xscale;
    Light_Yscale = yscale;
    Light_Rotation = angle;
  }

  const platform::Sprite* Light_Sprite = nullptr;  // the shape: its opaque parts are lit
  double Light_Xscale = 1, Light_Yscale = 1;
  platform::Color Light_Color = platform::c_white;  // tint added in the lit area
  double Light_Flick = 1;                           // scale factor on flicker frames; 1 = steady
  double Light_Range = 0;                           // px from the carrier within which it may still light the view
  double Light_X = 0, Light_Y = 0;                  // room px
  int Light_Active = 0;                             // 1 = drawn
  double Light_Rotation = 0;                        // degrees, counter-clockwise
};

// An object kind that can carry a light.
template <class T>
concept light_carrier = std::derived_from<T, platform::Instance> && std::derived_from<T, light_fields>;
