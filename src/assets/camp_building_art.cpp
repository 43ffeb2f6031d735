#include "assets/camp_building_art.h"

#include <algorithm>
#include <string>

#include "assets/art_style.h"

namespace assets {

namespace {

// Buildings are drawn at 3x in the explorable camp: a 56 px model covers
// 168 px there, room for the building and what stands at its door.
constexpr int building_size = 56;
constexpr double c = building_size / 2.0;

struct building_look {
  const char* role;
  std::uint32_t wall, roof, door;
  double half_length, half_depth;  // footprint around the middle, px
  int wall_layers, roof_layers;
  bool chimney;
  int prop_layers;  // slices the props reach up to
  // What stands around the building, slice by slice; the front (+x) is the door side.
  void (*props)(canvas& art, int layer);
};

// A small wooden box with a snowy lid at (x, y), `layers` slices tall.
void crate(canvas& art, int k, double x, double y, double half, int bottom, int layers, paint colour) {
  if (k < bottom || k >= bottom + layers) return;
  if (k == bottom + layers - 1)
    art.rect(x - half - 0.3, y - half - 0.3, x + half + 0.3, y + half + 0.3, 0.4, style::snow());
  else
    art.rect(x - half, y - half, x + half, y + half, 0.3, style::layer_shade(colour, k - bottom, layers));
}

// The stables' run: the fence's posts stand on this box's edges (all but
// the edge along the wall), out in front of the door. It is solid up to the
// posts' middle, so a walker pressed against it stands within reach of the
// stables even at the run's far corners.
constexpr double stables_front = c + 17;
constexpr platform::Box stables_run{stables_front + 0.5, c - 17, stables_front + 11, c + 17};
constexpr double post_radius = 0.8;

// The stables: a row of doghouses out front and a post-and-rail run round them.
void stables_props(canvas& art, int k) {
  const double front = stables_front;
  for (double y : {c - 11.0, c, c + 11.0}) {
    // Each doghouse: walls, then a peaked snowy roof, door to the front.
    if (k < 4) {
      art.rect(front + 2, y - 3, front + 8, y + 3, 0.3, style::layer_shade(style::wood_light(), k, 6));
      art.rect(front + 7.2, y - 1.2, front + 8, y + 1.2, 0, rgb(0x2E2018));
    } else if (k < 6) {
      const double half = 3.6 - (k - 4) * 1.6;
      art.rect(front + 1.5, y - half, front + 8.5, y + half, 0.3, k == 5 ? style::snow() : rgb(0x5A3A22));
    }
  }
  // The run's fence: posts, and a rail along their tops.
  const double x0 = stables_run.left, x1 = stables_run.right, y0 = stables_run.top, y1 = stables_run.bottom;
  if (k < 6)
    for (double y = y0; y <= y1 + 0.1; y += 5.6)
      art.circle(x1, y, post_radius, style::layer_shade(style::wood_dark(), k, 6));
  if (k < 6)
    for (double x = x0 + 2.5; x <= x1 + 0.1; x += 4.2) {
      art.circle(x, y0, post_radius, style::layer_shade(style::wood_dark(), k, 6));
      art.circle(x, y1, post_radius, style::layer_shade(style::wood_dark(), k, 6));
    }
  if (k == 5) {
    const paint rail = style::wood_light();
    art.line(x1, y0, x1, y1, 0.8, rail);
    art.line(x0 + 2.5, y0, x1, y0, 0.8, rail);
    art.line(x0 + 2.5, y1, x1, y1, 0.8, rail);
  }
}

// The delivery station: parcels stacked by the door and a flag on a pole.
void delivery_props(canvas& art, int k) {
  const double front = c + 13;
  crate(art, k, front + 4, c + 7, 2.2, 0, 4, style::cardboard());
  crate(art, k, front + 4, c + 7, 1.6, 4, 3, rgb(0xD3A56C));
  crate(art, k, front + 3.5, c - 8, 2.6, 0, 5, style::cardboard());
  crate(art, k, front + 8.5, c + 9, 1.8, 0, 3, rgb(0xD3A56C));
  // The pole rises 20 slices; the flag flies from its top slices.
  const double px = front + 7, py = c - 2;
  if (k < 20) art.circle(px, py, 0.7, rgb(0xB9BDC3));
  if (k >= 15 && k < 20) art.polygon({{px, py - 0.6}, {px + 7, py + 1.2}, {px, py + 3.4}}, style::red());
}

// The workshop: a sled up on blocks at the door, and a plank stack.
void workshop_props(canvas& art, int k) {
  const double front = c + 14;
  const double sx = front + 6.5;
  if (k < 2) {
    art.rect(sx - 2, c - 9, sx + 2, c - 7, 0, style::wood_dark());
    art.rect(sx - 2, c + 7, sx + 2, c + 9, 0, style::wood_dark());
  } else if (k < 4) {
    // Runners along y, slats across them, a bow at the far end.
    art.line(sx - 2.5, c - 11, sx - 2.5, c + 10, 0.9, rgb(0x2E3440));
    art.line(sx + 2.5, c - 11, sx + 2.5, c + 10, 0.9, rgb(0x2E3440));
    art.arc(sx, c - 11, 2.5, 0.9, 0, 180, rgb(0x2E3440));
    if (k == 3)
      for (double y = c - 8; y <= c + 8; y += 2.6) art.rect(sx - 3, y, sx + 3, y + 1.6, 0.2, style::wood_light());
  }
  if (k < 3)
    for (int i = 0; i < 3; ++i)
      art.rect(front + 1.5, c + 12 + i * 0.2, front + 12, c + 14.5 + i * 0.2, 0.2,
               style::layer_shade(style::wood_light(), k, 3));
}

// The store: a striped awning over the door and a barrel by it.
void store_props(canvas& art, int k) {
  const double front = c + 12;
  if (k == 8)
    for (int i = 0; i < 6; ++i) {
      const double y0 = c - 9 + i * 3;
      art.rect(front, y0, front + 6.5, y0 + 3, 0, i % 2 ? style::yellow() : style::red());
    }
  if (k < 8) {
    art.circle(front + 2, c - 9, 0.6, style::layer_shade(style::wood_dark(), k, 8));
    art.circle(front + 2, c + 9, 0.6, style::layer_shade(style::wood_dark(), k, 8));
  }
  if (k < 5) art.circle(front + 5, c + 13, 2.4, k == 4 ? style::snow() : style::layer_shade(style::wood(), k, 5));
  if (k < 4 && k % 2 == 1) art.ring(front + 5, c + 13, 2.3, 0.5, rgb(0x3A3F46));
}

// A gabled building with its ridge along x and its door on the front (+x).
// Seen from above the stack shows its roof and the lower edge of every
// slice, so whatever changes from one slice to the next reads as a stripe:
// colours only change where a real building changes (eaves, windows,
// corners), never slice by slice.
void paint_building_layer(canvas& art, int k, const building_look& b) {
  if (b.props) b.props(art, k);
  const int layers = b.wall_layers + b.roof_layers;
  const double x0 = c - b.half_length, x1 = c + b.half_length;
  const double y0 = c - b.half_depth, y1 = c + b.half_depth;
  if (k < b.wall_layers) {
    const paint wall = style::layer_shade(rgb(b.wall), k, layers);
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
    // roofing shows at the gable ends and along the ridge cap.
    art.rect(e0, c - half, e1, c + half, 0.4, mix(style::snow_shadow(), style::snow(), static_cast<float>(t)));
    art.rect(e0, c - half, e0 + 1.2, c + half, 0, shade(roof, 0.9f));
    art.rect(e1 - 1.2, c - half, e1, c + half, 0, shade(roof, 0.9f));
    if (r == b.roof_layers - 1) art.rect(e0, c - half, e1, c + half, 0.3, shade(roof, 1.15f));
  }
  if (b.chimney && r < b.roof_layers) {
    // A stovepipe through the back slope, capped with snow at the top.
    const double px = c - b.half_length * 0.45, py = c - b.half_depth * 0.35;
    const bool top = r == b.roof_layers - 1;
    art.circle(px, py, 1.7, top ? style::snow() : rgb(0x3A3F46));
  }
}

// The walls' footprint, which is what the walker bumps into.
platform::Box footprint(double half_length, double half_depth) {
  return platform::Box{c - half_length, c - half_depth, c + half_length, c + half_depth};
}

void emit_stack(const picture_sink& sink, const char* role, int size, int layers,
                void (*paint_layer)(canvas&, int, const void*), const void* look, platform::Box outline) {
  canvas art(size, size, layers);
  for (int k = 0; k < layers; ++k) {
    art.set_frame(k);
    paint_layer(art, k, look);
  }
  art.outline(style::ink(0.55f), 0.8);
  emit(sink, role, art, size / 2.0, size / 2.0, outline);
}

}  // namespace

void paint_camp_buildings(const picture_sink& sink) {
  static const building_look buildings[] = {
      {"model_stables", 0x8A5A35, 0x5A3A22, 0x2E2018, 17, 10, 9, 7, false, 6, stables_props},
      {"model_delivery_station", 0x3F6FA6, 0x4A4F56, 0xE9E4D8, 13, 11, 11, 7, true, 20, delivery_props},
      {"model_workshop", 0x6E7F74, 0x3E4A44, 0x2E3440, 14, 12, 10, 6, true, 4, workshop_props},
      {"model_store", 0xB8433A, 0x4A4F56, 0xF2C230, 12, 10, 11, 8, false, 9, store_props},
  };
  for (const building_look& b : buildings) {
    const int layers = std::max(b.wall_layers + b.roof_layers, b.prop_layers);
    emit_stack(
        sink, b.role, building_size, layers,
        [](canvas& art, int k, const void* look) {
          paint_building_layer(art, k, *static_cast<const building_look*>(look));
        },
        &b, footprint(b.half_length, b.half_depth));
  }

  // The stables' run is solid too, so the walker cannot step in among the
  // doghouses: a shape that draws nothing, laid over the stables' model
  // (same size and origin), drawn and turned with it.
  {
    canvas art(building_size, building_size);
    emit(sink, "stables_run_mask", art, c, c, stables_run);
  }

  // Feed stations: a wooden bin with a bowl on its lid; the extra one is a
  // blue bin with sacks leaning on it.
  for (int extra = 0; extra < 2; ++extra) {
    canvas art(24, 24, 12);
    for (int k = 0; k < 12; ++k) {
      art.set_frame(k);
      const double m = 12;
      const paint bin = style::layer_shade(rgb(extra ? 0x3F6FA6 : 0x8A5A35), k, 12);
      if (k < 8) art.rect(m - 7, m - 5, m + 7, m + 5, 1, bin);
      if (k == 8) art.rect(m - 7.5, m - 5.5, m + 7.5, m + 5.5, 1, style::snow());
      if (k >= 9) {
        art.ring(m, m, 3.5 - (k - 9) * 0.2, 1.2, rgb(0xB9BDC3));
        if (k == 9) art.circle(m, m, 2.6, rgb(0xA8743E));
      }
      if (extra && k < 6) art.ellipse(m + 9, m + 2, 2.5, 3.5, 0, style::layer_shade(rgb(0xC9A36A), k, 6));
    }
    art.outline(style::ink(0.55f), 0.8);
    emit(sink, extra ? "model_feeder_extra" : "model_feeder", art, 12, 12, platform::Box{5, 7, 19, 17});
  }

  // The race start: two posts and a beam; the game draws the race picture
  // over it and uses this only as the solid outline, the width of the
  // banner's posts.
  {
    canvas art(40, 40, 16);
    for (int k = 0; k < 16; ++k) {
      art.set_frame(k);
      const paint post = style::layer_shade(style::wood_dark(), k, 16);
      art.rect(18, 3, 22, 7, 0.5, post);
      art.rect(18, 33, 22, 37, 0.5, post);
      if (k >= 13) art.rect(18.5, 3, 21.5, 37, 0.5, style::red());
    }
    emit(sink, "model_race_start", art, 20, 20, platform::Box{18, 3, 22, 37});
  }
}

void paint_camp_ground(const picture_sink& sink) {
  // The camp's ground tile, 128 x 128 and seamless both ways, drawn 5x: soft
  // wind drifts, dry grass poking through, and a sparkle here and there.
  constexpr int s = 128;
  canvas art(s, s);
  art.rect(0, 0, s, s, 0, rgb(0xEEF3F7));
  art_random random(3);
  // Shapes near an edge are drawn again across it, so the tile repeats without a seam.
  const auto wrapped = [&](double x, double y, auto draw) {
    for (double ox : {-s * 1.0, 0.0, s * 1.0})
      for (double oy : {-s * 1.0, 0.0, s * 1.0}) draw(x + ox, y + oy);
  };
  for (int i = 0; i < 22; ++i) {
    const double x = random.real(0, s), y = random.real(0, s);
    const double rx = random.real(6, 14), ry = random.real(1.5, 3.5), turn = random.real(-20, 20);
    wrapped(x, y, [&](double px, double py) {
      art.ellipse(px, py + 1.2, rx, ry, turn, rgb(0xDDE6EF));
      art.ellipse(px, py, rx * 0.9, ry * 0.8, turn, rgb(0xF6F9FB));
    });
  }
  for (int i = 0; i < 9; ++i) {
    const double x = random.real(0, s), y = random.real(0, s);
    double lean[4], height[4];
    for (int blade = 0; blade < 4; ++blade) {
      lean[blade] = random.real(-1.6, 1.6);
      height[blade] = random.real(2, 3.5);
    }
    wrapped(x, y, [&](double px, double py) {
      for (int blade = 0; blade < 4; ++blade)
        art.line(px + blade * 0.7, py, px + blade * 0.7 + lean[blade], py - height[blade], 0.45, rgb(0xB89B6A));
    });
  }
  for (int i = 0; i < 30; ++i) {
    const double y = random.real(2, s - 2), x = random.real(2, s - 2);
    art.circle(x, y, 0.4, rgb(0xC9D6E3));
  }
  art.grain(0.01f, 9);
  emit(sink, "ground", art, 0, 0);
}

}  // namespace assets
