#pragma once
// A band of falling snow (`draw_snow`) laid over the whole trail on snowy
// runs. The picture is one tile of the band, drawn five times side by side
// 400 px apart, each over a dark copy 4 px lower that gives the flakes
// depth; the band rides down with the trail and drifts sideways with the
// wind. The dark copy comes from the band's shadow picture, already
// darkened, when the art has one, and from the band tinted otherwise.
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"

class draw_snow : public platform::Instance {
 public:
  double scale = 4;
  double xdrift = 0;  // px per frame, the wind; the spawner sets it
  const platform::Sprite* shadow_sprite = nullptr;  // the darkened band, or null

  void create() override;
  void step() override;
  void draw() override;
  const char* kind_name() const override { return "draw_snow"; }

 private:
  friend void prepare_snowfall_ahead();
  // Each picture the band is drawn with, back to front: draw(sprite, frame,
  // x, y, scale, tint).
  template <class Draw>
  void each_picture(Draw draw) const;
};

// Readies every frame of the band and of its dark copy as a band at the
// usual scale draws them, a little each frame from now on, so a snowy run
// does not pay for them in its first frames.
void prepare_snowfall_ahead();
