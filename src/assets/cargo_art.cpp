/*
 * Paints the cargo pictures from a table that pairs a role name with a small drawing function.
 * Each entry gets its own blank one-frame canvas, lays down its shapes back to front, then
 * receives a common rim and goes to the sink with its origin at the centre. Because no canvas is
 * reused, a blend mode left set by one picture cannot reach the next. Coordinates are canvas
 * pixels with y growing downwards.
 */
#include "assets/cargo_art.h"

#include <cmath>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;
// The canvas side in px. The shapes below use literal coordinates laid out for 48, so changing
// this alone would crop or offset the pictures, not scale them.
constexpr int s = 48;

// A can centred on x and w wide, from top down to a fixed base at y 42. The gradient runs
// sideways, lighter on the left and darker on the right, which makes the flat box look round.
void can(canvas& art, double x, double w, double top, paint body, paint band) {
  art.rect(x - w / 2, top, x + w / 2, 42, 3, brush::linear(x - w / 2, 0, shade(body, 1.2f), x + w / 2, 0, shade(body, 0.75f)));
  // The band covers 35% to 60% of the body height, so it follows the can's size: with top 10 the
  // body is 32 px high and the band runs from y 21.2 to 29.2.
  art.rect(x - w / 2, top + (42 - top) * 0.35, x + w / 2, top + (42 - top) * 0.6, 0, band);
  art.ellipse(x, top + 1, w / 2 - 0.5, 2, 0, rgb(0xC9CED4));
}

}  // namespace

void paint_cargo(const picture_sink& sink) {
  struct item {
    const char* role;
    // A plain function pointer, so the lambdas below must not capture anything; the namespace
    // constants remain usable without a capture.
    void (*paint_item)(canvas&);
  };
  const item items[] = {
      {"cargo_diapers", [](canvas& art) {
         art.rect(8, 12, 40, 38, 6, rgb(0xF4F7FA));
         art.rect(8, 12, 40, 20, 4, rgb(0x8CC3DE));
         art.rect(4, 20, 12, 26, 2, rgb(0x8CC3DE));
         art.rect(36, 20, 44, 26, 2, rgb(0x8CC3DE));
         art.circle(24, 30, 3, rgb(0xF2C230));
       }},
      {"cargo_soda", [](canvas& art) { can(art, 24, 18, 10, style::red(), rgb(0xF4F7FA)); }},
      {"cargo_coffee", [](canvas& art) {
         art.polygon({{12, 12}, {36, 12}, {40, 42}, {8, 42}}, rgb(0x5E3A24));
         art.rect(10, 8, 38, 14, 1, rgb(0x3A2418));
         art.ellipse(24, 28, 5, 7, 20, rgb(0xA8743E));
         art.line(22, 22, 26, 34, 1.2, rgb(0x5E3A24));
       }},
      {"cargo_punk", [](canvas& art) {
         art.ellipse(24, 28, 16, 11, 0, rgb(0x8A6A4A));
         art.ellipse(22, 25, 11, 6, 0, rgb(0xB08A60));
         art.ring(24, 28, 12, 1, rgb(0x6E4A2E));
       }},
      {"cargo_ammo", [](canvas& art) {
         art.rect(6, 18, 42, 40, 2, rgb(0x5A5F3A));
         for (int i = 0; i < 4; ++i) {
           // Shells are 6 px wide at a step of 8, which leaves gaps of 2 px. They are painted
           // after the box and reach past its top edge at y 18, so they overlap its front.
           art.rect(10 + i * 8, 8, 16 + i * 8, 20, 2, rgb(0xC8372D));
           art.rect(10 + i * 8, 17, 16 + i * 8, 21, 0.5, style::gold());
         }
       }},
      {"cargo_snowgo_tools", [](canvas& art) {
         art.line(12, 38, 34, 14, 5, rgb(0x8D949C));
         art.ring(35, 13, 5, 3.5, rgb(0x8D949C));
         art.rect(28, 28, 34, 42, 1, rgb(0xF4F7FA));
         art.rect(29, 22, 33, 28, 0.5, rgb(0x8D949C));
       }},
      {"cargo_chips", [](canvas& art) {
         art.polygon({{10, 8}, {38, 8}, {40, 40}, {8, 40}}, style::yellow());
         art.rect(8, 6, 40, 11, 1, rgb(0xC8372D));
         art.rect(8, 38, 40, 42, 1, rgb(0xC8372D));
         art.circle(24, 24, 7, rgb(0xE9C060));
         art.circle(22, 22, 1, rgb(0xA87A20));
       }},
      {"cargo_pilot_bread", [](canvas& art) {
         art.circle(24, 24, 17, rgb(0xE3C28A));
         art.ring(24, 24, 15.5, 1.6, rgb(0xC89A5E));
         for (int i = 0; i < 7; ++i) {
           // Seven holes evenly spaced on a circle of radius 9, about 51 degrees apart; the eighth
           // goes in the middle after the loop.
           const double a = i * 2 * pi / 7;
           art.circle(24 + 9 * std::cos(a), 24 + 9 * std::sin(a), 1.1, rgb(0xA8743E));
         }
         art.circle(24, 24, 1.1, rgb(0xA8743E));
       }},
      {"cargo_energy_drink", [](canvas& art) { can(art, 24, 14, 4, rgb(0x2E3440), rgb(0x6FE04A)); }},
      {"cargo_socks", [](canvas& art) {
         for (int i = 0; i < 2; ++i) {
           // The socks stand at x 15 and 28. The toe of the first reaches under the second, which
           // is painted later and covers it.
           const double x = 15 + i * 13;
           art.polyline({{x, 6}, {x, 30}, {x + 8, 38}}, 9, i ? rgb(0x8C5A9E) : style::red());
           art.line(x - 4.5, 10, x + 4.5, 10, 2, rgb(0xF4F7FA));
         }
       }},
      {"cargo_knives", [](canvas& art) {
         // An ulu: the half-moon blade with its handle.
         art.arc(24, 18, 16, 10, 200, 340, rgb(0xC9D0D8));
         art.rect(17, 8, 31, 14, 3, style::wood());
         art.line(21, 14, 21, 20, 2, rgb(0x8D949C));
         art.line(27, 14, 27, 20, 2, rgb(0x8D949C));
       }},
      {"cargo_dvds", [](canvas& art) {
         art.circle(24, 24, 17, brush::linear(8, 8, rgb(0xE8F4FA), 40, 40, rgb(0xB9A8D6)));
         art.circle(24, 24, 5, rgb(0x6E7784));
         // Cuts the centre hole through both discs, leaving the grey hub as a ring around it. The
         // mode stays on the canvas until changed, so it is put back before the rim is added to
         // the same canvas.
         art.set_mode(blend_mode::erase);
         art.circle(24, 24, 2.5, rgb(0x000000));
         art.set_mode(blend_mode::over);
       }},
      {"cargo_toy_boat", [](canvas& art) {
         art.polygon({{6, 30}, {42, 30}, {36, 40}, {12, 40}}, style::red());
         art.line(24, 30, 24, 8, 2, style::wood_dark());
         art.polygon({{25, 9}, {38, 26}, {25, 26}}, rgb(0xF4F7FA));
       }},
      {"cargo_video_games", [](canvas& art) {
         art.rect(6, 16, 42, 34, 9, rgb(0x3A3F4A));
         // Two crossed boxes, 6 x 4 and 4 x 6 around (16, 25), make the plus-shaped pad.
         art.rect(13, 23, 19, 27, 0.5, rgb(0xF4F7FA));
         art.rect(14, 22, 18, 28, 0.5, rgb(0xF4F7FA));
         art.circle(32, 23, 2.2, style::red());
         art.circle(36, 27, 2.2, style::blue());
       }},
      {"cargo_water_filters", [](canvas& art) {
         art.rect(14, 6, 34, 42, 4, brush::linear(14, 0, rgb(0xF4F7FA), 34, 0, rgb(0xB9C6D2)));
         for (int i = 0; i < 5; ++i) art.line(16, 14 + i * 6, 32, 14 + i * 6, 1.2, rgb(0x8CC3DE));
         art.circle(24, 4, 3, style::blue());
       }},
      {"cargo_generic", [](canvas& art) {
         art.rect(6, 10, 42, 40, 2, style::wood_light());
         for (int i = 0; i < 3; ++i) art.line(6, 16 + i * 10, 42, 16 + i * 10, 1.2, style::wood());
         art.line(8, 12, 40, 38, 2.5, style::wood());
         art.line(40, 12, 8, 38, 2.5, style::wood());
       }},
  };
  for (const item& i : items) {
    // A new canvas starts transparent, in over mode and at full opacity, which the drawing
    // functions count on.
    canvas art(s, s);
    i.paint_item(art);
    style::rim(art, 1.2);
    emit(sink, i.role, art, s / 2.0, s / 2.0);
  }
}

}  // namespace assets
