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
constexpr double ground_y = 78;

enum landmark : unsigned {
  church = 1, school = 2, water_tower = 4, radio_tower = 8, fuel_tanks = 16, windsock = 32, fish_rack = 64,
  boats = 128,
};
enum class setting { river, upriver_spruce, coast, hills };

struct village_look {
  const char* key;  // role suffix
  setting where;
  int houses;
  unsigned marks;
};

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

constexpr std::uint32_t wall_colours[] = {0xB8433A, 0x3F6FA6, 0x4E8A5C, 0xD9B44A, 0xE8E4DA, 0x8C5A9E, 0x5A8FA0, 0xC9793E};

void snow_ground(canvas& art) {
  art.ellipse(frame_w / 2.0, ground_y + 4, 62, 13, 0, style::snow_shadow());
  art.ellipse(frame_w / 2.0, ground_y + 2, 60, 11, 0, style::snow());
}

void house(canvas& art, double x, double base, double w, double h, paint wall, paint roof) {
  art.rect(x, base - h, x + w, base, 0.5, brush::linear(x, 0, wall, x + w, 0, shade(wall, 0.8f)));
  art.polygon({{x - 2, base - h + 0.5}, {x + w / 2, base - h - w * 0.38}, {x + w + 2, base - h + 0.5}}, roof);
  // Snow on the roof, a window and a door.
  art.polyline({{x - 1, base - h}, {x + w / 2, base - h - w * 0.38 + 1}, {x + w + 1, base - h}}, 1.6, style::snow());
  art.rect(x + w * 0.18, base - h * 0.68, x + w * 0.42, base - h * 0.38, 0.3, rgb(0xF6E7A0));
  art.rect(x + w * 0.6, base - h * 0.6, x + w * 0.82, base, 0.3, shade(wall, 0.55f));
}

void church_building(canvas& art, double x, double base) {
  house(art, x, base, 14, 12, rgb(0xF1EEE6), rgb(0x3F6FA6));
  art.rect(x + 4, base - 24, x + 10, base - 12, 0, rgb(0xF1EEE6));
  art.ellipse(x + 7, base - 26, 4, 3.5, 0, rgb(0x3F6FA6));
  art.polygon({{x + 5, base - 27}, {x + 7, base - 32}, {x + 9, base - 27}}, rgb(0x3F6FA6));
  art.line(x + 7, base - 37, x + 7, base - 31, 1.0, style::gold());
  art.line(x + 5, base - 35, x + 9, base - 35, 1.0, style::gold());
  art.line(x + 5.5, base - 33, x + 8.5, base - 34, 0.8, style::gold());
}

void school_building(canvas& art, double x, double base) {
  art.rect(x, base - 13, x + 30, base, 0.5, brush::linear(x, 0, rgb(0xC9B99A), x + 30, 0, rgb(0xA8987A)));
  art.rect(x - 1, base - 15, x + 31, base - 12, 0.5, rgb(0x5A6470));
  for (int i = 0; i < 5; ++i) art.rect(x + 2 + i * 5.6, base - 10, x + 5.5 + i * 5.6, base - 6, 0.3, rgb(0xBFE3F2));
  art.line(x + 26, base - 15, x + 26, base - 26, 0.8, rgb(0x5A5A5A));
  art.rect(x + 26.3, base - 26, x + 31, base - 23, 0, style::red());
}

void water_tower_shape(canvas& art, double x, double base) {
  for (double dx : {-5.0, 5.0}) art.line(x + dx, base, x + dx * 0.6, base - 18, 1.2, rgb(0x6E737A));
  art.rect(x - 7, base - 28, x + 7, base - 17, 2, brush::linear(x - 7, 0, rgb(0xDCE3EA), x + 7, 0, rgb(0x9FAAB5)));
  art.ellipse(x, base - 28, 7, 2, 0, style::snow());
}

void radio_tower_shape(canvas& art, double x, double base) {
  art.line(x - 4, base, x, base - 42, 1.0, rgb(0xC8372D));
  art.line(x + 4, base, x, base - 42, 1.0, rgb(0xC8372D));
  for (int i = 1; i < 6; ++i) {
    const double y = base - i * 7, half = 4 * (1 - i * 7 / 42.0);
    art.line(x - half, y, x + half, y, 0.8, rgb(0xF4F7FA));
  }
  art.circle(x, base - 43, 1.4, rgb(0xFF5A4A));
}

void fuel_tank_shapes(canvas& art, double x, double base) {
  for (int i = 0; i < 2; ++i) {
    const double tx = x + i * 11;
    art.rect(tx, base - 10, tx + 9, base, 1.5, brush::linear(tx, 0, rgb(0xE8E4DA), tx + 9, 0, rgb(0xAFA99E)));
    art.ellipse(tx + 4.5, base - 10, 4.5, 1.5, 0, style::snow());
  }
}

void windsock_shape(canvas& art, double x, double base) {
  art.line(x, base, x, base - 26, 1.0, rgb(0x6E737A));
  art.polygon({{x, base - 26}, {x + 12, base - 24}, {x + 12, base - 22.5}, {x, base - 21}}, style::orange());
  art.line(x + 4, base - 25.4, x + 4, base - 21.6, 1.0, rgb(0xF4F7FA));
  art.line(x + 8.5, base - 24.6, x + 8.5, base - 22.2, 1.0, rgb(0xF4F7FA));
}

void fish_rack_shape(canvas& art, double x, double base) {
  art.line(x, base, x, base - 14, 1.2, style::wood_dark());
  art.line(x + 16, base, x + 16, base - 14, 1.2, style::wood_dark());
  art.line(x - 1, base - 13, x + 17, base - 13, 1.2, style::wood());
  for (int i = 0; i < 5; ++i)
    art.ellipse(x + 2 + i * 3, base - 9.5, 1.1, 3.2, 0, rgb(0xD2553A));
}

void boat_shape(canvas& art, double x, double base, paint hull) {
  art.polygon({{x, base - 4}, {x + 16, base - 4}, {x + 13, base}, {x + 2, base}}, hull);
  art.line(x + 1, base - 4, x + 15, base - 4, 1.0, style::snow());
}

void spruce(canvas& art, double x, double base, double h) {
  art.line(x, base, x, base - 3, 1.4, style::wood_dark());
  for (int i = 0; i < 3; ++i) {
    const double top = base - h + i * h * 0.22, bottom = base - 2 - (2 - i) * h * 0.18;
    const double half = h * (0.18 + i * 0.09);
    art.polygon({{x - half, bottom}, {x, top}, {x + half, bottom}}, style::spruce());
    art.line(x - half * 0.8, bottom - 0.5, x + half * 0.3, bottom - 1.5, 1.0, style::snow());
  }
}

void backdrop(canvas& art, setting where, art_random& random) {
  switch (where) {
    case setting::hills:
      art.polygon({{4, ground_y}, {30, 36}, {52, 50}, {78, 28}, {106, 46}, {124, ground_y}},
                  brush::linear(0, 28, rgb(0xDCE6EF), 0, ground_y, rgb(0xA9BBCC)));
      art.polyline({{22, 44}, {30, 36}, {38, 42}}, 2.2, rgb(0xFFFFFF));
      art.polyline({{68, 36}, {78, 28}, {88, 35}}, 2.2, rgb(0xFFFFFF));
      break;
    case setting::upriver_spruce:
      for (int i = 0; i < 7; ++i) spruce(art, 10 + i * 17 + random.real(-3, 3), ground_y - 4, random.real(18, 28));
      break;
    case setting::coast:
      // Sea ice and open water on the horizon.
      art.rect(6, ground_y - 14, 122, ground_y - 8, 2, rgb(0xBFE3F2));
      art.rect(20, ground_y - 16, 104, ground_y - 14, 1, rgb(0x4F7FA0));
      for (int i = 0; i < 5; ++i)
        art.polygon({{14.0 + i * 22, ground_y - 10}, {20.0 + i * 22, ground_y - 15}, {26.0 + i * 22, ground_y - 10}},
                    rgb(0xE8F4FA));
      break;
    case setting::river:
      art.ellipse(frame_w / 2.0, ground_y - 6, 58, 5, 0, rgb(0xBFE3F2));
      art.ellipse(frame_w / 2.0 + 10, ground_y - 6, 40, 2, 0, rgb(0x9FC9DE));
      break;
  }
}

void paint_village(canvas& art, const village_look& v, std::uint64_t seed) {
  art_random random(seed);
  backdrop(art, v.where, random);
  snow_ground(art);
  const double base = ground_y + 2;
  // Landmarks behind and at the sides, houses along the front.
  double left = 8;
  if (v.marks & radio_tower) radio_tower_shape(art, 112, base - 6);
  if (v.marks & water_tower) water_tower_shape(art, 100, base - 5);
  if (v.marks & windsock) windsock_shape(art, 10, base - 3);
  if (v.marks & church) church_building(art, 52, base - 6);
  if (v.marks & school) school_building(art, v.marks & church ? 72 : 50, base - 5);
  if (v.marks & fuel_tanks) fuel_tank_shapes(art, 96, base);
  const double spacing = 100.0 / (v.houses + 1);
  for (int i = 0; i < v.houses; ++i) {
    const double w = random.real(11, 15), h = random.real(8, 11);
    const double x = left + 6 + i * spacing + random.real(-2, 2);
    const double y = base - (i % 2 ? 1 : -1.5) + random.real(-1, 1);
    const paint wall = rgb(wall_colours[random.whole(0, 7)]);
    const paint roof = random.chance(0.5) ? rgb(0x4A4F56) : shade(wall, 0.55f);
    house(art, x, y, w, h, wall, roof);
  }
  if (v.marks & fish_rack) fish_rack_shape(art, 86, base + 2);
  if (v.marks & boats) {
    boat_shape(art, 18, base + 6, rgb(0x3F6FA6));
    boat_shape(art, 92, base + 7, rgb(0xB8433A));
  }
  style::rim(art, 1.0);
}

void paint_default_village(canvas& art) {
  snow_ground(art);
  // A trail sign on a post, pointing on.
  art.line(64, ground_y + 2, 64, 30, 3, style::wood_dark());
  art.polygon({{40, 32}, {86, 32}, {94, 39}, {86, 46}, {40, 46}}, style::wood_light());
  art.polygon({{88, 50}, {42, 50}, {34, 57}, {42, 64}, {88, 64}}, style::wood());
  stroke_text(art, "?", 59, 35, 8, 1.8, style::wood_dark());
  style::rim(art, 1.0);
}

// ---- races: a start arch over the trail, dressed for each race ----

enum class race_theme { weekly, christmas, launch_day, halloween, ghost, valentines, labour, indigenous, k300 };

struct race_look {
  const char* key;
  race_theme theme;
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

void heart(canvas& art, double x, double y, double size, const brush& fill) {
  art.circle(x - size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.circle(x + size * 0.27, y - size * 0.12, size * 0.31, fill);
  art.polygon({{x - size * 0.56, y}, {x + size * 0.56, y}, {x, y + size * 0.58}}, fill);
}

void paint_race(canvas& art, const race_look& r) {
  const paint post = rgb(r.post), banner = rgb(r.banner), accent = rgb(r.accent);
  const double base = ground_y + 2;
  if (r.theme == race_theme::ghost) {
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
  art.rect(14, base - 58, 114, base - 42, 2, banner);
  switch (r.theme) {
    case race_theme::weekly:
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
          const double a = k * pi / 8, rr = k % 2 ? 4.2 : 5.6;
          cog.push_back({x + rr * std::cos(a), base - 50 + rr * std::sin(a)});
        }
        art.polygon(cog, accent);
        art.circle(x, base - 50, 1.6, banner);
      }
      for (double x : {20.5, 107.5}) {
        art.line(x, base - 46, x, base - 66, 1.0, post);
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
      stroke_text(art, "K300", 64 - stroke_text_width("K300", 11) / 2, base - 56, 11, 2.2, accent);
      break;
  }
  // Little pennants along the posts.
  for (double x : {20.5, 107.5})
    for (int i = 0; i < 3; ++i) art.circle(x, base - 38 + i * 12, 1.3, accent);
  style::rim(art, 1.0);
}

}  // namespace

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

}  // namespace assets
