/*
 * Draws short texts as pen strokes on a canvas. Each character is looked up as a list of strokes
 * on a small grid, scaled by a sixth of the letter height and moved to the pen position, which
 * then advances by a fixed step. The width function repeats the same spacing arithmetic without
 * drawing, so a caller can place a text before painting it; the two must change together.
 */
#include "assets/stroke_text.h"

#include <cctype>
#include <vector>

namespace assets {

namespace {

using stroke = std::vector<platform::Point>;

// Glyphs on a 4 x 6 grid (x right, y down), each a list of strokes.
std::vector<stroke> glyph(char c) {
  // Lower-case letters share the capitals' shapes. The cast matters because toupper is undefined
  // for negative values other than EOF, and a plain char may be negative.
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}};
    case 'B': return {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{0, 0}, {2.7, 0}, {3.6, 0.8}, {3.6, 2.2}, {2.7, 3}}};
    case 'C': return {{{4, 0.6}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5.4}}};
    case 'D': return {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'F': return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    case 'G': return {{{4, 0.6}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {2.3, 3.5}}};
    case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'I': return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
    case 'J': return {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.3, 2.7}, {4, 6}}};
    case 'L': return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M': return {{{0, 6}, {0, 0}, {2, 3.5}, {4, 0}, {4, 6}}};
    case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    // Closed shapes repeat their first point at the end, so the outline is closed by the stroke
    // itself.
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'P': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}};
    case 'Q': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.5, 4.5}, {4.2, 6.2}}};
    case 'R': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
    case 'S': return {{{4, 0.8}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5.2}}};
    case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'U': return {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'W': return {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}};
    case 'X': return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    case 'Y': return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    case 'Z': return {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    // The slash is what tells zero from the letter O, whose outline is the same.
    case '0': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{3.6, 0.8}, {0.4, 5.2}}};
    case '1': return {{{0.8, 1.2}, {2.2, 0}, {2.2, 6}}, {{0.8, 6}, {3.6, 6}}};
    case '2': return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.3}, {0, 6}, {4, 6}}};
    case '3': return {{{0, 0.8}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.5, 3}}, {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5.2}}};
    case '4': return {{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}};
    case '5': return {{{4, 0}, {0.3, 0}, {0, 2.8}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5.2}}};
    case '6': return {{{3.8, 0.6}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0.2, 3}}};
    case '7': return {{{0, 0}, {4, 0}, {1.5, 6}}};
    case '8': return {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
    case '9': return {{{3.8, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0.2, 5.4}}};
    // The upright runs from -0.3 to 6.3, so at height 30 it sticks out 1.5 px above and below the
    // letter box. Q's tail also leaves the box a little.
    case '$': return {{{4, 1.3}, {3, 0.6}, {1, 0.6}, {0, 1.5}, {0, 2.2}, {1, 3}, {3, 3}, {4, 3.8}, {4, 4.5}, {3, 5.4}, {1, 5.4}, {0, 4.7}}, {{2, -0.3}, {2, 6.3}}};
    case '-': return {{{0.5, 3}, {3.5, 3}}};
    case '+': return {{{0.5, 3}, {3.5, 3}}, {{2, 1.5}, {2, 4.5}}};
    case '!': return {{{2, 0}, {2, 4}}, {{2, 5.8}, {2, 6}}};
    case '?': return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 3.5}, {2, 4.2}}, {{2, 5.8}, {2, 6}}};
    case '.': return {{{2, 5.8}, {2, 6}}};
    case '#': return {{{1.3, 0}, {0.9, 6}}, {{3.1, 0}, {2.7, 6}}, {{0, 2}, {4, 2}}, {{0, 4}, {4, 4}}};
    // An unknown character, the space included, has no strokes but still moves the pen. In UTF-8
    // text each byte of a longer character leaves its own gap.
    default: return {};
  }
}

}  // namespace

double stroke_text_width(std::string_view text, double height) {
  const double unit = height / 6;
  // Each letter takes 4 units plus a gap of 1.6, and the last one has no gap after it. Four
  // characters at height 30 give (22.4 - 1.6) * 5 = 104 px. Without the test, an empty text would
  // come out negative.
  return text.empty() ? 0 : (text.size() * 5.6 - 1.6) * unit;
}

double stroke_text(canvas& art, std::string_view text, double x, double y, double height, double weight,
                   const brush& ink) {
  const double unit = height / 6;
  double pen = x;
  for (char c : text) {
    for (const stroke& s : glyph(c)) {
      std::vector<platform::Point> points;
      for (const auto& p : s) points.push_back({pen + p.x * unit, y + p.y * unit});
      // Catches the dots of the full stop, exclamation and question marks, which are upright
      // strokes only 0.2 units long, and draws them round. Comparing x exactly works because both
      // ends go through the same arithmetic from the same grid value. The dot is centred on the
      // second point, so a dot's lower end must be listed last.
      if (points.size() == 2 && points[0].x == points[1].x && std::abs(points[0].y - points[1].y) < unit * 0.3)
        art.circle(points[0].x, points[1].y, weight * 0.6, ink);
      else
        art.polyline(points, weight, ink);
    }
    pen += 5.6 * unit;
  }
  // Takes back the gap added after the last letter, so the result is the inked width and not the
  // next pen position.
  return pen - x - 1.6 * unit;
}

}  // namespace assets
