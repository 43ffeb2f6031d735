/*
 * Paints the sleds seen from above and the round maker badges, and hands each to a sink as a
 * picture. A table gives every sled its id, colours, proportions and one decoration, and
 * paint_sleds draws each row on a fresh canvas. Within a sled the layers go from the ground up,
 * from runners to bag, decoration and rim, with later ones covering earlier ones, so the order of
 * the calls is part of the drawing. The badges share one routine for disc, ring and rim and differ
 * in the emblem function passed to it.
 */
#include "assets/sled_art.h"

#include <cmath>
#include <string>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// A sled seen from above, front to the right like the dogs, in a 64 x 32
// frame with the origin in the middle. The runners reach back past the
// handlebar to the footboards, where the musher stands (drawn 48 px behind
// the sled at the run's 2x scale, so 24 px here).
constexpr int frame_w = 64;
constexpr int frame_h = 32;
constexpr double cx = frame_w / 2.0;
constexpr double cy = frame_h / 2.0;

// Each value has its own case in paint_sled; short_nose and busted also change the sled's shape
// before the switch is reached. A value without a case would leave the bag bare, without even
// straps.
enum class deco {
  none, brass, ropes, racing_stripe, gear, carving, metal, bags, patches, short_nose, hazard, bones, mountains,
  river_b, busted, ears, runes, waves, bananas, snowflake, fish, north_star, candy, ghosts, hearts, cog, rocket,
  plate_300,
};

struct sled_look {
  int id;
  std::uint32_t frame, bag, runner;
  // Length scales the offsets along the sled, width those across it. Beyond a length of 4/3 the
  // footboards, 24 * length behind the middle, would start outside the 64 px frame.
  double length, width;  // proportions around 1
  deco extra;
};

// The id becomes part of the picture's role and has to be unique: the registry keeps the first
// picture of a role and skips later ones. Gaps are fine, as between 22 and 100.
constexpr sled_look sleds[] = {
    {1, 0x8A5A35, 0x55646F, 0x3A3330, 1.0, 1.0, deco::none},
    {2, 0xC08A55, 0x2F5A46, 0x3A3330, 1.0, 0.95, deco::brass},
    {3, 0x6E4A2E, 0x8C6B48, 0x3A3330, 0.95, 1.25, deco::ropes},
    {4, 0x2A2D33, 0x2BB5C8, 0x16181B, 1.08, 0.8, deco::racing_stripe},
    {5, 0x5A5F3A, 0x6F7A3E, 0x2E2A26, 1.0, 1.05, deco::gear},
    {6, 0x4E2F1C, 0x7A2E2E, 0x2E2A26, 1.0, 1.0, deco::carving},
    {7, 0x8D949C, 0x505A66, 0x3B4047, 1.0, 1.0, deco::metal},
    {8, 0x7A5434, 0x46505A, 0x3A3330, 1.15, 0.95, deco::bags},
    {9, 0xD2B482, 0x8F7F67, 0x4A4038, 0.95, 1.0, deco::patches},
    {10, 0x8A5A35, 0xD0562F, 0x3A3330, 0.8, 1.0, deco::short_nose},
    {11, 0xB8322A, 0x2B2622, 0x1E1B19, 1.0, 1.0, deco::hazard},
    {12, 0xE6DCC6, 0x6E2424, 0x8A7F6E, 1.0, 1.05, deco::bones},
    {13, 0xB9BEC4, 0x2F6B4E, 0x5F656C, 1.0, 1.0, deco::mountains},
    {14, 0x26282C, 0x2F6DB3, 0x16181B, 1.0, 1.0, deco::river_b},
    {15, 0x7D6A55, 0x6E6A62, 0x4A4038, 0.95, 1.0, deco::busted},
    {16, 0x7E7468, 0xCDBB98, 0x3A3330, 1.0, 1.05, deco::ears},
    {17, 0x3A2A1E, 0x4E5E3A, 0x2A231E, 1.05, 1.0, deco::runes},
    {18, 0x1F3566, 0x2E5E8E, 0xC9A645, 1.05, 1.05, deco::waves},
    {19, 0x6A4A2A, 0xF0D03C, 0x3A3330, 1.0, 1.0, deco::bananas},
    {20, 0xDCE7EF, 0x8CC3DE, 0x7E93A6, 1.0, 1.0, deco::snowflake},
    {21, 0x8A5A35, 0x2F8C8A, 0x3A3330, 1.0, 1.0, deco::fish},
    {22, 0x2E2A26, 0xC9962F, 0x16181B, 1.0, 1.0, deco::north_star},
    {100, 0xB8322A, 0xD8403A, 0xF2F2F2, 1.05, 1.1, deco::candy},
    {101, 0x2A2230, 0x5E3F86, 0x16141A, 1.0, 1.0, deco::ghosts},
    {102, 0xE8B9C9, 0xE46A95, 0xB23A64, 1.0, 1.0, deco::hearts},
    {103, 0x8A5A35, 0xC8372D, 0x3A3330, 1.0, 1.05, deco::cog},
    {104, 0xDDE3EA, 0x2F6DB3, 0xC8372D, 1.05, 1.0, deco::rocket},
    {105, 0x26282C, 0xC8372D, 0x16181B, 1.05, 1.0, deco::plate_300},
};

// Two overlapping lobes and a triangle make the heart. The size is a scale, not the width: the
// lobes reach 0.6 * size to either side, so size 6 gives a heart 7.2 px wide.
void heart(canvas& art, double x, double y, double size, const brush& fill) {
  art.circle(x - size * 0.28, y - size * 0.15, size * 0.32, fill);
  art.circle(x + size * 0.28, y - size * 0.15, size * 0.32, fill);
  art.polygon({{x - size * 0.58, y - size * 0.05}, {x + size * 0.58, y - size * 0.05}, {x, y + size * 0.6}}, fill);
}

// Outer and inner corners alternate, 180 / points degrees apart, beginning with an outer one at
// the angle turn. Four points give eight corners at 45 degree steps. The sine is subtracted
// because y grows downwards, so angles run anticlockwise.
void star(canvas& art, double x, double y, double outer, double inner, int points, double turn, const brush& fill) {
  std::vector<platform::Point> shape;
  for (int i = 0; i < points * 2; ++i) {
    const double a = (turn + i * 180.0 / points) * pi / 180;
    const double r = i % 2 ? inner : outer;
    shape.push_back({x + r * std::cos(a), y - r * std::sin(a)});
  }
  art.polygon(shape, fill);
}

// At length 1 the footboards start at x = 8, the bed runs from 18 to 48 and the nose is at 56. The
// canvas should come in empty, with its blend mode at over.
void paint_sled(canvas& art, const sled_look& s) {
  const double half_w = 7.5 * s.width;
  const double back = cx - 24 * s.length;      // footboards
  const double bed_back = cx - 14 * s.length;  // handlebar
  const double bed_front = cx + 16 * s.length;
  // The 8 px of nose do not scale with length. The short-nosed sled, at length 0.8, has its bed
  // end at 44.8 and its nose at 47.8.
  const double nose = s.extra == deco::short_nose ? bed_front + 3 : bed_front + 8;
  const paint frame = rgb(s.frame), bag = rgb(s.bag), runner = rgb(s.runner);
  const double bend = s.extra == deco::busted ? 1.8 : 0;

  // Runners with their upturned tips, and the footboards at the back.
  for (int side = -1; side <= 1; side += 2) {
    const double y = cy + side * (half_w + 1.2);
    // The tips draw in from the full width to 2.5 px either side of the middle, where the bow
    // closes them. The bend moves one corner of one runner only, so the busted sled looks crooked.
    art.polyline({{back, y}, {bed_front, y + (side > 0 ? bend : 0)}, {nose - 2, y - side * 1.5}, {nose, cy + side * 2.5}},
                 2.2, runner);
    art.rect(back, y - side * 2.6 - 1.1, back + 7, y - side * 2.6 + 1.1, 0.8, shade(frame, 0.8f));
  }
  // The brushbow, curved around the nose.
  art.arc(nose - 5, cy, 5.0, 2.0, -80, 80, frame);
  // Handlebar and stanchions.
  art.line(bed_back, cy - half_w - 1, bed_back, cy + half_w + 1, 2.6, frame);
  art.line(bed_back - 2, cy - half_w + 1, bed_back - 2, cy + half_w - 1, 1.6, shade(frame, 0.7f));
  // The bed, and the sled bag lashed on it.
  art.rect(bed_back, cy - half_w, bed_front, cy + half_w, 1.5, shade(frame, 0.9f));
  // The bag painted next covers all but the ends of these slats, which show in the 1.6 px left
  // free along each side of the bed.
  for (double x = bed_back + 5; x < bed_front - 2; x += 6) art.line(x, cy - half_w, x, cy + half_w, 1.2, shade(frame, 1.15f));
  art.rect(bed_back + 2, cy - half_w + 1.6, bed_front - 2.5, cy + half_w - 1.6, 3, bag);
  // Atop paints only where the canvas already has colour, keeping the light and dark edges within
  // the sled. The mode stays set until changed, so it must go back to over before anything that
  // may reach past the outline.
  art.set_mode(blend_mode::atop);
  art.line(bed_back + 2, cy - half_w + 2.4, bed_front - 2, cy - half_w + 2.4, 1.4, shade(bag, 1.25f));
  art.line(bed_back + 2, cy + half_w - 2.2, bed_front - 2, cy + half_w - 2.2, 1.4, shade(bag, 0.75f));
  art.set_mode(blend_mode::over);
  // The bed reaches 14 back and 16 forward, so its middle lies one length ahead of cx, at 33 for
  // length 1. Decorations centre on this, not on the frame.
  const double mid_x = (bed_back + bed_front) / 2;
  const paint strap = shade(bag, 0.6f);
  // Left to each decoration to call, since some replace the straps and others need them
  // underneath: a motif drawn after the call lies over them.
  auto straps = [&]() {
    art.line(mid_x - 7, cy - half_w + 1.6, mid_x - 7, cy + half_w - 1.6, 1.2, strap);
    art.line(mid_x + 7, cy - half_w + 1.6, mid_x + 7, cy + half_w - 1.6, 1.2, strap);
  };

  art_random random(static_cast<std::uint64_t>(s.id) * 131 + 7);
  switch (s.extra) {
    case deco::none: straps(); break;
    case deco::brass:
      straps();
      for (double x : {bed_back, bed_front}) {
        art.circle(x, cy - half_w, 1.3, style::gold());
        art.circle(x, cy + half_w, 1.3, style::gold());
      }
      break;
    case deco::ropes:
      // The ropes lean 3 px forward, so the loop stops 3 px before the front and their upper ends
      // stay on the bed. At length 0.95 that makes five, from x = 22.7 to 42.7.
      for (double x = bed_back + 4; x < bed_front - 3; x += 5) art.line(x, cy - half_w + 1, x + 3, cy + half_w - 1, 0.9, rgb(0xD9C9A0));
      break;
    case deco::racing_stripe:
      art.line(bed_back + 2, cy, bed_front - 2, cy, 2.4, rgb(0xF4F7FA));
      break;
    case deco::gear:
      straps();
      art.rect(mid_x - 4, cy - 3, mid_x + 3, cy + 3, 1.5, style::orange());
      art.ellipse(mid_x + 9, cy, 3, 2.2, 0, rgb(0x2E3A2A));
      break;
    case deco::carving:
      for (double x = bed_back + 3; x < bed_front - 2; x += 4) art.circle(x, cy - half_w, 0.9, style::gold());
      for (double x = bed_back + 3; x < bed_front - 2; x += 4) art.circle(x, cy + half_w, 0.9, style::gold());
      straps();
      break;
    case deco::metal:
      // At length and width 1 this gives five columns, x = 22 to 42, and two rows, y = 12.5 and
      // 16.5; the next row, at 20.5, just fails the test.
      for (double x = bed_back + 4; x < bed_front - 3; x += 5)
        for (double y = cy - half_w + 4; y < cy + half_w - 3; y += 4) art.circle(x, y, 0.7, rgb(0x9FB3C8));
      break;
    case deco::bags:
      art.rect(mid_x - 10, cy - half_w + 2, mid_x - 1, cy + half_w - 2, 2, shade(bag, 1.2f));
      art.rect(mid_x + 1, cy - half_w + 2, mid_x + 10, cy + half_w - 2, 2, shade(bag, 0.85f));
      break;
    case deco::patches:
      art.rect(mid_x - 8, cy - 4, mid_x - 2, cy + 1, 0.5, rgb(0xB98A57));
      art.rect(mid_x + 3, cy - 1, mid_x + 9, cy + 4, 0.5, rgb(0x6F8CA3));
      art.line(mid_x - 10, cy + 3, mid_x - 4, cy - 3, 1.0, rgb(0xC9C9C9));
      break;
    case deco::short_nose: straps(); break;
    case deco::hazard:
      art.set_mode(blend_mode::atop);
      // The stripes lean 6 px, so they start before the bed and run past it to fill its corners
      // too. Atop trims whatever falls on empty canvas.
      for (double x = bed_back - 4; x < bed_front + 4; x += 5) art.line(x, cy + half_w, x + 6, cy - half_w, 2.0, style::yellow());
      art.set_mode(blend_mode::over);
      break;
    case deco::bones:
      for (double x : {mid_x - 6, mid_x + 5}) {
        art.line(x - 4, cy, x + 4, cy, 1.8, rgb(0xF1EADA));
        for (double e : {-4.0, 4.0}) {
          art.circle(x + e, cy - 1.2, 1.2, rgb(0xF1EADA));
          art.circle(x + e, cy + 1.2, 1.2, rgb(0xF1EADA));
        }
      }
      break;
    case deco::mountains:
      art.polygon({{mid_x - 10, cy + 4}, {mid_x - 3, cy - 4}, {mid_x + 2, cy + 4}}, rgb(0xF4F7FA));
      art.polygon({{mid_x - 2, cy + 4}, {mid_x + 5, cy - 2}, {mid_x + 11, cy + 4}}, rgb(0xDCE7EF));
      break;
    case deco::river_b:
      straps();
      art.circle(mid_x, cy, 4.3, rgb(0xF4F7FA));
      stroke_text(art, "B", mid_x - 1.6, cy - 2.6, 5.2, 1.1, style::blue());
      break;
    case deco::busted:
      art.line(mid_x - 10, cy - 3, mid_x - 3, cy + 2, 1.0, rgb(0x2A2420));
      art.line(mid_x - 3, cy + 2, mid_x + 2, cy - 1, 1.0, rgb(0x2A2420));
      art.rect(mid_x + 4, cy - 4, mid_x + 10, cy + 1, 0.5, rgb(0x9A8C6A));
      art.line(mid_x + 3, cy + 3, mid_x + 11, cy + 3, 1.2, rgb(0xC9C9C9));
      break;
    case deco::ears:
      straps();
      // The side also turns the sign of the angle, which makes the two ears mirror images across
      // the sled's middle line.
      for (int side = -1; side <= 1; side += 2)
        art.ellipse(nose - 3, cy + side * 4.5, 3.6, 1.4, side * -35, rgb(0x7E7468));
      break;
    case deco::runes:
      for (double x = bed_back + 5; x < bed_front - 4; x += 6) {
        art.line(x, cy - 3, x + 2, cy + 3, 0.9, rgb(0xC8B98A));
        art.line(x + 2, cy - 3, x, cy, 0.9, rgb(0xC8B98A));
      }
      break;
    case deco::waves:
      // These offsets are fixed and span 24 px, which fits this sled's bed of 31.5 px. The gold
      // shaft and its three prongs then reach over the front edge, ending 4 px short of the nose.
      for (double y : {cy - 2.5, cy + 2.5})
        art.polyline({{bed_back + 3, y}, {bed_back + 7, y - 1.5}, {bed_back + 11, y}, {bed_back + 15, y - 1.5},
                      {bed_back + 19, y}, {bed_back + 23, y - 1.5}, {bed_back + 27, y}},
                     1.0, rgb(0xBFE3F2));
      art.line(bed_front - 6, cy, bed_front + 2, cy, 1.0, style::gold());
      for (double dy : {-2.0, 0.0, 2.0}) art.line(bed_front + 2, cy + dy, bed_front + 4, cy + dy, 1.0, style::gold());
      break;
    case deco::bananas:
      for (double x : {mid_x - 7, mid_x, mid_x + 7})
        art.arc(x, cy + 3.5, 4.2, 1.8, 40, 140, rgb(0xFFF3A0));
      break;
    case deco::snowflake:
      // Each line passes through the middle, so three of them, 60 degrees apart, make six arms.
      for (int k = 0; k < 3; ++k) {
        const double a = k * 60 * pi / 180;
        art.line(mid_x - 4.5 * std::cos(a), cy - 4.5 * std::sin(a), mid_x + 4.5 * std::cos(a), cy + 4.5 * std::sin(a),
                 1.1, rgb(0xF4F7FA));
      }
      break;
    case deco::fish:
      art.ellipse(mid_x, cy, 5, 2.4, 0, rgb(0xE86A4A));
      // The tail's point lies inside the body, which reaches back to mid_x - 5, so no gap shows
      // between them.
      art.polygon({{mid_x - 4.5, cy}, {mid_x - 8, cy - 2.5}, {mid_x - 8, cy + 2.5}}, rgb(0xE86A4A));
      break;
    case deco::north_star:
      straps();
      star(art, mid_x, cy, 4.5, 1.6, 4, 90, rgb(0xFFF1C0));
      break;
    case deco::candy:
      art.set_mode(blend_mode::atop);
      for (double x = bed_back; x < bed_front + 6; x += 4) art.line(x, cy + half_w, x + 5, cy - half_w, 1.4, rgb(0xF4F7FA));
      art.set_mode(blend_mode::over);
      art.line(bed_back + 2, cy - half_w + 1, bed_front - 2, cy - half_w + 1, 1.2, style::gold());
      art.line(bed_back + 2, cy + half_w - 1, bed_front - 2, cy + half_w - 1, 1.2, style::gold());
      break;
    case deco::ghosts:
      for (double x : {mid_x - 6, mid_x + 6}) {
        art.circle(x + 0.6, cy, 3, rgb(0xECE8F4));
        art.rect(x - 3.5, cy - 3, x + 0.5, cy + 3, 0.5, rgb(0xECE8F4));
        art.circle(x + 1.2, cy - 1.1, 0.6, rgb(0x2A2230));
        art.circle(x + 1.2, cy + 1.1, 0.6, rgb(0x2A2230));
      }
      break;
    case deco::hearts:
      heart(art, mid_x - 6, cy - 0.5, 6, rgb(0xFFF0F5));
      heart(art, mid_x + 5, cy + 0.5, 5, rgb(0xB23A64));
      break;
    case deco::cog:
      straps();
      // An inner radius close to the outer one, 3.6 against 5, turns the star's points into short
      // teeth.
      star(art, mid_x, cy, 5, 3.6, 8, 0, rgb(0xF2C230));
      art.circle(mid_x, cy, 1.5, rgb(0xC8372D));
      break;
    case deco::rocket:
      art.ellipse(mid_x + 1, cy, 6, 2.4, 0, rgb(0xF4F7FA));
      art.polygon({{mid_x - 5, cy}, {mid_x - 8, cy - 3.5}, {mid_x - 8, cy + 3.5}}, style::red());
      art.polygon({{mid_x - 8, cy - 1.2}, {mid_x - 12, cy}, {mid_x - 8, cy + 1.2}}, style::orange());
      break;
    case deco::plate_300:
      art.rect(mid_x - 8, cy - 3.6, mid_x + 8, cy + 3.6, 1, rgb(0xF4F7FA));
      stroke_text(art, "300", mid_x - 6.5, cy - 2.4, 4.8, 0.9, rgb(0x1E2733));
      break;
  }
  (void)random;
  // Comes last so that it works on the whole sled, decorations included.
  style::rim(art, 1.1);
}

// A round badge of 48 px, for the info cards.
void paint_mark(const picture_sink& sink, const std::string& role, paint field, paint ring, void (*emblem)(canvas&)) {
  canvas art(48, 48);
  art.circle(24, 24, 22, ring);
  // The field's radius of 18.5 leaves 3.5 px of the ring showing. The gradient's centre sits up
  // and left of the badge's own, so the light seems to fall from there.
  art.circle(24, 24, 18.5, brush::radial(20, 18, 24, shade(field, 1.2f), shade(field, 0.85f)));
  emblem(art);
  style::rim(art, 1.3);
  emit(sink, role, art, 24, 24);
}

}  // namespace

std::vector<int> sled_ids() {
  std::vector<int> ids;
  for (const sled_look& s : sleds) ids.push_back(s.id);
  return ids;
}

void paint_sleds(const picture_sink& sink) {
  for (const sled_look& s : sleds) {
    canvas art(frame_w, frame_h);
    paint_sled(art, s);
    // The hit box is the bed and bag; the runners' tails and footboards
    // behind the handlebar do not catch obstacles.
    const double half_w = 7.5 * s.width + 2;
    // The box spans the bed's width plus 2 px a side, which takes in the runners' lines at 1.2 px.
    // For length and width 1 it goes from (18, 6.5) to (54, 25.5).
    emit(sink, "sled_" + std::to_string(s.id), art, cx, cy,
         platform::Box{cx - 14 * s.length, cy - half_w, cx + 22 * s.length, cy + half_w});
  }
}

void paint_maker_marks(const picture_sink& sink) {
  // The emblem is a plain function pointer, so these lambdas cannot capture anything; colours they
  // need are made inside them.
  paint_mark(sink, "maker_mark_bethel", style::blue(), rgb(0xF4F7FA), [](canvas& art) {
    // The river's bend through the tundra and the B of the kennel.
    art.arc(24, 40, 14, 3, 50, 130, rgb(0xBFE3F2));
    stroke_text(art, "B", 18.5, 11, 18, 3.2, rgb(0xF4F7FA));
  });
  paint_mark(sink, "maker_mark_neptune", style::navy(), style::gold(), [](canvas& art) {
    // A trident over the waves.
    const paint gold = rgb(0xE9C45A);
    art.line(24, 10, 24, 34, 2.6, gold);
    art.line(16, 16, 16, 22, 2.2, gold);
    art.line(32, 16, 32, 22, 2.2, gold);
    // The half circle ends at x = 16 and 32, y = 21, and the outer prongs run down to 22, so they
    // overlap and join.
    art.arc(24, 21, 8, 2.4, 180, 360, gold);
    art.polygon({{24, 7}, {21.5, 12}, {26.5, 12}}, gold);
    art.polyline({{12, 35}, {16, 33}, {20, 35}, {24, 33}, {28, 35}, {32, 33}, {36, 35}}, 1.6, rgb(0xBFE3F2));
  });
  paint_mark(sink, "maker_mark_k300", style::red(), rgb(0xF4F7FA), [](canvas& art) {
    stroke_text(art, "K", 17, 8, 12, 2.6, rgb(0xF4F7FA));
    stroke_text(art, "300", 11.5, 24, 11, 2.2, rgb(0xF4F7FA));
  });
}

}  // namespace assets
