#include "assets/model_art.h"

#include <cmath>
#include <functional>
#include <string>

#include "assets/art_style.h"
#include "assets/camp_building_art.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// A stacked-slice model: frame k is the horizontal cut at height k, bottom
// first; the game draws frame k k px (times the scale) higher, so the stack
// reads as a solid from above. Fronts face right, like every other picture.
using slice_painter = std::function<void(canvas&, int layer)>;

void emit_model(const picture_sink& sink, const std::string& role, int size, int layers, const slice_painter& paint_layer,
                double rim_width = 0) {
  canvas art(size, size, layers);
  for (int k = 0; k < layers; ++k) {
    art.set_frame(k);
    paint_layer(art, k);
  }
  if (rim_width > 0) art.outline(style::ink(0.55f), rim_width);
  const double c = size / 2.0;
  emit(sink, role, art, c, c, platform::Box{c - size * 0.3, c - size * 0.3, c + size * 0.3, c + size * 0.3});
}

// ---- people ----

struct figure_look {
  std::uint32_t parka, trim, pants, boots, skin, hood;
  bool hair_out;  // a braid out of the hood
  bool beanie;    // a knitted hat instead of a hood
};

constexpr figure_look figure_looks[4] = {
    {0x6E7784, 0xE9792B, 0x2E3440, 0x3A2C24, 0xD9A57E, 0x6E7784, false, false},  // musher of no chosen look
    {0x2F6DB3, 0xC8372D, 0x2E3440, 0x3A2C24, 0xC98E62, 0x2F6DB3, false, false},
    {0xC8372D, 0xF2C230, 0x3A3F4A, 0x5A3A22, 0xB87C55, 0xC8372D, true, false},
    {0x3E8E5A, 0xF4F7FA, 0x2E3440, 0x3A2C24, 0xE0B48C, 0x3E8E5A, false, true},
};

constexpr int figure_size = 20;
constexpr int figure_layers = 20;

// One pose of a figure: `stride` -1..1 moves the feet and swings the arms;
// `reach` puts both hands forward on a handlebar.
void paint_figure_layer(canvas& art, int k, const figure_look& look, double stride, bool reach) {
  const double c = figure_size / 2.0;
  const paint parka = style::layer_shade(rgb(look.parka), k, figure_layers);
  const paint pants = style::layer_shade(rgb(look.pants), k, figure_layers);
  const double foot = 3.2 * stride;
  if (k <= 1) {
    art.ellipse(c + foot + 0.6, c - 2, 2.4, 1.5, 0, rgb(look.boots));
    art.ellipse(c - foot + 0.6, c + 2, 2.4, 1.5, 0, rgb(look.boots));
  } else if (k <= 7) {
    const double t = (k - 1) / 6.0;  // feet to hips
    art.circle(c + foot * (1 - t), c - 2 + t * 0.3, 1.6, pants);
    art.circle(c - foot * (1 - t), c + 2 - t * 0.3, 1.6, pants);
  } else if (k <= 15) {
    const double shoulders = k >= 12 ? 4.8 : 4.2;
    art.ellipse(c, c, 3.6, shoulders, 0, parka);
    if (k == 8) art.ellipse(c, c, 3.8, 4.4, 0, style::layer_shade(rgb(look.trim), k, figure_layers));
    if (k >= 11 && k <= 14) {
      const double swing = reach ? 3.5 : -2.5 * stride;
      art.circle(c + swing, c - 5.2, 1.5, parka);
      art.circle(c + (reach ? 3.5 : 2.5 * stride), c + 5.2, 1.5, parka);
      if (k == 11) {
        art.circle(c + swing + 0.8, c - 5.2, 1.1, rgb(0x2B2622));
        art.circle(c + (reach ? 4.3 : 2.5 * stride + 0.8), c + 5.2, 1.1, rgb(0x2B2622));
      }
    }
  } else if (k == 16) {
    art.ring(c, c, 2.9, 1.6, rgb(0xE8DCC6));  // the fur ruff
    art.circle(c + 0.8, c, 2.2, rgb(look.skin));
  } else {
    if (look.beanie) {
      art.circle(c, c, k == 19 ? 1.6 : 2.9 - (k - 17) * 0.5, style::layer_shade(rgb(look.hood), k, figure_layers));
      if (k == 17) art.ring(c, c, 2.9, 0.9, rgb(look.trim));
    } else {
      art.circle(c - 0.4, c, k == 19 ? 2.2 : 3.1, style::layer_shade(rgb(look.hood), k, figure_layers));
      if (k == 17) art.circle(c + 1.4, c, 1.8, rgb(look.skin));
    }
    if (look.hair_out && k == 17) art.line(c - 2, c, c - 5.5, c + 1, 1.4, rgb(0x2B2622));
  }
}

void paint_people(const picture_sink& sink) {
  for (int look = 0; look < 4; ++look)
    emit_model(sink, "model_musher_" + std::to_string(look), figure_size, figure_layers,
               [&](canvas& art, int k) { paint_figure_layer(art, k, figure_looks[look], 0.35, true); });
  for (int look = 1; look <= 3; ++look) {
    emit_model(sink, "model_walker_" + std::to_string(look) + "_stand", figure_size, figure_layers,
               [&](canvas& art, int k) { paint_figure_layer(art, k, figure_looks[look], 0, false); });
    for (int pose = 0; pose < 5; ++pose) {
      const double stride = std::sin(2 * pi * pose / 5);
      emit_model(sink, "model_walker_" + std::to_string(look) + "_walk_" + std::to_string(pose), figure_size,
                 figure_layers, [&](canvas& art, int k) { paint_figure_layer(art, k, figure_looks[look], stride, false); });
    }
  }
}

}  // namespace

void paint_models(const picture_sink& sink) {
  paint_people(sink);
  paint_camp_buildings(sink);
  paint_camp_ground(sink);
  // Collision shapes only: the walker's fixed standing outline and the
  // pointer's small box. They draw nothing.
  {
    canvas art(32, 32);
    emit(sink, "walker_mask", art, 16, 16, platform::Box{9, 9, 23, 23});
  }
  {
    canvas art(24, 24);
    emit(sink, "cursor_mask", art, 12, 12, platform::Box{6, 6, 18, 18});
  }
}

}  // namespace assets
