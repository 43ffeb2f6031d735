#include "assets/dog_art.h"

#include <cmath>
#include <set>
#include <tuple>

#include "assets/art_style.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

// Every dog picture shares one frame: nose to the right (+x, heading 0), so
// the run turns it to the heading and scales it along (`dog_length`) and
// across (`dog_width`). The origin is the middle of the frame, where the
// harness point is.
constexpr int frame_w = dog_frame_width;
constexpr int frame_h = dog_frame_height;
constexpr double cx = frame_w / 2.0;
constexpr double cy = frame_h / 2.0;

enum class ears { erect, floppy, tipped, rose };
enum class tail { curl, plume, straight, stub };
enum class pattern { solid, saddle, husky, piebald, ticked, blaze, brindle, split, merle, points };

struct coat_colour {
  std::uint32_t hex;
};

// Sled-dog coats: blacks, greys, whites, creams, reds and browns.
constexpr std::uint32_t coats[] = {
    0x2B2622,  // black
    0x4A4542,  // charcoal
    0x85878C,  // wolf grey
    0xB9BDC3,  // silver
    0xEFEBE2,  // white
    0xE3D2B0,  // cream
    0xC8975A,  // tan
    0xA4532E,  // copper red
    0x5E3A24,  // chocolate
    0x8C6A44,  // sable
    0xD4A54E,  // gold
    0x76695A,  // agouti
    0x67717F,  // blue grey
    0x3A2C24,  // dark brown
};
constexpr int coat_count = sizeof(coats) / sizeof(coats[0]);

struct dog_look {
  std::uint32_t base, second, third;
  pattern marks;
  ears ear;
  tail tail_kind;
  double body_length;  // 0.85 .. 1.12
  double girth;        // 0.85 .. 1.15
  double head;         // 0.85 .. 1.15
  double snout;        // 0.7 .. 1.3
  double fluff;        // coat roughness 0 .. 1
  double tail_side;    // -1 .. 1, which way the tail swings
  std::uint32_t seed;
};

bool is_light(std::uint32_t hex) {
  const double l = 0.3 * ((hex >> 16) & 0xFF) + 0.59 * ((hex >> 8) & 0xFF) + 0.11 * (hex & 0xFF);
  return l > 150;
}

// The reward dogs are drawn by hand rather than by lot.
bool reward_look(int id, dog_look& look) {
  switch (id) {
    case 224:  // Mik: a small, quick fox-red dog with a white face
      look = {0xB5602F, 0xF1E6D2, 0xF4EFE6, pattern::blaze, ears::erect, tail::curl, 0.9, 0.9, 1.05, 0.85, 0.6, 0.6, 224};
      return true;
    case 225:  // Grace: an old white-and-silver husky
      look = {0xB9BDC3, 0xF4F1EA, 0x6C7380, pattern::husky, ears::erect, tail::plume, 1.0, 1.0, 1.0, 1.0, 0.8, -0.4, 225};
      return true;
    case 226:  // Penny: a lean black-and-tan racer
      look = {0x262220, 0xC88A4E, 0xEFE6D8, pattern::points, ears::rose, tail::straight, 1.12, 0.85, 0.92, 1.25, 0.1, 0.3, 226};
      return true;
    case 227:  // Luke: a big dark malamute
      look = {0x3C3530, 0xE9E2D6, 0x8A8D92, pattern::husky, ears::tipped, tail::plume, 1.05, 1.15, 1.15, 1.0, 1.0, -0.7, 227};
      return true;
    default:
      return false;
  }
}

// A look drawn by lot from the dog id. Each (coat, markings, ears, second
// colour) combination is given once, so no two dogs come out alike.
dog_look lot_look(int id, std::set<std::tuple<int, int, int, int>>& taken) {
  art_random random(static_cast<std::uint64_t>(id) * 7919 + 17);
  dog_look look{};
  for (int attempt = 0;; ++attempt) {
    const int base = random.whole(0, coat_count - 1);
    int second = random.whole(0, coat_count - 1);
    if (second == base) second = (second + 5) % coat_count;
    const int marks = random.whole(0, 9);
    const int ear = random.chance(0.62) ? 0 : random.whole(1, 3);
    if (taken.insert({base, second, marks, ear}).second || attempt > 40) {
      look.base = coats[base];
      look.second = coats[second];
      look.third = 0xF1ECE2;
      if (is_light(coats[base]) && marks == static_cast<int>(pattern::blaze)) continue;
      look.marks = static_cast<pattern>(marks);
      look.ear = static_cast<ears>(ear);
      break;
    }
  }
  look.tail_kind = static_cast<tail>(random.chance(0.45) ? 0 : random.whole(1, 3));
  look.body_length = random.real(0.86, 1.12);
  look.girth = random.real(0.86, 1.15);
  look.head = random.real(0.86, 1.14);
  look.snout = random.real(0.72, 1.3);
  look.fluff = random.real(0, 1);
  look.tail_side = random.real(-1, 1);
  look.seed = static_cast<std::uint32_t>(id * 2654435761u);
  return look;
}

struct body_plan {
  double hip_x, chest_x, neck_x, head_x, snout_x, nose_x;
  double half_body, half_chest, head_rx, head_ry, snout_len;
};

body_plan plan_for(const dog_look& look) {
  body_plan p{};
  const double l = look.body_length;
  p.hip_x = cx - 9 * l;
  p.chest_x = cx + 4.5 * l;
  p.neck_x = cx + 10 * l;
  p.head_rx = 5.6 * look.head;
  p.head_ry = 5.0 * look.head;
  p.head_x = p.neck_x + 4.0 + p.head_rx * 0.55;
  p.snout_len = 4.2 * look.snout;
  p.snout_x = p.head_x + p.head_rx * 0.55 + p.snout_len * 0.5;
  p.nose_x = p.head_x + p.head_rx * 0.55 + p.snout_len;
  p.half_body = 6.2 * look.girth;
  p.half_chest = 7.0 * look.girth;
  return p;
}

void paint_tail(canvas& art, const dog_look& look, const body_plan& p, paint coat, paint tip) {
  const double root_x = p.hip_x - 7;
  const double side = look.tail_side * 3;
  switch (look.tail_kind) {
    case tail::curl:
      // Curled over the rump: seen from above, a fluffy ring lying on the back.
      art.arc(root_x + 3, cy + side * 0.5, 3.8, 3.6, 40, 330, coat);
      art.circle(root_x + 6.5, cy + side * 0.5 - 1.5, 1.6, tip);
      break;
    case tail::plume:
      art.polyline({{root_x + 2, cy}, {root_x - 5, cy + side}, {root_x - 10, cy + side * 1.8}}, 4.2, coat);
      art.circle(root_x - 10, cy + side * 1.8, 2.2, tip);
      break;
    case tail::straight:
      art.polyline({{root_x + 2, cy}, {root_x - 6, cy + side * 0.6}, {root_x - 11, cy + side}}, 2.4, coat);
      art.circle(root_x - 11, cy + side, 1.2, tip);
      break;
    case tail::stub:
      art.ellipse(root_x, cy + side * 0.3, 3.2, 2.4, 0, coat);
      break;
  }
}

void paint_ears(canvas& art, const dog_look& look, const body_plan& p, paint coat, paint inner) {
  const double back = p.head_x - p.head_rx * 0.35;
  for (int s = -1; s <= 1; s += 2) {
    switch (look.ear) {
      case ears::erect:
        art.polygon({{back + 2.6, cy + s * (p.head_ry * 0.45)},
                     {back - 2.4, cy + s * (p.head_ry * 0.55)},
                     {back - 1.4, cy + s * (p.head_ry + 2.6)}},
                    coat);
        art.polygon({{back + 1.2, cy + s * (p.head_ry * 0.55)},
                     {back - 1.2, cy + s * (p.head_ry * 0.62)},
                     {back - 0.9, cy + s * (p.head_ry + 1.2)}},
                    inner);
        break;
      case ears::tipped:
        art.polygon({{back + 2.6, cy + s * (p.head_ry * 0.45)},
                     {back - 2.2, cy + s * (p.head_ry * 0.5)},
                     {back + 0.8, cy + s * (p.head_ry + 2.2)}},
                    coat);
        break;
      case ears::floppy:
        art.ellipse(back + 1.5, cy + s * (p.head_ry + 0.6), 3.6, 2.1, s * 25, shade(coat, 0.8f));
        break;
      case ears::rose:
        art.ellipse(back - 0.5, cy + s * (p.head_ry * 0.8), 2.6, 1.5, s * -30, shade(coat, 0.85f));
        break;
    }
  }
}

// The silhouette: hips, chest, neck and head in one coat colour.
void paint_body(canvas& art, const body_plan& p, paint coat) {
  // Broad shoulders, a tucked waist, round haunches, a neck narrower than
  // the skull: the shape that says "dog" from above.
  art.ellipse((p.hip_x + p.chest_x) / 2, cy, (p.chest_x - p.hip_x) / 2 + 3, p.half_body * 0.74, 0, coat);
  art.ellipse(p.hip_x, cy, 6.8, p.half_body * 0.92, 0, coat);
  art.ellipse(p.chest_x, cy, 7.8, p.half_chest, 0, coat);
  art.ellipse(p.neck_x + 1.0, cy, 4.6, p.half_chest * 0.56, 0, coat);
  art.ellipse(p.head_x, cy, p.head_rx, p.head_ry, 0, coat);
  art.ellipse(p.snout_x, cy, p.snout_len * 0.6 + 1, 2.6, 0, coat);
}

void paint_markings(canvas& art, const dog_look& look, const body_plan& p, paint second, paint third) {
  art.set_mode(blend_mode::atop);
  art_random random(look.seed);
  switch (look.marks) {
    case pattern::solid:
      break;
    case pattern::saddle:
      art.ellipse((p.hip_x + p.chest_x) / 2 + 1, cy, (p.chest_x - p.hip_x) / 2 + 2, p.half_body * 0.7, 0, second);
      break;
    case pattern::husky:
      // Dark back and cap, pale fringe along the sides and a pale muzzle.
      art.ellipse((p.hip_x + p.chest_x) / 2, cy + p.half_body + 1.2, (p.chest_x - p.hip_x) / 2 + 9, 3.2, 0, second);
      art.ellipse((p.hip_x + p.chest_x) / 2, cy - p.half_body - 1.2, (p.chest_x - p.hip_x) / 2 + 9, 3.2, 0, second);
      art.ellipse(p.snout_x + 0.5, cy, p.snout_len * 0.7 + 1.5, 3.0, 0, second);
      art.circle(p.head_x + 1.2, cy - 2.4, 1.2, second);
      art.circle(p.head_x + 1.2, cy + 2.4, 1.2, second);
      break;
    case pattern::piebald: {
      const int patches = random.whole(2, 4);
      for (int i = 0; i < patches; ++i)
      {
        const double turn = random.real(0, 180), ry = random.real(3, 5.5), rx = random.real(3.5, 7);
        const double dy = random.real(-5, 5), x = random.real(p.hip_x - 4, p.chest_x + 4);
        art.ellipse(x, cy + dy, rx, ry, turn, second);
      }
      if (random.chance(0.5)) art.ellipse(p.head_x, cy + random.real(-2, 2), p.head_rx * 0.8, p.head_ry * 0.7, 0, second);
      break;
    }
    case pattern::ticked: {
      const int dots = random.whole(12, 22);
      for (int i = 0; i < dots; ++i)
      {
        const double r = random.real(0.8, 1.7), dy = random.real(-6.5, 6.5), x = random.real(p.hip_x - 5, p.neck_x + 4);
        art.circle(x, cy + dy, r, second);
      }
      break;
    }
    case pattern::blaze:
      // A white collar, a stripe up the face and a white tail tip.
      art.ellipse(p.neck_x + 1, cy, 3.2, p.half_chest + 1, 0, third);
      art.line(p.head_x - p.head_rx * 0.5, cy, p.nose_x, cy, 2.4, third);
      break;
    case pattern::brindle: {
      for (double x = p.hip_x - 5; x < p.neck_x + 2; x += random.real(2.6, 3.6))
        art.line(x, cy - 8, x + random.real(-2.5, 2.5), cy + 8, 0.9, with_alpha(second, 0.75f));
      break;
    }
    case pattern::split:
      art.rect(p.hip_x - 12, 0, (p.hip_x + p.chest_x) / 2 + random.real(-3, 3), frame_h, 0, second);
      break;
    case pattern::merle: {
      const int blots = random.whole(6, 11);
      for (int i = 0; i < blots; ++i)
      {
        const double turn = random.real(0, 180), ry = random.real(1.2, 2.6), rx = random.real(1.5, 3.4);
        const double dy = random.real(-6, 6), x = random.real(p.hip_x - 5, p.head_x + 2);
        art.ellipse(x, cy + dy, rx, ry, turn, with_alpha(second, 0.85f));
      }
      break;
    }
    case pattern::points:
      // Tan muzzle, brows and hind quarters on a dark coat.
      art.ellipse(p.snout_x, cy, p.snout_len * 0.65 + 1, 2.9, 0, second);
      art.circle(p.head_x + 1.0, cy - 2.3, 1.1, second);
      art.circle(p.head_x + 1.0, cy + 2.3, 1.1, second);
      art.ellipse(p.hip_x - 2, cy - p.half_body, 4.5, 2.2, 0, second);
      art.ellipse(p.hip_x - 2, cy + p.half_body, 4.5, 2.2, 0, second);
      break;
  }
  // The spine line and the shoulder blades catch the light from above.
  art.line(p.hip_x - 3, cy, p.neck_x, cy, 1.6, rgb(0xFFFFFF, 0.10f));
  art.ellipse(p.chest_x - 1, cy - 3, 3, 1.6, 0, rgb(0x000000, 0.08f));
  art.ellipse(p.chest_x - 1, cy + 3, 3, 1.6, 0, rgb(0x000000, 0.08f));
  art.set_mode(blend_mode::over);
}

void paint_face(canvas& art, const body_plan& p) {
  const paint eye = rgb(0x16120F);
  art.circle(p.head_x + p.head_rx * 0.35, cy - 2.2, 0.85, eye);
  art.circle(p.head_x + p.head_rx * 0.35, cy + 2.2, 0.85, eye);
  art.ellipse(p.nose_x - 0.4, cy, 1.3, 1.5, 0, rgb(0x1A1512));
}

void paint_dog(canvas& art, const dog_look& look) {
  const body_plan p = plan_for(look);
  const paint coat = rgb(look.base);
  const paint second = rgb(look.second);
  const paint third = rgb(look.third);
  const paint tail_tip = look.marks == pattern::blaze || look.marks == pattern::husky ? third : shade(coat, 1.1f);
  paint_tail(art, look, p, look.marks == pattern::split ? second : coat, tail_tip);
  paint_body(art, p, coat);
  paint_markings(art, look, p, second, third);
  paint_ears(art, look, p, look.marks == pattern::husky || look.marks == pattern::merle ? second : coat,
             mix(coat, rgb(0xD99A8A), 0.55f));
  paint_face(art, p);
  art.grain(0.025f + 0.05f * static_cast<float>(look.fluff), look.seed);
  style::rim(art, 1.2);
}

}  // namespace

std::vector<int> dog_body_ids() {
  std::vector<int> ids;
  for (int id = 1; id <= 81; ++id)
    if (id != 74) ids.push_back(id);
  for (int id = 224; id <= 227; ++id) ids.push_back(id);
  return ids;
}

void paint_dog_bodies(const picture_sink& sink) {
  std::set<std::tuple<int, int, int, int>> taken;
  const platform::Box bbox{cx - 22, cy - 8, cx + 24, cy + 8};
  for (int id : dog_body_ids()) {
    dog_look look{};
    if (!reward_look(id, look)) look = lot_look(id, taken);
    canvas art(frame_w, frame_h);
    paint_dog(art, look);
    emit(sink, "dog_body_" + std::to_string(id), art, cx, cy, bbox);
  }
}

void paint_dog_legs(const picture_sink& sink) {
  canvas art(frame_w, frame_h, dog_leg_frames);
  const paint leg = rgb(0x5E544C);
  const paint paw = rgb(0x3A332E);
  for (int f = 0; f < dog_leg_frames; ++f) {
    art.set_frame(f);
    // A soft shadow under the body, the same whichever way the team turns.
    art.ellipse(cx, cy, 19, 7, 0, rgb(0x1E2733, 0.12f));
    const double phase = 2 * pi * f / dog_leg_frames;
    // A rotary gallop: the fore legs reach while the hind legs push, and each
    // pair is a little out of step, left before right.
    struct leg_plan {
      double shoulder_x, side, offset;
    };
    const leg_plan legs[4] = {{cx + 6, -1, 0}, {cx + 6, 1, 0.6}, {cx - 9, -1, pi}, {cx - 9, 1, pi + 0.6}};
    for (const leg_plan& l : legs) {
      const double swing = std::sin(phase + l.offset);
      const double lift = 0.5 + 0.5 * std::cos(phase + l.offset);
      const double foot_x = l.shoulder_x + 8.5 * swing;
      const double foot_y = cy + l.side * (8.5 + 1.5 * lift);
      art.line(l.shoulder_x, cy + l.side * 4, foot_x, foot_y, 3.2, leg);
      art.circle(foot_x + 0.6 * swing, foot_y, 1.9, paw);
    }
  }
  style::rim(art, 1.0);
  emit(sink, "dog_legs", art, cx, cy, platform::Box{cx - 22, cy - 8, cx + 24, cy + 8});
}

void paint_dog_overlays(const picture_sink& sink) {
  // Hermes (36): little white wings at the shoulders, beating with the gallop.
  {
    canvas art(frame_w, frame_h, dog_leg_frames);
    for (int f = 0; f < dog_leg_frames; ++f) {
      art.set_frame(f);
      const double beat = std::sin(2 * pi * f / dog_leg_frames);
      for (int s = -1; s <= 1; s += 2) {
        const double spread = 9 + 4 * beat;
        const double root_x = cx + 3, root_y = cy + s * 4;
        for (int feather = 0; feather < 3; ++feather) {
          const double angle = (150 - feather * 22 + 12 * beat) * pi / 180;
          const double tip_x = root_x + std::cos(angle) * (spread - feather * 1.5);
          const double tip_y = root_y + s * std::sin(angle) * (spread - feather * 1.5);
          art.line(root_x, root_y, tip_x, tip_y, 3.2 - feather * 0.5, rgb(0xFBFBF7));
        }
      }
    }
    style::rim(art, 1.0);
    emit(sink, "dog_overlay_36", art, cx, cy);
  }
  // Grace (225): a halo over her head that glints as she runs.
  {
    canvas art(frame_w, frame_h, dog_leg_frames);
    for (int f = 0; f < dog_leg_frames; ++f) {
      art.set_frame(f);
      const double glint = 0.5 + 0.5 * std::sin(2 * pi * f / dog_leg_frames);
      art.ring(cx + 18, cy, 5.5, 1.8, rgb(0xF6D24A, 0.95f));
      art.ring(cx + 18, cy, 5.5, 3.6, rgb(0xFFF1A8, static_cast<float>(0.25 * glint)));
      const double a = 2 * pi * f / dog_leg_frames;
      art.circle(cx + 18 + 5.5 * std::cos(a), cy - 5.5 * std::sin(a), 1.3, rgb(0xFFFFFF, 0.9f));
    }
    emit(sink, "dog_overlay_225", art, cx, cy);
  }
}

}  // namespace assets
