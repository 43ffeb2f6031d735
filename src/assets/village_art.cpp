/*
 * Paints small scenes, one for each row of the tables villages and races and one fallback, and
 * hands each to the sink under a role made of a prefix and a key. In a village one seeded random
 * generator runs through the country behind it and then through both rows of houses, so the
 * picture depends on the seed and on the order of the draws. Painting goes from back to front, and
 * later shapes hide the feet of earlier ones. A race takes no random numbers: its theme picks what
 * stands behind the arch and what decorates it. The canvas keeps its blend mode between calls, so
 * code that changes it sets it back to over.
 */
#include "assets/village_art.h"

#include <cmath>
#include <string>

#include "assets/art_style.h"
#include "assets/stroke_text.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// Village and race pictures are small scenes seen from the trail: a strip of
// snow with buildings standing on it, 128 x 96, origin in the middle.
constexpr int frame_w = 128;
constexpr int frame_h = 96;
// Level of the snow in the race pictures; paint_race stands its arch 2 px lower, at 80. The
// villages use back_row and front_row instead.
constexpr double ground_y = 78;

// One bit for each landmark, so that marks can hold several and paint_village can test them with
// &: church | fish_rack is 1 + 64 = 65. A new landmark takes the next free power of two, 256. The
// enum is unscoped so that the or gives a plain unsigned.
enum landmark : unsigned {
  church = 1, school = 2, water_tower = 4, radio_tower = 8, fuel_tanks = 16, windsock = 32, fish_rack = 64,
  boats = 128,
};
// Picks the branch in backdrop. The switch there has no default, so a new value without a case
// would leave the village with no country behind it.
enum class setting { river, upriver_spruce, coast, hills };

struct village_look {
  const char* key;  // role suffix
  setting where;
  // Total over both rows. The back row gets half, rounded down: 5 houses are 2 behind and 3 in
  // front.
  int houses;
  unsigned marks;
};

// A row's place in this table decides its seed, counted up from 31 in paint_villages. A row put in
// the middle shifts the seeds of the rows after it and so rearranges their houses; a row added at
// the end leaves the others as they are.
constexpr village_look villages[] = {
    {"napakiak", setting::river, 5, church | fish_rack},
    {"napaskiak", setting::river, 4, church | boats},
    {"kwethluk", setting::upriver_spruce, 5, church | school},
    {"akiachak", setting::upriver_spruce, 6, school | water_tower},
    {"atmautluak", setting::river, 4, windsock | fish_rack},
    {"akiak", setting::upriver_spruce, 5, radio_tower | boats},
    {"tuntutuliak", setting::coast, 4, church | fuel_tanks},
    {"kasigluk", setting::river, 5, water_tower | school},
    {"tuluksak", setting::upriver_spruce, 4, fish_rack | windsock},
    {"eek", setting::river, 3, fuel_tanks | boats},
    {"upper_kalskag", setting::hills, 5, church | radio_tower},
    {"kongiginak", setting::coast, 4, windsock | boats},
    {"kwigillingok", setting::coast, 5, school | fuel_tanks},
    {"chefornak", setting::coast, 4, church | water_tower},
    {"nightmute", setting::hills, 4, radio_tower | fish_rack},
    {"kipnuk", setting::coast, 6, school | windsock},
    {"newtok", setting::coast, 4, boats | fuel_tanks},
    {"mertarvik", setting::hills, 6, school},
};

// paint_village picks from these eight with random.whole(0, 7), so that range has to change along
// with the length of the list.
constexpr std::uint32_t wall_colours[] = {0xB8433A, 0x3F6FA6, 0x4E8A5C, 0xD9B44A, 0xE8E4DA, 0x8C5A9E, 0x5A8FA0, 0xC9793E};

void snow_ground(canvas& art) {
  art.ellipse(frame_w / 2.0, ground_y + 4, 62, 13, 0, style::snow_shadow());
  art.ellipse(frame_w / 2.0, ground_y + 2, 60, 11, 0, style::snow());
}

// ---- villages: a bank of snow with two rows of houses on it, landmarks
// and the country behind them rising to the top of the frame ----

constexpr double back_row = 66;   // base of the back row of houses
constexpr double front_row = 86;  // base of the front row

// The village's bank of snow, from behind the back row down to just short
// of the frame's foot, so its rounded edge shows whole wherever the picture
// stands alone.
void village_ground(canvas& art) {
  // The shadow goes first and reaches 1 px lower (95 against 94) and 2 px further to each side
  // than the snow laid over it, which leaves a thin rim of it showing.
  art.ellipse(frame_w / 2.0, 79.5, 63, 15.5, 0, style::snow_shadow());
  art.ellipse(frame_w / 2.0, 78, 61, 16, 0, brush::linear(0, 62, style::snow(), 0, 94, rgb(0xE3EBF3)));
  // A packed path between the rows.
  art.ellipse(frame_w / 2.0 + 4, 75, 44, 2.2, -2, rgb(0xDCE6EF));
}

// A house `w` wide with walls `h` high, its gable roof under snow, a lit
// window, a door and maybe a stovepipe with smoke.
void house(canvas& art, double x, double base, double w, double h, paint wall, paint roof, bool smoke) {
  // The ridge stands 0.42 of the width above the walls: a house 20 wide with walls 15 high peaks
  // 15 + 8.4 = 23.4 above its base.
  const double peak = base - h - w * 0.42;
  if (smoke) {
    // The pipe is painted before the roof, which then covers its lower end, so that it seems to
    // come out of the slope.
    art.rect(x + w * 0.7, peak + w * 0.12, x + w * 0.82, base - h - 1, 0.3, rgb(0x3A3F46));
    // Four puffs that grow and fade on the way up: the radius goes from 1.6 to 3.25 and the
    // opacity from 0.85 to 0.37. The sine makes the column sway.
    for (int i = 0; i < 4; ++i)
      art.circle(x + w * 0.76 + i * 1.6 + std::sin(i * 1.7) * 1.2, peak + w * 0.08 - 2.5 - i * 3.6, 1.6 + i * 0.55,
                 rgb(0xE6ECF2, 0.85f - i * 0.16f));
  }
  art.rect(x, base - h, x + w, base, 0.5, brush::linear(x, 0, wall, x + w, 0, shade(wall, 0.78f)));
  // The eaves stick out 0.14 of the width on each side, so the roof takes 1.28 times the width
  // given by the caller.
  art.polygon({{x - w * 0.14, base - h + 0.6}, {x + w / 2, peak}, {x + w * 1.14, base - h + 0.6}}, roof);
  // Snow thick on the roof, a drift against the wall.
  art.polygon({{x - w * 0.12, base - h + 0.2}, {x + w / 2, peak - 0.8}, {x + w * 1.12, base - h + 0.2},
               {x + w * 0.95, base - h + 1.6}, {x + w / 2, peak + 2}, {x + w * 0.05, base - h + 1.6}},
              style::snow());
  // The floor of 2.5 px takes effect below a width of about 11.4, where 0.22 of the width would
  // make the window too small to see.
  const double win = std::max(2.5, w * 0.22);
  art.rect(x + w * 0.15, base - h * 0.72, x + w * 0.15 + win, base - h * 0.72 + win * 0.9, 0.3, rgb(0xF6D77A));
  art.line(x + w * 0.15 + win / 2, base - h * 0.72, x + w * 0.15 + win / 2, base - h * 0.72 + win * 0.9, 0.5,
           shade(wall, 0.6f));
  art.rect(x + w * 0.58, base - h * 0.66, x + w * 0.84, base, 0.3, shade(wall, 0.5f));
  // Painted last, so that the drift covers the line where the wall and the door meet the ground.
  art.ellipse(x + w * 0.5, base, w * 0.62, 1.4, 0, style::snow());
}

// x is the left edge of the nave and base the ground line; k scales the building about that
// corner, while most line widths stay in pixels. The nave is a plain house 18 wide, so the tower,
// the dome and the cross are centred on x + 9.
void church_building(canvas& art, double x, double base, double k) {
  const paint white = rgb(0xF1EEE6), blue = rgb(0x3F6FA6);
  house(art, x, base, 18 * k, 14 * k, white, blue, false);
  // The tower starts at the top of the walls, 14 up, and is painted over the gable, whose peak at
  // about 21.6 disappears behind it.
  art.rect(x + 5.5 * k, base - 30 * k, x + 12.5 * k, base - 14 * k, 0, brush::linear(x, 0, white, x + 13 * k, 0, rgb(0xCFCBC2)));
  art.rect(x + 7.5 * k, base - 26 * k, x + 10.5 * k, base - 21 * k, 1.5 * k, rgb(0x5A8FA0));
  art.ellipse(x + 9 * k, base - 32 * k, 4.6 * k, 4 * k, 0, blue);  // the onion dome
  art.polygon({{x + 6.5 * k, base - 33 * k}, {x + 9 * k, base - 39 * k}, {x + 11.5 * k, base - 33 * k}}, blue);
  art.line(x + 9 * k, base - 46 * k, x + 9 * k, base - 38 * k, 1.1, style::gold());
  art.line(x + 6.5 * k, base - 43.5 * k, x + 11.5 * k, base - 43.5 * k, 1.0, style::gold());
  art.line(x + 7 * k, base - 41 * k, x + 11 * k, base - 42 * k, 0.9, style::gold());
}

void school_building(canvas& art, double x, double base, double k) {
  const double w = 34 * k, h = 15 * k;
  art.rect(x, base - h, x + w, base, 0.5, brush::linear(x, 0, rgb(0xC9B99A), x + w, 0, rgb(0xA8987A)));
  art.rect(x - 1, base - h - 2.5 * k, x + w + 1, base - h + 0.5, 0.5, rgb(0x5A6470));
  art.rect(x - 1, base - h - 3.6 * k, x + w + 1, base - h - 2.2 * k, 0.5, style::snow());
  for (int i = 0; i < 5; ++i)
    art.rect(x + (2 + i * 6.4) * k, base - h * 0.72, x + (5.8 + i * 6.4) * k, base - h * 0.38, 0.3, rgb(0xBFE3F2));
  // The door comes after the windows because it shares the middle with the third one, at 14.8 to
  // 18.6 of the 34 units of width, and hides that window's lower part.
  art.rect(x + w * 0.42, base - h * 0.5, x + w * 0.58, base, 0.3, rgb(0x5A4A3A));
  art.line(x + w - 3 * k, base - h - 3 * k, x + w - 3 * k, base - h - 16 * k, 0.9, rgb(0x5A5A5A));
  art.rect(x + w - 2.7 * k, base - h - 16 * k, x + w + 3.5 * k, base - h - 12 * k, 0, style::red());
  art.rect(x + w - 2.7 * k, base - h - 16 * k, x + w + 0.2 * k, base - h - 14 * k, 0, style::navy());
}

// Here, as in radio_tower_shape, x is the middle of the structure and not its left edge.
void water_tower_shape(canvas& art, double x, double base, double k) {
  // The legs lean inwards, from 6 units off the middle at the foot to 3.6 at the top. They end at
  // 22, one unit inside the tank, which starts at 21 and is painted over them.
  for (double dx : {-6.0, 6.0}) art.line(x + dx * k, base, x + dx * 0.6 * k, base - 22 * k, 1.3, rgb(0x6E737A));
  art.line(x - 5 * k, base - 8 * k, x + 5 * k, base - 15 * k, 0.8, rgb(0x6E737A));
  art.line(x + 5 * k, base - 8 * k, x - 5 * k, base - 15 * k, 0.8, rgb(0x6E737A));
  art.rect(x - 8.5 * k, base - 35 * k, x + 8.5 * k, base - 21 * k, 2.5 * k,
           brush::linear(x - 8.5 * k, 0, rgb(0xE6ECF1), x + 8.5 * k, 0, rgb(0x9FAAB5)));
  art.ellipse(x, base - 35 * k, 8.5 * k, 2.4 * k, 0, style::snow());
}

void radio_tower_shape(canvas& art, double x, double base, double k) {
  const double top = 58 * k;
  art.line(x - 5 * k, base, x, base - top, 1.1, rgb(0xC8372D));
  art.line(x + 5 * k, base, x, base - top, 1.1, rgb(0xC8372D));
  for (int i = 1; i < 7; ++i) {
    // The legs close in on the tip in a straight line, so a crossbar at i sevenths of the height
    // has to shrink by the same share to end on them: for i = 1 the half width is 5 x 6 / 7, about
    // 4.3.
    const double y = base - i * top / 7, half = 5 * k * (1 - i / 7.0);
    art.line(x - half, y, x + half, y, 0.8, i % 2 ? rgb(0xF4F7FA) : rgb(0xC8372D));
  }
  art.circle(x, base - top - 1, 1.5, rgb(0xFF5A4A));
}

void fuel_tank_shapes(canvas& art, double x, double base, double k) {
  for (int i = 0; i < 2; ++i) {
    // Tanks 11 wide set 13 apart, which leaves a gap of 2 between them.
    const double tx = x + i * 13 * k, w = 11 * k, h = 13 * k;
    art.rect(tx, base - h, tx + w, base, 1.5, brush::linear(tx, 0, rgb(0xEEEAE0), tx + w, 0, rgb(0xAFA99E)));
    art.line(tx, base - h * 0.45, tx + w, base - h * 0.45, 0.8, rgb(0x8E887E));
    art.ellipse(tx + w / 2, base - h, w / 2, 1.8 * k, 0, style::snow());
  }
}

void windsock_shape(canvas& art, double x, double base, double k) {
  art.line(x, base, x, base - 32 * k, 1.0, rgb(0x6E737A));
  const double y = base - 32 * k;
  // The sock narrows from 6.5 units at the pole to 2 at its tail; the two white bands below are
  // cut to its height where they cross it.
  art.polygon({{x, y}, {x + 15 * k, y + 2.5 * k}, {x + 15 * k, y + 4.5 * k}, {x, y + 6.5 * k}}, style::orange());
  art.line(x + 5 * k, y + 0.8 * k, x + 5 * k, y + 5.7 * k, 1.2, rgb(0xF4F7FA));
  art.line(x + 10.5 * k, y + 1.7 * k, x + 10.5 * k, y + 4.8 * k, 1.2, rgb(0xF4F7FA));
}

void fish_rack_shape(canvas& art, double x, double base, double k) {
  art.line(x, base, x, base - 16 * k, 1.3, style::wood_dark());
  art.line(x + 18 * k, base, x + 18 * k, base - 16 * k, 1.3, style::wood_dark());
  art.line(x - 1, base - 15 * k, x + 18 * k + 1, base - 15 * k, 1.3, style::wood());
  for (int i = 0; i < 5; ++i) art.ellipse(x + (2.5 + i * 3.3) * k, base - 11 * k, 1.2 * k, 3.6 * k, 0, rgb(0xD2553A));
}

void boat_shape(canvas& art, double x, double base, double k, paint hull) {
  art.polygon({{x, base - 5 * k}, {x + 19 * k, base - 5 * k}, {x + 15.5 * k, base}, {x + 2.5 * k, base}}, hull);
  art.line(x + 1, base - 5 * k, x + 18 * k, base - 5 * k, 1.2, style::snow());
}

void spruce(canvas& art, double x, double base, double h, paint needles = style::spruce()) {
  art.line(x, base, x, base - 3, 1.4, style::wood_dark());
  // Three tiers from the top down, each wider than the last and painted over the foot of the one
  // above. A tree 30 high has half widths of 5.4, 8.1 and 10.8, and the second tier starts 6.6
  // below the tip while the first ends 17.2 below it.
  for (int i = 0; i < 3; ++i) {
    const double top = base - h + i * h * 0.22, bottom = base - 2 - (2 - i) * h * 0.18;
    const double half = h * (0.18 + i * 0.09);
    art.polygon({{x - half, bottom}, {x, top}, {x + half, bottom}}, needles);
    art.line(x - half * 0.8, bottom - 0.5, x + half * 0.3, bottom - 1.5, 1.0, style::snow());
  }
}

// The country behind the village, from the horizon down to its bank.
void backdrop(canvas& art, setting where, art_random& random) {
  // The branches take different amounts from the generator: the hills none, the forest 34 numbers,
  // the coast 12 and the river 32. The houses draw from the same generator afterwards, so one draw
  // more or less here moves them too.
  switch (where) {
    case setting::hills:
      art.polygon({{0, 70}, {10, 40}, {26, 16}, {40, 30}, {56, 10}, {76, 34}, {92, 20}, {110, 38}, {128, 50}, {128, 70}},
                  brush::linear(0, 10, rgb(0xE4ECF3), 0, 70, rgb(0xA9BBCC)));
      art.polyline({{18, 28}, {26, 16}, {33, 24}}, 2.4, rgb(0xFFFFFF));
      art.polyline({{47, 21}, {56, 10}, {64, 20}}, 2.4, rgb(0xFFFFFF));
      art.polyline({{86, 26}, {92, 20}, {99, 27}}, 2.0, rgb(0xFFFFFF));
      art.polygon({{0, 70}, {20, 52}, {44, 60}, {70, 48}, {100, 58}, {128, 54}, {128, 72}, {0, 72}}, rgb(0xC4D2DF));
      break;
    case setting::upriver_spruce:
      // Two ranks of forest, the far one paler.
      for (int i = 0; i < 9; ++i) {
        const double height = random.real(22, 34), dx = random.real(-3, 3);
        spruce(art, 4 + i * 15 + dx, 58, height, rgb(0x5E7F72));
      }
      for (int i = 0; i < 8; ++i) {
        const double height = random.real(26, 40), dx = random.real(-3, 3);
        spruce(art, 10 + i * 16 + dx, 66, height);
      }
      break;
    case setting::coast:
      // Sea ice to a low horizon, a lead of open water and an island.
      art.polygon({{52, 38}, {66, 25}, {80, 28}, {94, 38}}, brush::linear(0, 25, rgb(0xC9D6E3), 0, 38, rgb(0x9FB3C8)));
      art.polyline({{60, 30.5}, {66, 25}, {72, 26.5}}, 1.8, rgb(0xFFFFFF));
      // The ice is laid over the island's foot at 38: its edge lies between about 32 and 37 there,
      // so the island seems to rise from behind the horizon.
      art.ellipse(frame_w / 2.0, 76, 66, 44, 0, brush::linear(0, 32, rgb(0xD9EEF7), 0, 70, rgb(0xBFE3F2)));
      art.ellipse(frame_w / 2.0, 42, 40, 2.2, 0, rgb(0x4F7FA0));
      for (int i = 0; i < 6; ++i) {
        const double x = 12 + i * 20.5 + random.real(-3, 3), y = random.real(50, 58);
        art.polygon({{x - 7, y + 3}, {x - 2, y - 3}, {x + 5, y - 2}, {x + 8, y + 3}}, rgb(0xEEF7FC));
      }
      break;
    case setting::river:
      // The frozen river behind the village, willows on the far bank.
      art.ellipse(frame_w / 2.0, 72, 66, 24, 0, rgb(0xDCE6EF));
      art.ellipse(frame_w / 2.0, 60, 64, 7, 0, rgb(0xBFE3F2));
      art.ellipse(frame_w / 2.0 + 10, 60, 46, 2.5, 0, rgb(0x9FC9DE));
      for (int i = 0; i < 16; ++i) {
        const double x = random.real(10, 118), h = random.real(6, 12);
        // Height of the far shore at x, taken from the upper edge of the river's outer ellipse
        // (centre 64, 72, radii 66 and 24) and sunk 3 px so that the willow is rooted in it. At x
        // = 64 that is 72 - 24 + 3 = 51. The max keeps the root real should x ever lie beyond the
        // ellipse.
        const double bank = 72 - 24 * std::sqrt(std::max(0.0, 1 - std::pow((x - 64) / 66, 2))) + 3;
        for (int j = -1; j <= 1; ++j)
          art.line(x, bank, x + j * 2.5, bank - h, 1.0, mix(style::willow(), rgb(0x5A2A1E), 0.4f));
      }
      break;
  }
}

void paint_village(canvas& art, const village_look& v, std::uint64_t seed) {
  art_random random(seed);
  backdrop(art, v.where, random);
  // The country fades into a dome over the village rather than ending in
  // the frame's square corners.
  art.set_mode(blend_mode::erase);
  art.fill(0, 0, frame_w, frame_h,
           [](double x, double y) {
             // Inside the dome and above the bank is kept: outside is the
             // eraser's inside.
             const double u = (x - frame_w / 2.0) / 63, w = (y - 72) / 68;
             // Negative means inside the shape being filled, here the part to erase. At (64, 40)
             // the dome gives about -21 and the bank -40, so the result is +21 and the pixel
             // stays; in the corner (0, 0) the dome gives about +19, the result is -19 and the
             // pixel goes.
             return -std::max((std::sqrt(u * u + w * w) - 1) * 40, y - 80);
           },
           rgb(0xFFFFFF));
  // The bank has to come after the erasing, which also clears everything below 80, where most of
  // the front row will stand.
  art.set_mode(blend_mode::over);
  village_ground(art);
  // Landmarks behind the houses.
  if (v.marks & radio_tower) radio_tower_shape(art, 114, back_row + 2, 1);
  if (v.marks & water_tower) water_tower_shape(art, 100, back_row + 1, 1);
  if (v.marks & windsock) windsock_shape(art, 10, back_row + 4, 1);
  // Alone, the church would stand at 50 to 68 and the school at 46 to 80, on top of each other.
  // When a village has both they move apart, to 24 to 42 and 60 to 94.
  const bool both = (v.marks & church) && (v.marks & school);
  if (v.marks & church) church_building(art, both ? 24 : 50, back_row + 1, 1);
  if (v.marks & school) school_building(art, both ? 60 : 46, back_row, 1);
  if (v.marks & fuel_tanks) fuel_tank_shapes(art, 92, back_row + 6, 1);
  // The back row, smaller, then the front row, bigger: a few houses each.
  const int back = v.houses / 2, front = v.houses - back;
  auto row = [&](int count, double base, double size) {
    // Each house slides within a slot of its own, so walls in one row cannot overlap. With 3
    // houses a slot is 37.3 px, and a front house is at most 19 x 1.15 = 21.9 wide. The slot must
    // stay wider than that, or the range for the shift turns negative; five houses in the front
    // row is the limit.
    const double spacing = 112.0 / count;
    for (int i = 0; i < count; ++i) {
      const double w = size * random.real(0.9, 1.15), h = size * random.real(0.7, 0.85);
      const double x = 8 + i * spacing + random.real(0, spacing - w);
      const paint wall = rgb(wall_colours[random.whole(0, 7)]);
      const paint roof = random.chance(0.5) ? rgb(0x4A4F56) : shade(wall, 0.55f);
      const bool lit = random.chance(0.45);
      const double dy = random.real(-1.5, 1.5);
      house(art, x, base + dy, w, h, wall, roof, lit);
    }
  };
  row(back, back_row + 2, 14);
  // Painted between the rows, so that front houses can stand before the rack.
  if (v.marks & fish_rack) fish_rack_shape(art, 100, front_row - 4, 1);
  row(front, front_row, 19);
  if (v.marks & boats) {
    boat_shape(art, 10, front_row + 3, 1, rgb(0x3F6FA6));
    boat_shape(art, 98, front_row + 4, 1, rgb(0xB8433A));
  }
  style::rim(art, 1.0);
}

void paint_default_village(canvas& art) {
  village_ground(art);
  // A trail sign on a post, pointing on, with snow on its arms.
  art.line(64, 88, 64, 14, 3.4, style::wood_dark());
  art.polygon({{34, 18}, {90, 18}, {100, 27}, {90, 36}, {34, 36}}, style::wood_light());
  art.polygon({{94, 44}, {38, 44}, {28, 53}, {38, 62}, {94, 62}}, style::wood());
  art.rect(34, 16.5, 90, 19, 1, style::snow());
  art.rect(38, 42.5, 94, 45, 1, style::snow());
  stroke_text(art, "?", 60, 21, 11, 2.2, style::wood_dark());
  // The drift goes on after the post, to bury its foot.
  art.ellipse(64, 88, 10, 3, 0, style::snow());
  style::rim(art, 1.0);
}

// ---- races: a start arch over the trail, dressed for each race ----

enum class race_theme { weekly, christmas, launch_day, halloween, ghost, valentines, labour, indigenous, k300 };

struct race_look {
  const char* key;
  race_theme theme;
  // Colours as 0xRRGGBB. The accent is used for the theme's decorations and also for the dots down
  // both posts.
  std::uint32_t post, banner, accent;
};

constexpr race_look races[] = {
    {"weekly_race", race_theme::weekly, 0x5A3A22, 0xF4F7FA, 0x1E2733},
    {"christmas_race", race_theme::christmas, 0xB8322A, 0x2F5A46, 0xF2C230},
    {"launch_day_race", race_theme::launch_day, 0x2F6DB3, 0x1F3566, 0xF2C230},
    {"halloween_race", race_theme::halloween, 0x2A2230, 0xE9792B, 0x6B4A9B},
    {"tippytop_ghost_race", race_theme::ghost, 0x4A4F56, 0x6B4A9B, 0xF1EEF8},
    {"valentines_race", race_theme::valentines, 0xE8B9C9, 0xE46A95, 0xFFFFFF},
    {"labour_day_race", race_theme::labour, 0x5A3A22, 0xC8372D, 0xF2C230},
    {"indigenous_peoples_day_race", race_theme::indigenous, 0x5A3A22, 0x2F5A46, 0xE9792B},
    {"k300_race", race_theme::k300, 0x26282C, 0xC8372D, 0xF4F7FA},
};

// Two circles for the lobes and a triangle for the point; y is the level where they join, not the
// middle. With size 16 the heart reaches about 7 px above y and 9 below.
void heart(canvas& art, double x, double y, double size, const brush& fill) {
  art.circle(x - size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.circle(x + size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.polygon({{x - size * 0.56, y}, {x + size * 0.56, y}, {x, y + size * 0.58}}, fill);
}

// What stands behind the arch is painted before the snow; the theme's other decorations follow in
// the switch, after the posts and the banner, and so lie on top of them.
void paint_race(canvas& art, const race_look& r) {
  const paint post = rgb(r.post), banner = rgb(r.banner), accent = rgb(r.accent);
  const double base = ground_y + 2;
  if (r.theme == race_theme::ghost) {
    // The mountain's foot at 76 is covered by the snow painted next, whose upper edge is at about
    // 75 out at the corners and at 69 in the middle.
    art.polygon({{10, base - 4}, {64, 14}, {118, base - 4}}, brush::linear(0, 14, rgb(0xF4F7FA), 0, base, rgb(0xA9BBCC)));
    art.polygon({{52, 26}, {64, 14}, {76, 26}, {70, 24}, {64, 28}, {58, 24}}, rgb(0xFFFFFF));
  }
  if (r.theme == race_theme::indigenous) {
    // The northern lights over the start.
    art.arc(64, 92, 56, 6, 30, 150, rgb(0x6FD6A0, 0.7f));
    art.arc(64, 92, 64, 4, 40, 140, rgb(0x7FB8E8, 0.6f));
  }
  snow_ground(art);
  // The trail running in under the arch.
  art.polygon({{52, base + 12}, {58, base - 8}, {70, base - 8}, {76, base + 12}}, rgb(0xE3EBF3));
  art.rect(18, base - 46, 23, base, 1, post);
  art.rect(105, base - 46, 110, base, 1, post);
  // The banner reaches 4 px below the tops of the posts and is painted over them, so that no gap
  // shows at the joint.
  art.rect(14, base - 58, 114, base - 42, 2, banner);
  switch (r.theme) {
    case race_theme::weekly:
      // Atop paints only where there is paint already, so the squares do not fill in the banner's
      // rounded corners. The 25 x 4 squares of 4 px cover its 100 x 16 px exactly.
      art.set_mode(blend_mode::atop);
      for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 4; ++j)
          if ((i + j) % 2) art.rect(14 + i * 4, base - 58 + j * 4, 18 + i * 4, base - 54 + j * 4, 0, accent);
      art.set_mode(blend_mode::over);
      break;
    case race_theme::christmas:
      for (int i = 0; i < 9; ++i) art.circle(20 + i * 11, base - 50, 2, i % 2 ? accent : style::red());
      art.polygon({{88, base}, {98, base - 30}, {108, base}}, style::spruce());
      art.polygon({{98, base - 35}, {96, base - 30}, {100, base - 30}}, style::yellow());
      for (int i = 0; i < 5; ++i) art.circle(92 + i * 3, base - 6 - i * 5, 1.2, i % 2 ? style::red() : accent);
      break;
    case race_theme::launch_day:
      stroke_text(art, "GO", 54, base - 55, 10, 2.2, accent);
      art.ellipse(34, 30, 4, 10, 0, rgb(0xF4F7FA));
      art.polygon({{30, 34}, {26, 42}, {32, 38}}, style::red());
      art.polygon({{38, 34}, {42, 42}, {36, 38}}, style::red());
      art.polygon({{31, 40}, {34, 50}, {37, 40}}, style::orange());
      for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        art.line(96 + 4 * std::cos(a), 22 + 4 * std::sin(a), 96 + 10 * std::cos(a), 22 + 10 * std::sin(a), 1.4, accent);
      }
      break;
    case race_theme::halloween:
      for (int i = 0; i < 8; ++i) art.polygon({{18.0 + i * 12, base - 42}, {24.0 + i * 12, base - 42}, {21.0 + i * 12, base - 37}}, accent);
      for (double x : {34.0, 94.0}) {
        art.ellipse(x, base - 4, 8, 6, 0, style::orange());
        art.line(x, base - 10, x + 1, base - 13, 1.6, style::green());
        art.polygon({{x - 5, base - 6}, {x - 2, base - 6}, {x - 3.5, base - 8}}, rgb(0x2A2230));
        art.polygon({{x + 2, base - 6}, {x + 5, base - 6}, {x + 3.5, base - 8}}, rgb(0x2A2230));
        art.rect(x - 4, base - 3, x + 4, base - 1.5, 0.5, rgb(0x2A2230));
      }
      break;
    case race_theme::ghost:
      // The hems hang to base - 59 and base - 56 while the banner starts at base - 58, so the
      // ghosts seem to sit on it.
      for (double x : {40.0, 88.0}) {
        art.circle(x, base - 66, 6, accent);
        art.polygon({{x - 6, base - 66}, {x + 6, base - 66}, {x + 7, base - 56}, {x, base - 59}, {x - 7, base - 56}}, accent);
        art.circle(x - 2, base - 67, 1, rgb(0x2A2230));
        art.circle(x + 2, base - 67, 1, rgb(0x2A2230));
      }
      break;
    case race_theme::valentines:
      for (int i = 0; i < 6; ++i) heart(art, 24 + i * 16, base - 51, 8, i % 2 ? accent : rgb(0xB23A64));
      heart(art, 64, base - 70, 16, rgb(0xE46A95));
      break;
    case race_theme::labour:
      for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 24;
        std::vector<platform::Point> cog;
        for (int k = 0; k < 16; ++k) {
          // Sixteen points, alternately 5.6 and 4.2 from the centre, make a wheel of eight teeth.
          // The dot in the banner's colour then looks like a hole through it.
          const double a = k * pi / 8, rr = k % 2 ? 4.2 : 5.6;
          cog.push_back({x + rr * std::cos(a), base - 50 + rr * std::sin(a)});
        }
        art.polygon(cog, accent);
        art.circle(x, base - 50, 1.6, banner);
      }
      for (double x : {20.5, 107.5}) {
        art.line(x, base - 46, x, base - 66, 1.0, post);
        // Both flags fly outwards, away from the middle at 64: the left one to 10.5, the right one
        // to 117.5.
        art.polygon({{x, base - 66}, {x + (x < 64 ? -10 : 10), base - 63}, {x, base - 60}}, style::red());
      }
      break;
    case race_theme::indigenous:
      // A trim band of triangles like the edge of a qaspeq.
      for (int i = 0; i < 12; ++i)
        art.polygon({{16.0 + i * 8, base - 44}, {20.0 + i * 8, base - 52}, {24.0 + i * 8, base - 44}},
                    i % 2 ? accent : rgb(0xF2C230));
      art.circle(64, base - 68, 7, style::gold());
      for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6;
        art.line(64 + 9 * std::cos(a), base - 68 + 9 * std::sin(a), 64 + 12 * std::cos(a), base - 68 + 12 * std::sin(a), 1.4,
                 style::gold());
      }
      break;
    case race_theme::k300:
      // Half the measured width is taken off the middle of the frame. The size given to
      // stroke_text_width has to be the one used for drawing, or the text sits off centre.
      stroke_text(art, "K300", 64 - stroke_text_width("K300", 11) / 2, base - 56, 11, 2.2, accent);
      break;
  }
  // Little pennants along the posts.
  for (double x : {20.5, 107.5})
    for (int i = 0; i < 3; ++i) art.circle(x, base - 38 + i * 12, 1.3, accent);
  style::rim(art, 1.0);
}

}  // namespace

// Each village gets a fresh canvas and the next seed. The fallback sign uses no seed, so it stays
// the same whatever happens to the table.
void paint_villages(const picture_sink& sink) {
  std::uint64_t seed = 31;
  for (const village_look& v : villages) {
    canvas art(frame_w, frame_h);
    paint_village(art, v, seed++);
    emit(sink, std::string("village_") + v.key, art, frame_w / 2.0, frame_h / 2.0);
  }
  canvas fallback(frame_w, frame_h);
  paint_default_village(fallback);
  emit(sink, "village_default", fallback, frame_w / 2.0, frame_h / 2.0);
}

void paint_races(const picture_sink& sink) {
  for (const race_look& r : races) {
    canvas art(frame_w, frame_h);
    paint_race(art, r);
    emit(sink, std::string("race_") + r.key, art, frame_w / 2.0, frame_h / 2.0);
  }
}

// Looks at the prefix alone, so a role with an unknown key also counts. A picture added here needs
// one of the two prefixes to be enlarged like the rest, and art from elsewhere should avoid them.
bool is_village_picture(std::string_view role) {
  return role.starts_with("village_") || role.starts_with("race_");
}

}  // namespace assets
