#include "assets/trail_art.h"

#include <cmath>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// Light falls from the upper left, so shadows lie to the lower right.
const paint cast_shadow = rgb(0x6F8AA6, 0.45f);

void paint_rocks(const picture_sink& sink) {
  constexpr int w = 56, h = 44, frames = 4;
  canvas art(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    art.set_frame(f);
    art_random random(900 + f);
    std::vector<platform::Point> outline;
    const int corners = random.whole(7, 10);
    for (int i = 0; i < corners; ++i) {
      const double a = 2 * pi * i / corners + random.real(-0.2, 0.2);
      const double r = random.real(0.78, 1.0);
      outline.push_back({w / 2.0 + std::cos(a) * 21 * r, h / 2.0 - std::sin(a) * 15 * r});
    }
    art.polygon(outline, brush::linear(14, 8, shade(style::rock(), 1.25f), 40, 38, shade(style::rock(), 0.7f)));
    // Facets, then the snow cap on the sunlit top.
    art.set_mode(blend_mode::atop);
    art.line(w / 2.0 - 4, h / 2.0 - 10, w / 2.0 + 3, h / 2.0 + 8, 1.2, rgb(0x4A4F56, 0.6f));
    const double turn = random.real(-15, 15), dx = random.real(-3, 3);
    art.ellipse(w / 2.0 - 5 + dx, h / 2.0 - 7, 14, 7, turn, style::snow());
    art.ellipse(w / 2.0 - 3, h / 2.0 - 4, 10, 3, 0, style::snow_shadow());
    art.set_mode(blend_mode::over);
    art.grain(0.08f, 31 + f);
  }
  style::rim(art);
  art.shadow(3, 3, cast_shadow);
  emit(sink, "rock", art, w / 2.0, h / 2.0, platform::Box{9, 9, w - 10.0, h - 9.0});
}

void paint_willows(const picture_sink& sink) {
  // A willow clump from the front: red stems fanning up out of a snow drift.
  // The run stretches it upward from its base, so the origin is the base.
  constexpr int w = 64, h = 40, frames = 3;
  canvas art(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    art.set_frame(f);
    art_random random(700 + f);
    const int stems = random.whole(9, 13);
    for (int i = 0; i < stems; ++i) {
      const double base_x = w / 2.0 + random.real(-10, 10);
      const double lean = random.real(-1, 1);
      const double top_x = base_x + lean * 18, top_y = random.real(3, 12);
      const paint stem = mix(style::willow(), rgb(0x5A2A1E), static_cast<float>(random.real(0, 0.6)));
      art.polyline({{base_x, h - 6.0}, {base_x + lean * 7, h * 0.55}, {top_x, top_y}}, random.real(1.4, 2.2), stem);
      // Twigs off each stem.
      art.line(base_x + lean * 7, h * 0.55, base_x + lean * 7 + lean * 8 + random.real(-3, 3), h * 0.35, 0.9, stem);
    }
    art.ellipse(w / 2.0, h - 5.0, 22, 5, 0, style::snow());
    art.ellipse(w / 2.0 + 3, h - 3.5, 18, 2.5, 0, style::snow_shadow());
  }
  style::rim(art, 1.0);
  emit(sink, "willow", art, w / 2.0, h - 4.0, platform::Box{14, 8, w - 14.0, h - 2.0});
}

void paint_trail_markers(const picture_sink& sink) {
  // A lath stake with a reflective band, seen from the front, planted in a
  // little mound; the origin is where it meets the snow.
  constexpr int w = 24, h = 44, frames = 3;
  const paint bands[frames] = {style::orange(), style::red(), rgb(0x3FA9D6)};
  canvas up(w, h, frames), down(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    up.set_frame(f);
    up.ellipse(w / 2.0 + 3, h - 4.0, 7, 2.2, 0, cast_shadow);
    up.rect(w / 2.0 - 2, 4, w / 2.0 + 2, h - 5.0, 0.8, brush::linear(10, 0, style::wood_light(), 14, 0, style::wood()));
    up.rect(w / 2.0 - 2.4, 5, w / 2.0 + 2.4, 14, 0.8, bands[f]);
    up.line(w / 2.0 - 1.2, 7, w / 2.0 - 1.2, 12, 0.8, rgb(0xFFFFFF, 0.7f));
    up.ellipse(w / 2.0, h - 4.5, 6, 2.4, 0, style::snow());

    down.set_frame(f);
    // Knocked flat: the stake lies across the snow, its band in the drift.
    down.ellipse(w / 2.0, h - 6.0, 10, 3, 0, style::snow_shadow());
    down.line(3, h - 10.0, w - 4.0, h - 20.0, 3.6, style::wood());
    down.line(w - 9.0, h - 17.8, w - 4.0, h - 20.0, 4.2, bands[f]);
    down.ellipse(w / 2.0 - 3, h - 8.0, 6, 2.2, 0, style::snow());
    down.circle(6, h - 12.0, 1.5, style::snow());
  }
  style::rim(up, 1.0);
  style::rim(down, 1.0);
  const platform::Box box{w / 2.0 - 5, h - 14.0, w / 2.0 + 5, h - 2.0};
  emit(sink, "trail_marker", up, w / 2.0, h - 4.0, box);
  emit(sink, "trail_marker_down", down, w / 2.0, h - 4.0, box);
}

void paint_ice_holes(const picture_sink& sink) {
  constexpr int w = 64, h = 40, frames = 3;
  canvas art(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    art.set_frame(f);
    art_random random(500 + f);
    std::vector<platform::Point> rim_shape, water;
    const int corners = 14;
    for (int i = 0; i < corners; ++i) {
      const double a = 2 * pi * i / corners;
      const double r = random.real(0.85, 1.0);
      rim_shape.push_back({w / 2.0 + std::cos(a) * 28 * r, h / 2.0 - std::sin(a) * 17 * r});
      water.push_back({w / 2.0 + std::cos(a) * 21 * r * random.real(0.9, 1.0), h / 2.0 - std::sin(a) * 12 * r});
    }
    art.polygon(rim_shape, style::ice());
    art.polygon(water, brush::radial(w / 2.0 - 4, h / 2.0 - 3, 24, rgb(0x2C5878), rgb(0x0E2236)));
    // Cracks running out into the ice.
    for (int i = 0; i < 5; ++i) {
      const double a = random.real(0, 2 * pi);
      art.polyline({{w / 2.0 + std::cos(a) * 20, h / 2.0 - std::sin(a) * 11},
                    {w / 2.0 + std::cos(a + 0.1) * 25, h / 2.0 - std::sin(a + 0.1) * 14},
                    {w / 2.0 + std::cos(a - 0.05) * 29, h / 2.0 - std::sin(a - 0.05) * 17}},
                   0.9, rgb(0x7FB2CC));
    }
    art.ellipse(w / 2.0 - 8, h / 2.0 - 4, 6, 1.5, 10, rgb(0xFFFFFF, 0.35f));
  }
  style::rim(art, 1.0);
  emit(sink, "ice_hole", art, w / 2.0, h / 2.0, platform::Box{12, 9, w - 12.0, h - 9.0});
}

// A moose from above, head to the right: a dark body on long pale legs
// that stand out past its flanks (so the stride reads even at 1x), a long
// heavy nose and broad palmate antlers.
void paint_moose_body(canvas& art, double step, bool walking) {
  constexpr double w = 96, h = 64, cx = w / 2, cy = h / 2;
  const paint coat = rgb(0x4A3426), dark = rgb(0x2E2018), mane = rgb(0x35251B);
  const paint leg_upper = rgb(0x5E4634), leg_lower = rgb(0xA8957C), hoof = rgb(0x241A14);
  // Legs: shoulder or hip at the flank, out and along to the hoof. Walking,
  // each diagonal pair swings together; standing, they are planted square.
  struct limb {
    double root_x, side, phase;
  };
  const limb limbs[4] = {{cx + 13, -1, 0}, {cx + 13, 1, pi}, {cx - 17, -1, pi}, {cx - 17, 1, 0}};
  const double reach = walking ? 7.5 : 1.0;
  for (const limb& l : limbs) {
    const double swing = std::sin(step + l.phase) * reach;
    const double lift = walking ? std::max(0.0, std::cos(step + l.phase)) * 1.5 : 0;  // a lifted foot tucks in
    const double root_y = cy + l.side * 6;
    const double knee_x = l.root_x + swing * 0.45, knee_y = cy + l.side * (13.5 - lift * 0.5);
    const double splay = walking ? 0 : (l.root_x > cx ? 2 : -2);  // standing, front feet a bit forward
    const double foot_x = l.root_x + swing + splay, foot_y = cy + l.side * (20 - lift);
    art.line(l.root_x, root_y, knee_x, knee_y, 5.2, leg_upper);
    art.line(knee_x, knee_y, foot_x, foot_y, 3.4, leg_lower);
    art.ellipse(foot_x + 0.6, foot_y, 2.6, 2.0, 0, hoof);
  }
  // Body: haunches, then the shoulders with their hump, a darker mane
  // along the spine.
  art.ellipse(cx - 13, cy, 16, 10.5, 0, coat);
  art.ellipse(cx + 5, cy, 17, 12, 0, coat);
  art.ellipse(cx + 6, cy - 1.5, 10, 6, 0, shade(coat, 1.18f));
  art.line(cx - 20, cy, cx + 16, cy, 3.2, mane);
  art.ellipse(cx - 29, cy, 3, 2.5, 0, dark);  // the stub of a tail
  const double nod = walking ? std::sin(step * 2) * 1.2 : std::sin(step) * 0.8;
  art.ellipse(cx + 24, cy + nod * 0.3, 7, 6, 0, coat);  // neck
  art.ellipse(cx + 35, cy + nod, 9, 5.2, 0, shade(coat, 1.12f));
  art.ellipse(cx + 42.5, cy + nod, 4.2, 4, 0, dark);  // the heavy nose
  art.circle(cx + 44, cy + nod - 1.6, 0.8, rgb(0x120C08));
  art.circle(cx + 44, cy + nod + 1.6, 0.8, rgb(0x120C08));
}

void paint_moose_antlers(canvas& art, double step, bool walking) {
  constexpr double w = 96, h = 64, cx = w / 2, cy = h / 2;
  const paint dark = rgb(0x2E2018);
  const double nod = walking ? std::sin(step * 2) * 1.2 : std::sin(step) * 0.8;
  // Ears, then palmate antlers out to both sides: a short beam, a broad
  // palm and a row of tines along its outer rim.
  const paint antler = rgb(0xD8C39A), antler_shade = rgb(0xB39C72);
  for (int s = -1; s <= 1; s += 2) {
    const double y0 = cy + nod;
    art.ellipse(cx + 28, y0 + s * 5.5, 3.2, 1.8, s * 35, dark);
    art.line(cx + 31, y0 + s * 3, cx + 30, y0 + s * 9, 3, antler);
    for (int t = 0; t < 5; ++t) {
      const double a = (200 + t * 35) * pi / 180;  // round the outer rim, back to front
      const double bx = cx + 30 + std::cos(a) * 6, by = y0 + s * (15 - std::sin(a) * 8);
      art.line(bx, by, cx + 30 + std::cos(a) * 9.5, y0 + s * (15 - std::sin(a) * 11.5), 2.4, antler);
    }
    art.ellipse(cx + 29.5, y0 + s * 15, 6, 8.5, s * 12, antler);
    art.line(cx + 31, y0 + s * 8, cx + 27, y0 + s * 19, 1.2, antler_shade);
  }
}

void paint_moose(const picture_sink& sink) {
  constexpr int w = 96, h = 64;
  canvas stand(w, h, 2), walk(w, h, 4);
  // Grain on the coat only, once for all frames, then the antlers.
  for (int f = 0; f < 2; ++f) {
    stand.set_frame(f);
    paint_moose_body(stand, f * pi, false);
  }
  for (int f = 0; f < 4; ++f) {
    walk.set_frame(f);
    paint_moose_body(walk, f * pi / 2, true);
  }
  stand.grain(0.05f, 77);
  walk.grain(0.05f, 78);
  for (int f = 0; f < 2; ++f) {
    stand.set_frame(f);
    paint_moose_antlers(stand, f * pi, false);
  }
  for (int f = 0; f < 4; ++f) {
    walk.set_frame(f);
    paint_moose_antlers(walk, f * pi / 2, true);
  }
  style::rim(stand);
  style::rim(walk);
  // The shadow goes under the rim, so it gets none of its own.
  for (canvas* art : {&stand, &walk}) {
    art->set_mode(blend_mode::under);
    for (int f = 0; f < art->frames(); ++f) {
      art->set_frame(f);
      art->ellipse(w / 2.0 + 3, h / 2.0 + 5, 37, 19, 0, cast_shadow);
    }
  }
  const platform::Box box{w / 2.0 - 28, h / 2.0 - 13, w / 2.0 + 44, h / 2.0 + 13};
  emit(sink, "moose_stand", stand, w / 2.0, h / 2.0, box);
  emit(sink, "moose_walk", walk, w / 2.0, h / 2.0, box);
}

void paint_pickups(const picture_sink& sink) {
  constexpr int s = 32;
  const platform::Box box{3, 3, s - 4.0, s - 4.0};
  {
    // Food: a dried salmon, a sack of kibble and a chunk of meat.
    canvas art(s, s, 3);
    art.set_frame(0);
    art.ellipse(16, 16, 11, 5, 20, brush::linear(8, 12, rgb(0xE8835C), 24, 20, rgb(0xB8452E)));
    art.polygon({{6, 20}, {1, 17}, {2, 25}}, rgb(0xB8452E));
    art.circle(24, 12.5, 1.2, rgb(0x1E2733));
    art.line(10, 17, 20, 13, 0.8, rgb(0xFFE0C8, 0.8f));
    art.set_frame(1);
    art.rect(7, 6, 25, 27, 3, rgb(0xC9A36A));
    art.rect(7, 6, 25, 10, 2, rgb(0xA8844C));
    art.circle(16, 18, 4.5, style::red());
    art.circle(14.5, 16.5, 1.2, rgb(0xFFFFFF));
    art.set_frame(2);
    art.ellipse(16, 16, 10, 7.5, -15, rgb(0xB6413A));
    art.ellipse(16, 16, 6, 4, -15, rgb(0xE7A59A));
    art.line(22, 10, 28, 6, 3, rgb(0xF1EADA));
    art.circle(28.5, 5.5, 2, rgb(0xF1EADA));
    style::rim(art);
    emit(sink, "food", art, s / 2.0, s / 2.0, box);
  }
  {
    canvas art(s, s);
    art.rect(4, 8, 28, 27, 3, brush::linear(0, 8, rgb(0xE0463A), 0, 27, rgb(0xA82A22)));
    art.rect(11, 4, 21, 9, 2, rgb(0x3A3330));
    art.rect(13, 6, 19, 9, 1, rgb(0xA82A22));
    art.rect(13.5, 12, 18.5, 24, 0.5, rgb(0xFFFFFF));
    art.rect(10, 15.5, 22, 20.5, 0.5, rgb(0xFFFFFF));
    style::rim(art);
    emit(sink, "repair_kit", art, s / 2.0, s / 2.0, box);
  }
  {
    canvas art(s, s);
    art.box(16, 19, 12, 6, 4, 2, rgb(0x3E6E3A));
    art.box(16, 15, 13, 7, 8, 2, rgb(0x6FB06A));
    art.box(16, 15, 10.5, 4.8, 8, 1.5, rgb(0x8CCB85));
    art.circle(16, 15, 4.2, rgb(0x4F8A4E));
    stroke_text(art, "$", 14.4, 12, 6, 1.2, rgb(0xE8F6E4));
    style::rim(art);
    emit(sink, "cash", art, s / 2.0, s / 2.0, box);
  }
  {
    canvas art(s, s);
    art.rect(5, 5, 27, 27, 2, brush::linear(5, 5, rgb(0xD3A56C), 27, 27, rgb(0xA7773F)));
    art.rect(14, 5, 18, 27, 0, rgb(0xE8D6A8));
    art.rect(5, 14, 27, 18, 0, rgb(0xE8D6A8));
    art.rect(7, 7, 12, 11, 0.5, rgb(0xFFFFFF, 0.85f));
    style::rim(art);
    emit(sink, "cargo_package", art, s / 2.0, s / 2.0, box);
  }
  {
    // The money bag of the cash reveal.
    canvas art(48, 48);
    art.ellipse(24, 31, 16, 14, 0, brush::radial(19, 26, 20, rgb(0xD8C08A), rgb(0xA88A52)));
    art.polygon({{17, 16}, {31, 16}, {28, 21}, {20, 21}}, rgb(0xB89A62));
    art.ellipse(24, 12, 7, 4, 0, rgb(0xB89A62));
    art.line(17, 19, 31, 19, 2.4, rgb(0x7A5A2E));
    stroke_text(art, "$", 19.5, 24, 14, 2.6, rgb(0x3E6E3A));
    style::rim(art);
    emit(sink, "money_bag", art, 24, 24);
  }
}

void paint_lights(const picture_sink& sink) {
  {
    // The headlamp: a cone opening to the right from the lamp, bright near
    // it and fading out; opaque parts are lit. The origin is the lamp.
    constexpr int w = 128, h = 80;
    canvas art(w, h);
    const double ox = 2, oy = h / 2.0;
    const double widths[] = {34, 28, 22, 15};
    const float strengths[] = {0.35f, 0.45f, 0.6f, 0.9f};
    for (int i = 0; i < 4; ++i) {
      const double spread = widths[i];
      art.polygon({{ox, oy - 2}, {w - 2.0, oy - spread}, {w - 2.0, oy + spread}, {ox, oy + 2}},
                  brush::radial(ox, oy, w, rgb(0xFFFFFF, strengths[i]), rgb(0xFFFFFF, 0)));
    }
    art.circle(ox + 4, oy, 5, brush::radial(ox + 4, oy, 5, rgb(0xFFFFFF), rgb(0xFFFFFF, 0.2f)));
    emit(sink, "light_headlamp", art, ox, oy);
  }
  {
    constexpr int s = 96;
    canvas art(s, s);
    art.circle(s / 2.0, s / 2.0, s / 2.0 - 1, brush::radial(s / 2.0, s / 2.0, s / 2.0, rgb(0xFFFFFF), rgb(0xFFFFFF, 0)));
    art.circle(s / 2.0, s / 2.0, s / 4.0, brush::radial(s / 2.0, s / 2.0, s / 4.0, rgb(0xFFFFFF, 0.6f), rgb(0xFFFFFF, 0)));
    emit(sink, "light_glow", art, s / 2.0, s / 2.0);
  }
}

}  // namespace

void paint_trail(const picture_sink& sink) {
  paint_rocks(sink);
  paint_willows(sink);
  paint_trail_markers(sink);
  paint_ice_holes(sink);
  paint_moose(sink);
  paint_pickups(sink);
  paint_lights(sink);
}

}  // namespace assets
