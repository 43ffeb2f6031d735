#include "assets/title_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/art_style.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int title_w = 768, title_h = 512;

// A spruce in four tiers of boughs, with snow along each tier's lower edge
// when `snow` is given some opacity.
void spruce(canvas& art, double x, double base, double h, paint needles, paint snow) {
  art.line(x, base, x, base - h * 0.2, h * 0.05, shade(needles, 0.7f));
  for (int i = 0; i < 4; ++i) {
    const double top = base - h + i * h * 0.2, bottom = base - h * 0.08 - (3 - i) * h * 0.17;
    const double half = h * (0.12 + i * 0.075);
    art.polygon({{x - half, bottom}, {x - half * 0.15, top + h * 0.04}, {x, top}, {x + half * 0.15, top + h * 0.04},
                 {x + half, bottom}, {x, bottom - h * 0.05}},
                needles);
    if (snow.a > 0)
      art.polyline({{x - half * 0.9, bottom - h * 0.01}, {x - half * 0.3, bottom - h * 0.06}, {x + half * 0.2, bottom - h * 0.03}},
                   std::max(1.0, h * 0.035), snow);
  }
}

// A row of spruces between x0 and x1 on a base line, each a little
// different; `spacing` px apart on average.
void forest(canvas& art, art_random& random, double x0, double x1, double base, double low, double high, double spacing,
            paint needles, paint snow) {
  for (double x = x0; x < x1; x += spacing * random.real(0.6, 1.3)) {
    const double height = random.real(low, high), dy = random.real(-4, 4);
    spruce(art, x, base + dy, height, needles, snow);
  }
}

struct team_look {
  paint parka, trim, bag;
  paint coats[6], lights[6];
};

// A team of six in three pairs hauling a basket sled to the right, the
// musher standing on the runners; returns the musher's head, for a lamp.
platform::Point dog_team(canvas& art, double x, double ground, double k, const team_look& look) {
  const paint ink = rgb(0x2B2622);
  // The gangline from the sled's bow past every pair.
  const double bow = x + 22 * k, lead = bow + 3 * 19 * k;
  art.line(bow, ground - 8 * k, lead + 6 * k, ground - 9 * k, 0.8 * k, ink);
  for (int pair = 0; pair < 3; ++pair) {
    const double dx = bow + 14 * k + pair * 19 * k;
    const double gait = std::fmod(0.31 * pair + 0.08, 1.0);
    // The far dog of the pair, up the slope a little and in shade.
    running_dog(art, dx + 1.5 * k, ground - 4.5 * k, k * 0.93, std::fmod(gait + 0.5, 1.0), shade(look.coats[pair * 2 + 1], 0.8f),
                shade(look.lights[pair * 2 + 1], 0.85f));
    running_dog(art, dx, ground, k, gait, look.coats[pair * 2], look.lights[pair * 2]);
  }
  // The sled: runners curling up at the bow, stanchions, the basket with
  // its bag, the handlebar at the back.
  const paint wood = style::wood(), dark = style::wood_dark();
  art.line(x - 4 * k, ground - 0.8 * k, bow - 2 * k, ground - 0.8 * k, 1.2 * k, dark);
  art.arc(bow - 2 * k, ground - 4 * k, 3.2 * k, 1.2 * k, -90, 40, dark);
  for (double sx : {x + 1 * k, x + 9 * k, x + 17 * k}) art.line(sx, ground - 1 * k, sx, ground - 6 * k, 1 * k, wood);
  art.line(x, ground - 6 * k, bow, ground - 6 * k, 1.2 * k, wood);
  art.rect(x + 3 * k, ground - 12 * k, x + 19 * k, ground - 6 * k, 2 * k, look.bag);
  art.line(x + 3 * k, ground - 9 * k, x + 19 * k, ground - 9 * k, 0.7 * k, shade(look.bag, 0.7f));
  art.polyline({{x + 1 * k, ground - 6 * k}, {x - 1 * k, ground - 16 * k}, {x + 1.5 * k, ground - 17 * k}}, 1.2 * k, wood);
  // The musher: boots on the runners, a long parka, hands on the bar, a
  // fur-ruffed hood.
  const double mx = x - 4 * k;
  art.line(mx, ground - 1.5 * k, mx + 0.5 * k, ground - 8 * k, 2 * k, rgb(0x2E3440));
  art.line(mx - 3 * k, ground - 1.5 * k, mx - 1.5 * k, ground - 8 * k, 2 * k, rgb(0x2E3440));
  art.ellipse(mx - 1 * k, ground - 1.2 * k, 2 * k, 0.9 * k, 0, ink);
  art.ellipse(mx + 1.6 * k, ground - 1.2 * k, 2 * k, 0.9 * k, 0, ink);
  art.polygon({{mx - 4 * k, ground - 7 * k}, {mx - 2.5 * k, ground - 19 * k}, {mx + 2.5 * k, ground - 19.5 * k},
               {mx + 3.5 * k, ground - 7 * k}},
              look.parka);
  art.rect(mx - 4 * k, ground - 8.5 * k, mx + 3.6 * k, ground - 7 * k, 0.6 * k, look.trim);
  art.line(mx + 1 * k, ground - 17 * k, x - 0.5 * k, ground - 15.8 * k, 1.8 * k, look.parka);
  art.circle(x - 0.2 * k, ground - 15.8 * k, 0.9 * k, ink);
  const platform::Point head{mx + 0.2 * k, ground - 21.5 * k};
  art.circle(head.x, head.y, 2.9 * k, rgb(0xE8DCC6));
  art.circle(head.x + 0.5 * k, head.y + 0.1 * k, 1.9 * k, rgb(0xC98E62));
  art.arc(head.x, head.y, 2.8 * k, 1.2 * k, 60, 260, look.parka);
  return head;
}

// A log cabin seen from the front, its roof under snow; `lit` lights the
// window and sends smoke up from the stovepipe.
void cabin(canvas& art, double x, double base, double w, paint wall, bool lit, paint smoke) {
  const double h = w * 0.45, peak = base - h - w * 0.32;
  art.rect(x + w * 0.66, peak + w * 0.02, x + w * 0.74, base - h, 0, rgb(0x2E3440));
  if (lit)
    for (int i = 0; i < 6; ++i)
      art.circle(x + w * 0.7 + i * w * 0.05 + std::sin(i * 1.3) * w * 0.03, peak - w * 0.06 - i * w * 0.11,
                 w * (0.05 + i * 0.018), with_alpha(smoke, smoke.a * (1 - i * 0.15f)));
  art.rect(x, base - h, x + w, base, 0, brush::linear(0, base - h, wall, 0, base, shade(wall, 0.8f)));
  for (int i = 1; i < 5; ++i) art.line(x, base - h * i / 5, x + w, base - h * i / 5, std::max(0.8, w * 0.012), shade(wall, 0.65f));
  art.polygon({{x - w * 0.1, base - h + 1}, {x + w / 2, peak}, {x + w * 1.1, base - h + 1}}, shade(wall, 0.6f));
  art.polygon({{x - w * 0.1, base - h - 1}, {x + w / 2, peak - w * 0.03}, {x + w * 1.1, base - h - 1}, {x + w * 0.92, base - h + w * 0.04},
               {x + w / 2, peak + w * 0.06}, {x + w * 0.08, base - h + w * 0.04}},
              style::snow());
  const paint glass = lit ? rgb(0xFFD27A) : rgb(0x9FC3DA);
  if (lit) art.circle(x + w * 0.3, base - h * 0.5, w * 0.35, brush::radial(x + w * 0.3, base - h * 0.5, w * 0.35, rgb(0xFFC766, 0.45f), rgb(0xFFC766, 0)));
  art.rect(x + w * 0.2, base - h * 0.7, x + w * 0.4, base - h * 0.3, 0.5, glass);
  art.line(x + w * 0.3, base - h * 0.7, x + w * 0.3, base - h * 0.3, std::max(0.8, w * 0.015), shade(wall, 0.5f));
  art.rect(x + w * 0.58, base - h * 0.8, x + w * 0.8, base, 0.5, shade(wall, 0.45f));
  art.ellipse(x + w / 2, base, w * 0.62, w * 0.045, 0, rgb(0xDCE6EF, 0.6f));
  if (lit) art.ellipse(x + w * 0.3, base + w * 0.12, w * 0.5, w * 0.1, 0, brush::radial(x + w * 0.3, base + w * 0.1, w * 0.5, rgb(0xFFC766, 0.3f), rgb(0xFFC766, 0)));
}

// A village house seen from the front, for the far bank.
void far_house(canvas& art, double x, double base, double w, paint wall, paint roof) {
  const double h = w * 0.62, peak = base - h - w * 0.38;
  art.rect(x, base - h, x + w, base, 0, brush::linear(x, 0, wall, x + w, 0, shade(wall, 0.78f)));
  art.polygon({{x - w * 0.12, base - h + 0.5}, {x + w / 2, peak}, {x + w * 1.12, base - h + 0.5}}, roof);
  art.polygon({{x - w * 0.12, base - h}, {x + w / 2, peak - 0.6}, {x + w * 1.12, base - h}, {x + w * 0.9, base - h + 1.6},
               {x + w / 2, peak + 2.2}, {x + w * 0.1, base - h + 1.6}},
              style::snow());
  art.rect(x + w * 0.18, base - h * 0.7, x + w * 0.42, base - h * 0.36, 0.3, rgb(0xF6D77A));
  art.rect(x + w * 0.6, base - h * 0.62, x + w * 0.82, base, 0.3, shade(wall, 0.5f));
}

// A lath stake with its reflective band, as the trail is marked.
void marker_stake(canvas& art, double x, double base, double h, paint band) {
  art.line(x, base, x + h * 0.03, base - h, std::max(1.5, h * 0.07), style::wood_light());
  art.line(x + h * 0.02, base - h * 0.95, x + h * 0.025, base - h * 0.72, std::max(2.0, h * 0.09), band);
  art.ellipse(x, base, h * 0.18, h * 0.05, 0, style::snow());
}

void raven(canvas& art, double x, double y, double span, double flap) {
  const paint black = rgb(0x1E2026);
  art.polyline({{x - span, y - span * 0.3 * flap}, {x - span * 0.4, y - span * 0.1}, {x, y + span * 0.08}}, span * 0.16, black);
  art.polyline({{x + span, y - span * 0.3 * flap}, {x + span * 0.4, y - span * 0.1}, {x, y + span * 0.08}}, span * 0.16, black);
  art.ellipse(x, y + span * 0.08, span * 0.14, span * 0.28, 0, black);
}

}  // namespace

// A sled dog running to the right, seen from the side, its feet on
// `ground`; `k` scales it (1 is about 17 px nose to tail), `gait` 0..1 is the
// moment of its gallop.
void running_dog(canvas& art, double x, double ground, double k, double gait, paint coat, paint light) {
  const double s = std::sin(2 * pi * gait);
  const double tuck = std::max(0.0, -s);  // legs gathered under the body
  const double y = ground - 8.5 * k - tuck * 0.8 * k;
  const paint far = shade(coat, 0.72f);
  auto leg = [&](double hip_x, double reach, paint colour) {
    const double foot_x = hip_x + reach * 6.5 * k, foot_y = ground - tuck * 2.2 * k - std::abs(reach) * 0.6 * k;
    const double knee_x = (hip_x + foot_x) / 2 + (reach > 0 ? 1 : -1) * 0.8 * k;
    art.polyline({{hip_x, y + 1.5 * k}, {knee_x, (y + foot_y) / 2 + 1 * k}, {foot_x, foot_y}}, 1.5 * k, colour);
  };
  // Far legs first, a beat apart from the near ones.
  leg(x + 5 * k, s * 0.8 + 0.2, far);
  leg(x - 5 * k, -s * 0.8 - 0.2, far);
  // The tail curled over the back.
  art.arc(x - 7.2 * k, y - 3.2 * k, 2.6 * k, 1.7 * k, -40, 200, coat);
  art.ellipse(x, y, 7.2 * k, 3.5 * k, -4 + s * 3, coat);
  art.ellipse(x + 5.2 * k, y - 0.2 * k, 3.8 * k, 3.9 * k, 0, coat);  // chest
  art.ellipse(x + 0.5 * k, y + 2 * k, 5 * k, 1.3 * k, 0, light);     // belly
  // Head up and forward, ears pricked.
  const double hx = x + 10.2 * k, hy = y - 4 * k + s * 0.4 * k;
  art.line(x + 6 * k, y - 1 * k, hx - 1 * k, hy + 0.5 * k, 3.4 * k, coat);
  art.circle(hx, hy, 2.6 * k, coat);
  art.ellipse(hx + 2.6 * k, hy + 0.9 * k, 2.1 * k, 1.2 * k, -8, light);
  art.circle(hx + 4.5 * k, hy + 0.5 * k, 0.6 * k, rgb(0x1A1A1A));
  art.polygon({{hx - 1.8 * k, hy - 1.4 * k}, {hx - 1.1 * k, hy - 4.6 * k}, {hx + 0.4 * k, hy - 1.8 * k}}, coat);
  art.circle(hx + 0.7 * k, hy - 0.5 * k, 0.45 * k, rgb(0x1A1A1A));
  leg(x + 5.5 * k, s * 0.8, coat);
  leg(x - 4.5 * k, -s * 0.8, coat);
  // The harness across the shoulders.
  art.line(x + 3.5 * k, y - 3.2 * k, x + 4.5 * k, y + 3 * k, 1 * k, rgb(0xC8372D));
}

void paint_title_night(const picture_sink& sink) {
  constexpr double w = title_w, h = title_h;
  canvas art(title_w, title_h);
  art_random random(1);
  // Sky: deep blue overhead to a green-lit teal at the horizon.
  art.rect(0, 0, w, h, 0, brush::linear(0, 0, rgb(0x081226), 0, 320, rgb(0x1C4660)));
  for (int i = 0; i < 170; ++i) {
    const double x = random.real(0, w), y = random.real(0, 300);
    const double alpha = random.real(0.35, 0.95), r = random.real(0.5, 1.4);
    art.circle(x, y, r, rgb(0xFFFFFF, static_cast<float>(alpha * (1 - y / 420))));
  }
  for (int i = 0; i < 7; ++i) {
    const double x = random.real(420, w - 20), y = random.real(140, 260);
    art.line(x - 5, y, x + 5, y, 0.8, rgb(0xFFFFFF, 0.7f));
    art.line(x, y - 5, x, y + 5, 0.8, rgb(0xFFFFFF, 0.7f));
    art.circle(x, y, 1.4, rgb(0xFFFFFF));
  }
  // The northern lights: curtains of rays rising from a wavering hem.
  struct curtain {
    double hem, sway, reach;
    std::uint32_t colour;
    float strength;
  };
  const curtain curtains[] = {{150, 34, 120, 0x8FA8FF, 0.13f}, {235, 48, 150, 0x6FF2A8, 0.2f}, {300, 24, 95, 0x9CFFC8, 0.16f}};
  for (const curtain& c : curtains) {
    std::vector<platform::Point> hem;
    for (double x = -10; x <= w + 10; x += 3) {
      const double y = c.hem - c.sway * std::sin(x / w * pi * 1.4 + c.hem) - 12 * std::sin(x / 70 + c.reach);
      const double tall = c.reach * (0.55 + 0.45 * std::pow(std::sin(x / 110 + c.hem * 0.1), 2));
      // Rays of uneven brightness make the curtain's folds.
      const float fold = static_cast<float>(0.35 + 0.65 * std::pow(std::sin(x / 23 + c.hem), 2) * random.real(0.6, 1.2));
      art.line(x, y, x + 10, y - tall, 3.6,
               brush::linear(x, y, rgb(c.colour, c.strength * fold * 1.5f), x + 10, y - tall, rgb(c.colour, 0)));
      hem.push_back({x, y});
    }
    art.polyline(hem, 2.4, rgb(0xC8FFE0, c.strength * 1.3f));
  }
  // The moon and its halo, up to the right, clear of the game's name.
  art.circle(628, 92, 120, brush::radial(628, 92, 120, rgb(0xDDEBFF, 0.22f), rgb(0xDDEBFF, 0)));
  art.circle(628, 92, 31, brush::radial(620, 84, 36, rgb(0xFFFDF2), rgb(0xE1E4D0)));
  for (const auto& crater : {std::array<double, 3>{618, 84, 5}, {638, 100, 6.5}, {633, 79, 3}, {614, 104, 3.5}})
    art.circle(crater[0], crater[1], crater[2], rgb(0xCFD2BE, 0.7f));
  // Mountains far off, their snowfields catching the moon on the right.
  art.polygon({{0, 318}, {70, 268}, {130, 290}, {210, 236}, {290, 282}, {360, 258}, {450, 292}, {540, 246}, {620, 276},
               {700, 250}, {768, 280}, {768, 340}, {0, 340}},
              brush::linear(0, 236, rgb(0x3A5878), 0, 340, rgb(0x223A52)));
  for (const auto& peak : {std::array<double, 2>{210, 236}, {540, 246}, {700, 250}, {70, 268}, {360, 258}})
    art.polygon({{peak[0], peak[1]}, {peak[0] + 34, peak[1] + 26}, {peak[0] + 12, peak[1] + 20}, {peak[0] + 4, peak[1] + 28},
                 {peak[0] - 8, peak[1] + 12}},
                rgb(0xB8CCE0, 0.75f));
  // Two ranks of spruce, the far one paler; a gap where the cabin sits.
  forest(art, random, -10, w + 10, 338, 26, 46, 15, rgb(0x1B3445), rgb(0x9FB6CC, 0.5f));
  forest(art, random, -10, 110, 356, 50, 92, 22, rgb(0x0E2230), rgb(0xB8CCE0, 0.7f));
  forest(art, random, 250, w + 10, 356, 44, 86, 22, rgb(0x0E2230), rgb(0xB8CCE0, 0.7f));
  // The snowfield under the moon, bluish, with long drifts.
  art.polygon({{0, 352}, {200, 346}, {420, 352}, {768, 344}, {768, 512}, {0, 512}},
              brush::linear(0, 344, rgb(0x8EA7C2), 0, 512, rgb(0xD3E0EE)));
  for (int i = 0; i < 9; ++i) {
    const double y = 372 + i * 16 + random.real(-4, 4);
    const double turn = random.real(-2, 2), ry = random.real(2, 4.5), rx = random.real(80, 190), x = random.real(0, w);
    art.ellipse(x, y, rx, ry, turn, rgb(i % 2 ? 0xE6EEF7 : 0x7E98B5, 0.35f));
  }
  cabin(art, 130, 360, 86, rgb(0x6E4A33), true, rgb(0xB8C8DA, 0.5f));
  // The trail in from the lower left, swinging right along the field.
  art.polygon({{0, 470}, {140, 440}, {330, 424}, {560, 418}, {768, 406}, {768, 428}, {560, 440}, {330, 448}, {150, 470},
               {40, 512}, {0, 512}},
              rgb(0xB7C9DC));
  art.polyline({{0, 482}, {150, 452}, {330, 436}, {560, 429}, {768, 417}}, 1.4, rgb(0x9CB2C9));
  for (const double x : {40.0, 170.0, 575.0, 700.0})
    marker_stake(art, x, 466 - x * 0.075, 30 - x * 0.012, style::orange());
  // The team, the lamp on the musher's head lighting the trail ahead.
  team_look look{rgb(0x2F6DB3), rgb(0xE9792B), rgb(0xC8372D), {}, {}};
  const std::uint32_t coats[6] = {0x3E4654, 0x5A4A3E, 0x2E3038, 0x6E727A, 0x4A3A32, 0x3A3E48};
  for (int i = 0; i < 6; ++i) {
    look.coats[i] = rgb(coats[i]);
    look.lights[i] = rgb(0xC9D2DC);
  }
  const platform::Point head = dog_team(art, 250, 446, 2.9, look);
  art.polygon({{head.x + 4, head.y - 3}, {w, head.y - 30}, {w, head.y + 90}, {head.x + 4, head.y + 4}},
              brush::radial(head.x, head.y, 520, rgb(0xFFF6D8, 0.5f), rgb(0xFFF6D8, 0)));
  art.circle(head.x + 3, head.y - 1, 2.6, rgb(0xFFFBEA));
  // Glints on the crust, and a big dark spruce framing the right edge.
  for (int i = 0; i < 90; ++i) {
    const double alpha = random.real(0.4, 0.9), r = random.real(0.5, 1.1), y = random.real(380, h), x = random.real(0, w);
    art.circle(x, y, r, rgb(0xFFFFFF, static_cast<float>(alpha)));
  }
  spruce(art, 742, 520, 250, rgb(0x0A1A24), rgb(0xC8D8E8, 0.8f));
  art.grain(0.02f, 11);  // dithers the long gradients of the sky
  emit(sink, "title_1", art, w / 2.0, 0);
}

void paint_title_day(const picture_sink& sink) {
  constexpr double w = title_w, h = title_h;
  canvas art(title_w, title_h);
  art_random random(2);
  // A low winter sun in a pale sky, with its halo and the two sun dogs.
  art.rect(0, 0, w, h, 0, brush::linear(0, 0, rgb(0x5E93C6), 0, 300, rgb(0xF4E6D2)));
  const double sun_x = 560, sun_y = 210;
  art.circle(sun_x, sun_y, 220, brush::radial(sun_x, sun_y, 220, rgb(0xFFF2D0, 0.55f), rgb(0xFFF2D0, 0)));
  art.ring(sun_x, sun_y, 96, 5, rgb(0xFFFFFF, 0.25f));
  for (double dx : {-96.0, 96.0}) {
    art.ellipse(sun_x + dx, sun_y, 9, 18, 0, brush::radial(sun_x + dx, sun_y, 18, rgb(0xFFFFFF, 0.95f), rgb(0xFFD9A0, 0)));
    art.ellipse(sun_x + dx + (dx > 0 ? -4 : 4), sun_y, 3.5, 12, 0, rgb(0xFFA07A, 0.4f));
  }
  art.circle(sun_x, sun_y, 30, brush::radial(sun_x, sun_y, 30, rgb(0xFFFFFF), rgb(0xFFF4CF)));
  for (int i = 0; i < 5; ++i) {
    const double ry = random.real(5, 11), rx = random.real(50, 110), y = random.real(60, 170), x = random.real(60, 720);
    art.ellipse(x, y, rx, ry, 0, rgb(0xFFFFFF, 0.45f));
  }
  // Hills far off across the delta, then the flat white of it.
  art.polygon({{0, 280}, {90, 246}, {190, 262}, {300, 228}, {400, 258}, {470, 244}, {560, 262}, {660, 238}, {768, 258},
               {768, 300}, {0, 300}},
              brush::linear(0, 228, rgb(0xB7C8DA), 0, 300, rgb(0xCBD8E5)));
  art.polyline({{250, 246}, {300, 228}, {350, 244}}, 3, rgb(0xFFFFFF, 0.8f));
  art.polyline({{620, 250}, {660, 238}, {700, 248}}, 3, rgb(0xFFFFFF, 0.8f));
  art.rect(0, 294, w, h, 0, brush::linear(0, 294, rgb(0xDCE6EF), 0, 512, rgb(0xFAFCFE)));
  // The frozen river winding across, willows along its banks.
  std::vector<platform::Point> river;
  for (double x = -10; x <= w + 10; x += 12) river.push_back({x, 334 + 11 * std::sin(x / 95 + 0.5) + 5 * std::sin(x / 41)});
  art.polyline(river, 24, rgb(0xA9D2E6));
  art.polyline(river, 16, rgb(0xC4E6F4));
  for (int j = 0; j < 46; ++j) {
    const double x = random.real(0, w);
    const double y = 334 + 11 * std::sin(x / 95 + 0.5) + 5 * std::sin(x / 41);
    const double side = random.chance(0.5) ? -15 : 15;
    for (int stem = -2; stem <= 2; ++stem)
      art.line(x + stem * 1.5, y + side, x + stem * 3, y + side - random.real(7, 14), 1.1, rgb(0x8C3F2B));
  }
  // The village on the far bank: houses, the church, the water tower and
  // smoke going straight up in the cold.
  const std::uint32_t walls[] = {0xB8433A, 0x3F6FA6, 0xD9B44A, 0x4E8A5C, 0xE8E4DA, 0x8C5A9E, 0x5A8FA0, 0xC9793E};
  for (int i = 0; i < 4; ++i) {
    const double x = 400 + i * 80 + random.real(0, 20);
    art.line(x, 300, x + 2, 300 - random.real(50, 80), 5, rgb(0xFFFFFF, 0.35f));
  }
  art.rect(448, 256, 462, 300, 0, brush::linear(448, 0, rgb(0xF6F3EC), 462, 0, rgb(0xD6D1C6)));
  art.ellipse(455, 250, 10, 9, 0, rgb(0x3F6FA6));
  art.polygon({{448, 248}, {455, 236}, {462, 248}}, rgb(0x3F6FA6));
  art.line(455, 236, 455, 222, 1.8, style::gold());
  art.line(450, 227, 460, 227, 1.6, style::gold());
  for (double dx : {-8.0, 8.0}) art.line(690 + dx, 304, 690 + dx * 0.6, 268, 2, rgb(0x6E737A));
  art.rect(674, 246, 706, 270, 5, brush::linear(674, 0, rgb(0xEEF2F6), 706, 0, rgb(0xA9B4BF)));
  art.ellipse(690, 246, 16, 4, 0, style::snow());
  for (int i = 0; i < 9; ++i) {
    const double x = 396 + i * 38 + random.real(-5, 5), base = 306 + (i % 3) * 5;
    const paint wall = rgb(walls[i % 8]);
    far_house(art, x, base, random.real(22, 30), wall, i % 2 ? rgb(0x4A4F56) : shade(wall, 0.55f));
  }
  // Fish racks by the water.
  for (int i = 0; i < 2; ++i) {
    const double x = 560 + i * 90;
    art.line(x, 324, x, 304, 1.6, style::wood_dark());
    art.line(x + 26, 324, x + 26, 304, 1.6, style::wood_dark());
    art.line(x - 2, 305, x + 28, 305, 1.6, style::wood());
    for (int f = 0; f < 6; ++f) art.ellipse(x + 3 + f * 4, 311, 1.3, 4.4, 0, rgb(0xD2553A));
  }
  // The near bank: drifts and wind-carved ridges, the marked trail curving
  // in from the left towards the village.
  art.polygon({{0, 372}, {220, 360}, {480, 374}, {768, 362}, {768, 512}, {0, 512}},
              brush::linear(0, 360, rgb(0xEAF0F6), 0, 512, rgb(0xFFFFFF)));
  for (int i = 0; i < 14; ++i) {
    const double x = random.real(0, w), y = random.real(384, 500);
    const double turn = random.real(-3, 3), ry = random.real(1.5, 3), rx = random.real(30, 80);
    art.ellipse(x, y, rx, ry, turn, rgb(0xC9D6E3, 0.7f));
    art.ellipse(x + 4, y - 2.2, random.real(24, 60), 1.2, 0, rgb(0xFFFFFF));
  }
  art.polygon({{0, 486}, {160, 452}, {360, 432}, {560, 410}, {768, 384}, {768, 398}, {560, 426}, {360, 452}, {170, 478},
               {60, 512}, {0, 512}},
              rgb(0xDCE6EF));
  art.polyline({{0, 498}, {165, 465}, {360, 442}, {560, 418}, {768, 391}}, 1.6, rgb(0xC2D1E0));
  for (int i = 0; i < 3; ++i) marker_stake(art, 440 + i * 140, 446 - i * 20, 30 - i * 4, i % 2 ? style::red() : style::orange());
  // The team coming in, a red-coated musher on the runners.
  team_look look{rgb(0xC8372D), rgb(0xF2C230), rgb(0x2F6DB3), {}, {}};
  const std::uint32_t coats[6] = {0x6E727A, 0x2E3038, 0xB0703E, 0x4A4F5A, 0x8A8F98, 0x5E3A24};
  for (int i = 0; i < 6; ++i) {
    look.coats[i] = rgb(coats[i]);
    look.lights[i] = rgb(i == 2 ? 0xF1DFC4 : 0xF4F7FA);
  }
  dog_team(art, 80, 482, 3.3, look);
  raven(art, 250, 150, 13, 1);
  raven(art, 300, 128, 10, -0.6);
  for (int i = 0; i < 70; ++i) {
    const double r = random.real(0.5, 1.0), y = random.real(390, h), x = random.real(0, w);
    art.circle(x, y, r, rgb(0xFFFFFF));
  }
  art.grain(0.012f, 12);  // dithers the long gradients of the sky
  emit(sink, "title_2", art, w / 2.0, 0);
}

}  // namespace assets
