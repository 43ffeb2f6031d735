/*
 * Draws the pictures of the interface in code and hands each one to the caller's sink with its
 * name and origin. paint_interface runs four painters in turn, and inside them every picture has
 * its own canvas: shapes go on from back to front, most pictures then get a rim around the
 * finished silhouette, and emit comes last. No canvas or random sequence is shared between
 * pictures, so one can be changed without disturbing the others. Within a picture the order of
 * calls matters, since later shapes cover earlier ones.
 */
#include "assets/ui_art.h"

#include <cmath>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// Sizes and offsets are fractions of `size`, so one shape serves both the dog shop badge (34) and
// the food bag (20). The outer toes reach 0.42 * cos(20 degrees) + 0.13, about 0.52 of `size`, to
// each side: about 18 px at size 34, well inside the badge's radius of 28.
void paw(canvas& art, double x, double y, double size, const brush& fill) {
  art.ellipse(x, y + size * 0.18, size * 0.34, size * 0.28, 0, fill);
  for (int i = 0; i < 4; ++i) {
    const double a = (200 + i * 46.7) * pi / 180;
    art.ellipse(x + std::cos(a) * size * 0.42, y - std::sin(a) * size * 0.42 - size * 0.28, size * 0.13, size * 0.16,
                0, fill);
  }
}

// The snow goes down first so that the wreck lies on it. Like the other pictures here it is
// emitted without a box, only with an origin, which is the middle of the canvas.
void paint_crash(const picture_sink& sink) {
  canvas art(128, 96);
  art.ellipse(64, 70, 56, 16, 0, style::snow_shadow());
  art.ellipse(64, 66, 52, 14, 0, style::snow());
  // The sled on its side, a runner snapped off, the bag split open.
  art.box(60, 52, 28, 9, 18, 2, style::wood());
  art.box(62, 50, 22, 6, 18, 2, rgb(0x55646F));
  art.line(30, 70, 58, 76, 3, rgb(0x3A3330));
  art.line(76, 40, 98, 30, 3, rgb(0x3A3330));
  art.line(96, 72, 112, 62, 3, style::wood_dark());
  art.rect(86, 60, 100, 72, 1.5, style::cardboard());
  art.rect(92, 60, 94, 72, 0, rgb(0xE8D6A8));
  // Seven impact strokes fan over the wreck from 30 to 150 degrees. The sine is subtracted because
  // y grows downward; i = 3 gives 90 degrees, a stroke straight up from (64, 18) to (64, 10).
  for (int i = 0; i < 7; ++i) {
    const double a = (30 + i * 20) * pi / 180;
    art.line(64 + std::cos(a) * 30, 40 - std::sin(a) * 22, 64 + std::cos(a) * 42, 40 - std::sin(a) * 30, 2.2, style::yellow());
  }
  // These clumps come after the sled, so they cover whatever they touch.
  for (double x : {24.0, 40.0, 104.0}) art.circle(x, 60, 4, style::snow());
  style::rim(art, 1.2);
  emit(sink, "crash", art, 64, 48);
}

void paint_icons(const picture_sink& sink) {
  {
    canvas art(32, 32);
    art.circle(16, 16, 13, brush::radial(12, 11, 16, rgb(0xFFE27A), rgb(0xC9922A)));
    art.ring(16, 16, 10, 1.4, rgb(0xB07E1E));
    // The height and the top belong together: 10.5 plus half of 11 puts the sign's middle at 16,
    // the centre of the coin. A new size needs a new position.
    stroke_text(art, "$", 13.3, 10.5, 11, 2, rgb(0x8A5E12));
    style::rim(art, 1.1);
    emit(sink, "coin_icon", art, 16, 16);
  }
  {
    canvas art(180, 180);
    // The shadow is the key's face moved 4 px right and 8 px down, with its top left corner at (6,
    // 10). It must come before the opaque face, which leaves only the right and lower edges
    // showing.
    art.rect(6, 10, 176, 178, 18, rgb(0x1E2733, 0.25f));
    art.rect(2, 2, 172, 170, 18, rgb(0xFFFFFF));
    art.rect(2, 150, 172, 170, 10, rgb(0xE3EBF3));
    // The origin is the top left corner here, not the middle as in the other pictures, and there
    // is no rim.
    emit(sink, "keypad_key", art, 0, 0);
  }
  {
    canvas art(64, 64);
    // A cross in a ring: everything typed goes, not the last digit alone.
    art.ring(32, 32, 25, 6, rgb(0x000000));
    art.line(21, 21, 43, 43, 6, rgb(0x000000));
    art.line(43, 21, 21, 43, 6, rgb(0x000000));
    emit(sink, "keypad_clear", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.polyline({{10, 34}, {26, 50}, {54, 16}}, 8, rgb(0x000000));
    emit(sink, "keypad_check", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.rect(8, 4, 56, 60, 6, rgb(0x3A3F4A));
    // Keys are 10 by 9 px at steps of 13 and 12.5. The last column runs from 40 to 50, leaving the
    // same 6 px to the plate's edge as the first; the last row ends at 56.5, above the plate's end
    // at 60.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) art.rect(14 + c * 13, 10 + r * 12.5, 24 + c * 13, 19 + r * 12.5, 2, rgb(0xF4F7FA));
    style::rim(art);
    emit(sink, "store_keypad", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.circle(32, 32, 28, style::green());
    paw(art, 32, 36, 34, rgb(0xF4F7FA));
    style::rim(art);
    emit(sink, "store_dogshop", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.rect(4, 12, 60, 52, 5, style::paper());
    art.rect(4, 12, 60, 22, 5, style::blue());
    art.rect(10, 27, 26, 46, 2, rgb(0xC9D6E3));
    art.circle(18, 33, 4, rgb(0x6E7784));
    art.ellipse(18, 44, 6, 4, 0, rgb(0x6E7784));
    for (int i = 0; i < 3; ++i) art.line(32, 30 + i * 7, 54, 30 + i * 7, 2, rgb(0x9FAAB5));
    style::rim(art);
    emit(sink, "store_license", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.rect(12, 10, 52, 58, 6, brush::linear(12, 0, rgb(0xD3B27A), 52, 0, rgb(0xA8844C)));
    art.rect(12, 10, 52, 18, 4, rgb(0x8A6A3A));
    paw(art, 32, 38, 20, style::red());
    style::rim(art);
    emit(sink, "store_food", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.rect(6, 18, 58, 56, 6, brush::linear(0, 18, rgb(0xE0463A), 0, 56, rgb(0xA82A22)));
    art.rect(22, 8, 42, 19, 4, rgb(0x3A3330));
    art.rect(26, 12, 38, 19, 2, rgb(0xA82A22));
    art.rect(28, 26, 36, 50, 1, rgb(0xFFFFFF));
    art.rect(20, 34, 44, 42, 1, rgb(0xFFFFFF));
    style::rim(art);
    emit(sink, "store_repairkits", art, 32, 32);
  }
  // Link rows: the studio's social pages, the players' chat and the store page.
  {
    canvas art(64, 64);
    art.circle(32, 32, 28, style::blue());
    art.circle(20, 32, 6, rgb(0xFFFFFF));
    art.circle(44, 18, 6, rgb(0xFFFFFF));
    art.circle(44, 46, 6, rgb(0xFFFFFF));
    art.line(20, 32, 44, 18, 3, rgb(0xFFFFFF));
    art.line(20, 32, 44, 46, 3, rgb(0xFFFFFF));
    style::rim(art);
    emit(sink, "link_social", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.circle(32, 32, 28, style::purple());
    art.rect(14, 18, 50, 42, 8, rgb(0xFFFFFF));
    // The tail starts above the bubble's lower edge at 42, so the two white shapes join without a
    // gap.
    art.polygon({{20, 40}, {18, 50}, {30, 41}}, rgb(0xFFFFFF));
    for (int i = 0; i < 3; ++i) art.circle(23 + i * 9, 30, 2.6, style::purple());
    style::rim(art);
    emit(sink, "link_chat", art, 32, 32);
  }
  {
    canvas art(64, 64);
    art.circle(32, 32, 28, style::green());
    art.rect(18, 24, 46, 48, 3, rgb(0xFFFFFF));
    // Angles run counterclockwise from the right, so 0 to 180 is the upper half: a handle standing
    // on the bag's top edge at y 24.
    art.arc(32, 24, 7, 3, 0, 180, rgb(0xFFFFFF));
    art.polygon({{28, 30}, {38, 36}, {28, 42}}, style::green());
    style::rim(art);
    emit(sink, "link_store", art, 32, 32);
  }
}

void paint_people_pictures(const picture_sink& sink) {
  {
    // Ostra the sled trader: a weathered face in a ruffed parka hood.
    canvas art(96, 96);
    art.circle(48, 48, 46, brush::radial(40, 36, 56, rgb(0xC08A55), rgb(0x6E4A2E)));
    // The parka's shoulders stay inside the round frame, like every badge.
    art.set_mode(blend_mode::atop);
    // The ellipse reaches down to y 106 while the disc ends at 94. Atop paints only where
    // something is already drawn, so the disc has to come first, and the mode stays set until it
    // is switched back.
    art.ellipse(48, 78, 36, 28, 0, rgb(0x2F6B4E));
    art.set_mode(blend_mode::over);
    // Three shrinking shapes make the hood: the 30 px circle shows as a 6 px ring of fur around
    // the 24 px one, which in turn shows as shade around the face.
    art.circle(48, 44, 30, rgb(0xE8DCC6));
    art.circle(48, 44, 24, rgb(0x8A6A4A));
    art.ellipse(48, 46, 16, 18, 0, rgb(0xC98E62));
    for (int s = -1; s <= 1; s += 2) {
      art.ellipse(48 + s * 6, 42, 2.4, 1.6, 0, rgb(0x2B2622));
      art.line(48 + s * 3, 37, 48 + s * 10, 36, 1.6, rgb(0x6E6E6E));
    }
    art.ellipse(48, 48, 2.6, 3.5, 0, rgb(0xB07A50));
    art.arc(48, 52, 6, 1.6, 200, 340, rgb(0x7A3A2A));
    art.polyline({{38, 56}, {48, 62}, {58, 56}}, 3, rgb(0xD9D9D9));
    style::rim(art, 1.2);
    emit(sink, "trader_portrait", art, 48, 48);
  }
  {
    // The studio's mark: a husky's head in a ring of snow.
    canvas art(160, 160);
    art.circle(80, 80, 76, style::navy());
    art.ring(80, 80, 68, 4, rgb(0xF4F7FA));
    // Head and mask are mirrored about x = 80 (44 pairs with 116, 56 with 104), so a point moved
    // on one side needs its partner moved too.
    art.polygon({{44, 60}, {56, 26}, {72, 52}, {88, 52}, {104, 26}, {116, 60}, {112, 96}, {80, 124}, {48, 96}},
                rgb(0x6E7784));
    art.polygon({{60, 70}, {80, 66}, {100, 70}, {104, 96}, {80, 120}, {56, 96}}, rgb(0xF4F7FA));
    art.ellipse(66, 72, 5, 3.5, 0, rgb(0x1E2733));
    art.ellipse(94, 72, 5, 3.5, 0, rgb(0x1E2733));
    art.ellipse(80, 104, 8, 5.5, 0, rgb(0x1E2733));
    style::rim(art, 1.5);
    emit(sink, "logo_studio", art, 80, 80);
  }
  {
    // The second logo of the credits: a sled runner under the northern lights.
    canvas art(160, 160);
    art.box(80, 80, 70, 70, 45, 20, rgb(0x14262E));
    // The arcs' centres lie far below the picture's middle, so only shallow crests show, at y 150
    // - 80 = 70 and 160 - 80 = 80, above the runner at 104.
    art.arc(80, 150, 80, 12, 50, 130, rgb(0x6FD6A0, 0.9f));
    art.arc(80, 160, 80, 8, 60, 120, rgb(0x7FB8E8, 0.8f));
    art.polyline({{30, 104}, {116, 104}, {128, 96}}, 6, rgb(0xF4F7FA));
    art.line(48, 104, 48, 88, 4, rgb(0xF4F7FA));
    art.line(96, 104, 96, 88, 4, rgb(0xF4F7FA));
    style::rim(art, 1.5);
    emit(sink, "logo_partner", art, 80, 80);
  }
  {
    // Rays behind a loot reveal.
    canvas art(256, 256);
    // Each wedge fills half of its 22.5 degree step: i = 1 covers 22.5 to 33.75 degrees and the
    // gap runs on to 45. The corners lie at 130, so even the middle of the straight outer edge, at
    // about 129.4, is past radius 128, where the gradient has faded to nothing.
    for (int i = 0; i < 16; ++i) {
      const double a0 = i * pi / 8, a1 = a0 + pi / 16;
      art.polygon({{128, 128}, {128 + 130 * std::cos(a0), 128 - 130 * std::sin(a0)}, {128 + 130 * std::cos(a1), 128 - 130 * std::sin(a1)}},
                  brush::radial(128, 128, 128, rgb(0xFFF1A8, 0.8f), rgb(0xFFF1A8, 0)));
    }
    emit(sink, "reveal_rays", art, 128, 128);
  }
}

void paint_pen(const picture_sink& sink) {
  {
    // The dog house from above: a gabled roof with the door to the right.
    canvas art(64, 64);
    // This full rectangle backs the two roof halves, whose rounded corners would otherwise leave
    // notches where they meet at y 32.
    art.rect(6, 8, 58, 56, 2, style::wood());
    art.rect(6, 8, 58, 32, 2, brush::linear(0, 8, style::wood_light(), 0, 32, style::wood()));
    art.rect(6, 32, 58, 56, 2, brush::linear(0, 32, style::wood_dark(), 0, 56, style::wood()));
    // Five seams at 14.7, 23.4 and so on to 49.5. They run across both slopes, so the ridge line
    // has to follow them.
    for (int i = 1; i < 6; ++i) art.line(6 + i * 8.7, 8, 6 + i * 8.7, 56, 0.8, rgb(0x4A2E1A, 0.6f));
    art.line(4, 32, 60, 32, 2.4, rgb(0x4A2E1A));
    art.ellipse(20, 18, 10, 4, 0, style::snow());
    art.rect(58, 24, 62, 40, 1, rgb(0x2E2018));
    style::rim(art);
    emit(sink, "pen_doghouse", art, 32, 32);
  }
  {
    canvas art(28, 28, 2);
    // Frame 0 is the empty bowl, frame 1 the same bowl with food.
    for (int f = 0; f < 2; ++f) {
      art.set_frame(f);
      art.circle(14, 14, 12, brush::radial(10, 10, 14, rgb(0xDCE3EA), rgb(0x8D949C)));
      art.circle(14, 14, 8, rgb(0x6E737A));
      if (f == 1) {
        // The fixed seed gives the same scatter on every run.
        art_random random(5);
        art.circle(14, 14, 7.5, rgb(0xA8743E));
        for (int i = 0; i < 14; ++i) {
          // Separate initialisers fix the order of the two draws; as arguments of one call their
          // order would be unspecified in C++. Swapping them changes the picture. A piece reaches
          // at most about 7.1 + 1.4 = 8.5 px from the centre, inside the bowl's 12.
          const double dy = random.real(-5, 5), dx = random.real(-5, 5);
          art.circle(14 + dx, 14 + dy, 1.4, rgb(0x7A4E26));
        }
      }
    }
    style::rim(art);
    emit(sink, "pen_bowl", art, 14, 14);
  }
  {
    canvas art(56, 44);
    art.ellipse(28, 22, 25, 19, 0, rgb(0x8C5A9E));
    art.ellipse(28, 22, 18, 13, 0, rgb(0xC9B2D6));
    art.ellipse(24, 19, 8, 5, 20, rgb(0xE3D6EA));
    style::rim(art);
    emit(sink, "pen_bed", art, 28, 22);
  }
}

}  // namespace

void paint_interface(const picture_sink& sink) {
  paint_crash(sink);
  paint_icons(sink);
  paint_people_pictures(sink);
  paint_pen(sink);
}

}  // namespace assets
