#include "assets/particle_art.h"

#include <cmath>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

void sparkle(canvas& art, double x, double y, double r, double turn, paint colour) {
  std::vector<platform::Point> shape;
  for (int i = 0; i < 8; ++i) {
    const double a = (turn + i * 45) * pi / 180;
    const double reach = i % 2 ? r * 0.28 : r;
    shape.push_back({x + reach * std::cos(a), y - reach * std::sin(a)});
  }
  art.polygon(shape, colour);
}

void heart_shape(canvas& art, double x, double y, double size, const brush& fill) {
  art.circle(x - size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.circle(x + size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.polygon({{x - size * 0.56, y}, {x + size * 0.56, y}, {x, y + size * 0.58}}, fill);
}

}  // namespace

void paint_particles(const picture_sink& sink) {
  {
    canvas art(16, 16, 4);
    for (int f = 0; f < 4; ++f) {
      art.set_frame(f);
      sparkle(art, 8, 8, 7 - f * 0.8, f * 11, rgb(0xFFF6D0));
      art.circle(8, 8, 2, rgb(0xFFFFFF));
    }
    art.outline(rgb(0xC9932E, 0.8f), 0.9);
    emit(sink, "particle_generic", art, 8, 8);
  }
  {
    // Snow and boost particles are drawn twice by the run (white, then a
    // grey copy 1 px lower), so they are plain pale shapes.
    canvas art(12, 12, 4);
    for (int f = 0; f < 4; ++f) {
      art.set_frame(f);
      art_random random(40 + f);
      for (int i = 0; i < 3; ++i) {
        const double r = random.real(1.6, 2.8), dy = random.real(-2, 2), dx = random.real(-2, 2);
        art.circle(6 + dx, 6 + dy, r, rgb(0xFFFFFF));
      }
    }
    emit(sink, "particle_snow", art, 6, 6);
  }
  {
    canvas art(16, 16, 3);
    for (int f = 0; f < 3; ++f) {
      art.set_frame(f);
      art.polyline({{3.0, 4.0 + f}, {11, 8}, {3.0, 12.0 - f}}, 2.6, rgb(0xE8FBFF));
      art.line(1, 8, 7, 8, 1.4, rgb(0xBFEFFF));
    }
    emit(sink, "particle_boost", art, 8, 8);
  }
  {
    canvas art(24, 24);
    art.arc(15, 8, 4.5, 3.4, 0, 180, rgb(0xF4F7FA));
    art.line(10.5, 8, 10.5, 21, 3.4, rgb(0xF4F7FA));
    art.set_mode(blend_mode::atop);
    for (int i = 0; i < 6; ++i) art.line(7, 9 + i * 3, 14, 6 + i * 3, 1.4, style::red());
    art.line(15, 2, 20, 7, 1.4, style::red());
    art.set_mode(blend_mode::over);
    style::rim(art, 1.0);
    emit(sink, "particle_candycane", art, 12, 12);
  }
  {
    canvas art(24, 24, 2);
    for (int f = 0; f < 2; ++f) {
      art.set_frame(f);
      const double sway = f ? 1.2 : -1.2;
      art.circle(12, 9, 7, rgb(0xF1EEF8, 0.92f));
      art.polygon({{5, 9}, {19, 9}, {19 + sway, 21}, {16, 18}, {12, 21}, {8, 18}, {5 + sway, 21}}, rgb(0xF1EEF8, 0.92f));
      art.ellipse(9.5, 9, 1.3, 2, 0, rgb(0x2A2230));
      art.ellipse(14.5, 9, 1.3, 2, 0, rgb(0x2A2230));
      art.ellipse(12, 13.5, 1.5, 1.2, 0, rgb(0x2A2230));
    }
    art.outline(rgb(0x6B4A9B, 0.8f), 1.0);
    emit(sink, "particle_ghost", art, 12, 12);
  }
  {
    canvas art(20, 20);
    heart_shape(art, 10, 9, 16, brush::linear(4, 3, rgb(0xFF7AA2), 14, 17, rgb(0xD4305F)));
    art.ellipse(6.5, 6.5, 1.8, 1.1, 35, rgb(0xFFFFFF, 0.7f));
    style::rim(art, 1.0);
    emit(sink, "particle_heart", art, 10, 10);
  }
  {
    canvas art(20, 20);
    art.circle(10, 10, 8, brush::radial(8, 7, 10, rgb(0xFFE27A), rgb(0xC9922A)));
    art.ring(10, 10, 6, 1, rgb(0xB07E1E));
    stroke_text(art, "$", 8.1, 6.6, 6.8, 1.3, rgb(0x8A5E12));
    style::rim(art, 1.0);
    emit(sink, "particle_money", art, 10, 10);
  }
  {
    canvas art(20, 20);
    art.polyline({{5, 5}, {15, 5}, {5, 15}, {15, 15}}, 2.8, rgb(0xDDEBFF));
    art.outline(rgb(0x2F6DB3, 0.9f), 1.1);
    emit(sink, "particle_sleep", art, 10, 10);
  }
  {
    canvas art(20, 20);
    art.arc(10, 9, 5.5, 4, 180, 360, style::red());
    art.line(4.5, 9, 4.5, 5, 4, style::red());
    art.line(15.5, 9, 15.5, 5, 4, style::red());
    art.rect(2.5, 2, 6.5, 5, 0.5, rgb(0xD9DEE4));
    art.rect(13.5, 2, 17.5, 5, 0.5, rgb(0xD9DEE4));
    style::rim(art, 1.0);
    emit(sink, "particle_magnet", art, 10, 10);
  }
  {
    // A raven from above: sitting, then wings up and down.
    canvas art(32, 24, 3);
    const paint feather = rgb(0x23262E), sheen = rgb(0x3C4658);
    for (int f = 0; f < 3; ++f) {
      art.set_frame(f);
      if (f == 0) {
        art.ellipse(15, 12, 7, 4.2, 0, feather);
        art.ellipse(14, 12, 5, 2.4, 0, sheen);
      } else {
        const double spread = f == 1 ? 11 : 6;
        for (int s = -1; s <= 1; s += 2)
          art.polygon({{17, 12.0 + s * 1.5}, {11, 12 + s * spread}, {7, 12 + s * (spread - 2)}, {12, 12.0 + s * 1.5}},
                      feather);
        art.ellipse(15, 12, 7, 3, 0, feather);
      }
      art.circle(22, 12, 2.8, feather);
      art.polygon({{24.5, 11}, {28, 12}, {24.5, 13}}, rgb(0x4A4A4A));
      art.polygon({{9, 12}, {4, 9.5}, {4, 14.5}}, feather);
    }
    art.outline(rgb(0xF4F7FA, 0.5f), 0.8);
    emit(sink, "bird", art, 16, 12);
  }
  {
    canvas art(24, 18, 3);
    for (int f = 0; f < 3; ++f) {
      art.set_frame(f);
      art_random random(60 + f);
      art.ellipse(13, 11, 9, 4.5, 0, style::snow_shadow());
      for (int i = 0; i < 4; ++i) {
        const double r = random.real(2.5, 4.2), dy = random.real(-2, 2), dx = random.real(-6, 5);
        art.circle(12 + dx, 9 + dy, r, style::snow());
      }
    }
    art.outline(rgb(0x9FB3C8, 0.8f), 0.8);
    emit(sink, "snow_clump", art, 12, 9);
  }
  {
    // Snowfall bands: drawn at 4x, five copies 400 px apart, so a frame is
    // 100 px wide, and a new band is made every 700 px of trail, 175 px of
    // band. The flakes wrap round both ways (across at 100, along at 175),
    // so copies side by side and bands one after another meet without a
    // seam. The origin is the right end of the bottom edge: a band made just
    // above the screen slides down into view, and its five copies reach from
    // 1200 px left of it to 800 px right of it, the side the wind mostly
    // blows them.
    //
    // snowfall_shadow is the same flakes already darkened to the grey the
    // band's shadow copy is drawn in (#404040), so it needs no tint.
    constexpr int w = 100, h = 176;
    constexpr double period = 175;
    canvas art(w, h, 3), shadow(w, h, 3);
    for (int f = 0; f < 3; ++f) {
      art.set_frame(f);
      shadow.set_frame(f);
      art_random random(80 + f);
      for (int i = 0; i < 26; ++i) {
        const double x = random.real(0, w), y = random.real(0, period), r = random.real(0.55, 1.05);
        const float alpha = static_cast<float>(random.real(0.6, 1));
        for (double dx : {-double(w), 0.0, double(w)})
          for (double dy : {-period, 0.0, period}) {
            art.circle(x + dx, y + dy, r, rgb(0xFFFFFF, alpha));
            shadow.circle(x + dx, y + dy, r, rgb(0x404040, alpha));
          }
      }
    }
    emit(sink, "snowfall", art, w, h);
    emit(sink, "snowfall_shadow", shadow, w, h);
  }
  {
    // The trail's floor tile, drawn at 4x: 192 px across covers the view's
    // width, and a new tile is made every 700 px of trail, 175 px of tile.
    // Everything in it repeats every 175 px from top to bottom, and the tile
    // is 184 px tall, so each tile overlaps the one before by 36 px and a
    // fast sled (whose tiles come a little more than 700 px apart) opens no
    // gap. Nothing but the smooth bands of the trail lies near the top and
    // bottom edges, so where tiles overlap they meet unseen. The origin is
    // the middle of the bottom edge: a tile made just above the screen
    // slides down into view.
    constexpr int w = 192, h = 184;
    constexpr double period = 175;
    canvas art(w, h);
    art.rect(0, 0, w, h, 0, style::snow());
    const auto wave = [](double y, double phase) { return std::sin(2 * pi * (y / period) + phase); };
    // Packed trail down the middle, with runner grooves and paw prints.
    for (int y = 0; y < h; ++y) {
      const double centre = w / 2.0 + 2 * wave(y + 0.5, 0.3);
      art.rect(centre - 34, y, centre + 34, y + 1, 0, rgb(0xE3EBF3));
      art.rect(centre - 20, y, centre - 18.5, y + 1, 0, rgb(0xC9D6E3));
      art.rect(centre + 18.5, y, centre + 20, y + 1, 0, rgb(0xC9D6E3));
    }
    for (int i = 0; i < 8; ++i)
      for (int s = -1; s <= 1; s += 2) {
        const double y = i * period / 8 + 6 + (s > 0 ? period / 16 : 0);
        for (double dy : {-period, 0.0, period}) {
          const double x = w / 2.0 + 2 * wave(y + dy, 0.3) + s * 6;
          art.ellipse(x, y + dy, 1.3, 1.6, 0, rgb(0xD2DDE8));
        }
      }
    // Wind ridges (sastrugi) across the open snow on both sides, clear of
    // the edges where tiles overlap.
    art_random random(12);
    for (int i = 0; i < 22; ++i) {
      double x = random.real(0, w);
      if (std::abs(x - w / 2.0) < 44) x = x < w / 2.0 ? x - 44 : x + 44;
      const double y = random.real(18, period - 18);
      const double turn = random.real(-12, 12), length = random.real(6, 14);
      art.ellipse(x, y, length, 1.1, turn, rgb(0xDCE6EF));
      art.ellipse(x + 1, y + 1.3, random.real(5, 11), 0.8, 0, rgb(0xFFFFFF, 0.9f));
    }
    art.grain(0.012f, 5);
    emit(sink, "floor", art, w / 2.0, h);
  }
}

}  // namespace assets
