#include "assets/model_art.h"

#include <cmath>
#include <functional>
#include <string>

#include "assets/art_style.h"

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

// Lower slices a touch darker, so the stack's sides read as walls.
paint layer_shade(paint colour, int layer, int layers) {
  return shade(colour, static_cast<float>(0.72 + 0.28 * layer / std::max(1, layers - 1)));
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
  const paint parka = layer_shade(rgb(look.parka), k, figure_layers);
  const paint pants = layer_shade(rgb(look.pants), k, figure_layers);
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
    if (k == 8) art.ellipse(c, c, 3.8, 4.4, 0, layer_shade(rgb(look.trim), k, figure_layers));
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
      art.circle(c, c, k == 19 ? 1.6 : 2.9 - (k - 17) * 0.5, layer_shade(rgb(look.hood), k, figure_layers));
      if (k == 17) art.ring(c, c, 2.9, 0.9, rgb(look.trim));
    } else {
      art.circle(c - 0.4, c, k == 19 ? 2.2 : 3.1, layer_shade(rgb(look.hood), k, figure_layers));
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

// ---- buildings ----

struct building_look {
  const char* role;
  std::uint32_t wall, roof, door;
  double half_length, half_depth;  // footprint around the middle, px
  int wall_layers, roof_layers;
  bool chimney;
};

// A gabled building with its ridge along x and its door on the front (+x).
// Seen from above the stack shows its roof and the lower edge of every
// slice, so whatever changes from one slice to the next reads as a stripe:
// colours only change where a real building changes (eaves, windows,
// corners), never slice by slice.
void paint_building_layer(canvas& art, int k, const building_look& b, int size) {
  const double c = size / 2.0;
  const int layers = b.wall_layers + b.roof_layers;
  const double x0 = c - b.half_length, x1 = c + b.half_length;
  const double y0 = c - b.half_depth, y1 = c + b.half_depth;
  if (k < b.wall_layers) {
    const paint wall = layer_shade(rgb(b.wall), k, layers);
    art.rect(x0, y0, x1, y1, 0, wall);
    // Corner posts, the sill log and the door.
    const paint post = shade(wall, 0.72f);
    for (double x : {x0, x1 - 1.5})
      for (double y : {y0, y1 - 1.5}) art.rect(x, y, x + 1.5, y + 1.5, 0, post);
    if (k == 0) art.rect(x0, y0, x1, y1, 0, post);
    if (k < b.wall_layers * 2 / 3) {
      art.rect(x1 - 1.2, c - 3, x1, c + 3, 0, rgb(b.door));
      art.rect(x1 - 1.2, c - 3.8, x1, c - 3, 0, post);
      art.rect(x1 - 1.2, c + 3, x1, c + 3.8, 0, post);
    }
    // Windows on the long sides, lit, in a frame.
    const int sill = b.wall_layers / 3, lintel = b.wall_layers * 3 / 4;
    if (k >= sill && k <= lintel)
      for (double y : {y0, y1 - 1.2})
        for (double wx : {x0 + b.half_length * 0.35, x0 + b.half_length * 1.05}) {
          const bool frame = k == sill || k == lintel;
          art.rect(wx - 0.6, y, wx + 4.6, y + 1.2, 0, frame ? rgb(0xEDE6D6) : rgb(0xF6D77A));
          if (!frame) art.rect(wx + 1.7, y, wx + 2.3, y + 1.2, 0, rgb(0xEDE6D6));
        }
    return;
  }
  const int r = k - b.wall_layers;
  const double t = static_cast<double>(r) / b.roof_layers;
  const double half = (b.half_depth + 1.5) * (1 - t);
  if (half < 0.4) return;
  const double e0 = x0 - 1.5, e1 = x1 + 1.5;
  const paint roof = rgb(b.roof);
  if (r == 0) {
    // The eaves: the roofing itself, overhanging the walls all round.
    art.rect(e0, c - half, e1, c + half, 0.4, roof);
  } else {
    // Snow over the slopes, bluish low down, white at the ridge; the
    // roofing shows only at the gable ends.
    art.rect(e0, c - half, e1, c + half, 0.4, mix(style::snow_shadow(), style::snow(), static_cast<float>(t)));
    art.rect(e0, c - half, e0 + 1.2, c + half, 0, shade(roof, 0.9f));
    art.rect(e1 - 1.2, c - half, e1, c + half, 0, shade(roof, 0.9f));
  }
  if (b.chimney && r < b.roof_layers) {
    // A stovepipe through the back slope, capped with snow at the top.
    const double px = c - b.half_length * 0.45, py = c - b.half_depth * 0.35;
    const bool top = r == b.roof_layers - 1;
    art.circle(px, py, 1.7, top ? style::snow() : rgb(0x3A3F46));
  }
}

void paint_buildings(const picture_sink& sink) {
  constexpr int size = 40;
  const building_look buildings[] = {
      {"model_stables", 0x8A5A35, 0x5A3A22, 0x2E2018, 17, 10, 9, 7, false},
      {"model_delivery_station", 0x3F6FA6, 0x4A4F56, 0xE9E4D8, 13, 11, 11, 7, true},
      {"model_workshop", 0x6E7F74, 0x3E4A44, 0x2E3440, 14, 12, 10, 6, true},
      {"model_store", 0xB8433A, 0x4A4F56, 0xF2C230, 12, 10, 11, 8, false},
  };
  for (const building_look& b : buildings)
    emit_model(sink, b.role, size, b.wall_layers + b.roof_layers,
               [&](canvas& art, int k) { paint_building_layer(art, k, b, size); });

  // Feed stations: a wooden bin with a bowl on its lid; the extra one is a
  // blue bin with sacks leaning on it.
  for (int extra = 0; extra < 2; ++extra) {
    emit_model(sink, extra ? "model_feeder_extra" : "model_feeder", 24, 12, [&](canvas& art, int k) {
      const double c = 12;
      const paint bin = layer_shade(rgb(extra ? 0x3F6FA6 : 0x8A5A35), k, 12);
      if (k < 8) art.rect(c - 7, c - 5, c + 7, c + 5, 1, bin);
      if (k == 8) art.rect(c - 7.5, c - 5.5, c + 7.5, c + 5.5, 1, style::snow());
      if (k >= 9) {
        art.ring(c, c, 3.5 - (k - 9) * 0.2, 1.2, rgb(0xB9BDC3));
        if (k == 9) art.circle(c, c, 2.6, rgb(0xA8743E));
      }
      if (extra && k < 6) art.ellipse(c + 9, c + 2, 2.5, 3.5, 0, layer_shade(rgb(0xC9A36A), k, 6));
    });
  }

  // The race start: two posts and a beam; the game draws the race picture
  // over it and uses this only as the solid outline.
  emit_model(sink, "model_race_start", 40, 16, [&](canvas& art, int k) {
    const paint post = layer_shade(style::wood_dark(), k, 16);
    art.rect(18, 3, 22, 7, 0.5, post);
    art.rect(18, 33, 22, 37, 0.5, post);
    if (k >= 13) art.rect(18.5, 3, 21.5, 37, 0.5, style::red());
  });
}

void paint_ground(const picture_sink& sink) {
  // The camp's ground tile, 64 x 64 and seamless both ways (drawn 5x).
  constexpr int s = 64;
  canvas art(s, s);
  art.rect(0, 0, s, s, 0, rgb(0xEEF3F7));
  art_random random(3);
  for (int i = 0; i < 14; ++i) {
    const double x = random.real(6, s - 6), y = random.real(6, s - 6);
    const double turn = random.real(0, 180), ry = random.real(1, 2.5), rx = random.real(2, 5);
    art.ellipse(x, y, rx, ry, turn, rgb(0xDCE6EF));
  }
  for (int i = 0; i < 10; ++i) {
    const double y = random.real(4, s - 4), x = random.real(4, s - 4);
    art.circle(x, y, 0.6, rgb(0xC9D6E3));
  }
  art.grain(0.015f, 9);
  emit(sink, "ground", art, 0, 0);
}

}  // namespace

void paint_models(const picture_sink& sink) {
  paint_people(sink);
  paint_buildings(sink);
  paint_ground(sink);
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
