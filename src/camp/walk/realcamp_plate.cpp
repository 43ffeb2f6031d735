/*
 * Measures a text, fills a plate behind it and draws the text on top. The plated form keeps that
 * order because the opaque plate would cover a text drawn first. Font and alignment come from the
 * Gfx, so they must be set before the call and stay unchanged between measuring and drawing.
 */
#include "camp/walk/realcamp_plate.h"

#include "platform/draw/gfx.h"

namespace {

constexpr double shadow_offset = 2;  // px

}  // namespace

platform::Box realcamp_text_box(platform::Gfx& gfx, double x, double y, std::string_view text, double separation,
                                double wrap) {
  const double width = gfx.text_width(text, separation, wrap), height = gfx.text_height(text, separation, wrap);
  double left = x, top = y;
  // Left and top alignment need no shift. A centred text 200 px wide at x 500 spans 400 to 600;
  // right-aligned, it spans 300 to 500.
  if (gfx.halign() == platform::HAlign::center) left -= width / 2;
  if (gfx.halign() == platform::HAlign::right) left -= width;
  if (gfx.valign() == platform::VAlign::middle) top -= height / 2;
  if (gfx.valign() == platform::VAlign::bottom) top -= height;
  return {left, top, left + width, top + height};
}

void draw_realcamp_plate(platform::Gfx& gfx, const platform::Box& text_box) {
  gfx.set_color(realcamp_plate_colour);
  gfx.draw_rectangle(text_box.left - realcamp_plate_padding, text_box.top - realcamp_plate_padding,
                     text_box.right + realcamp_plate_padding, text_box.bottom + realcamp_plate_padding, false);
}

void draw_realcamp_text(platform::Gfx& gfx, double x, double y, std::string_view text, double separation,
                        double wrap) {
  gfx.set_color(platform::c_black);
  gfx.draw_text_ext(x + shadow_offset, y + shadow_offset, text, separation, wrap);
  gfx.set_color(realcamp_text_grey);
  gfx.draw_text_ext(x, y, text, separation, wrap);
  // The colour is left white, whatever it was before the call.
  gfx.set_color(platform::c_white);
}

platform::Box draw_realcamp_plated_text(platform::Gfx& gfx, double x, double y, std::string_view text,
                                        double separation, double wrap) {
  const platform::Box box = realcamp_text_box(gfx, x, y, text, separation, wrap);
  draw_realcamp_plate(gfx, box);
  draw_realcamp_text(gfx, x, y, text, separation, wrap);
  // This box already includes the padding, so passing it to draw_realcamp_plate would pad it
  // twice.
  return {box.left - realcamp_plate_padding, box.top - realcamp_plate_padding, box.right + realcamp_plate_padding,
          box.bottom + realcamp_plate_padding};
}
