/*
 * Queues notices and draws the front one, restoring the drawing state afterwards. Age counts calls
 * to draw rather than time, so a notice advances only when drawn.
 */
#include "platform/notice_banner.h"

#include <algorithm>

#include "platform/gfx.h"

namespace platform {

void NoticeBanner::show(const std::string& title, const std::string& text) { queue_.push_back(Notice{title, text}); }

void NoticeBanner::draw(Gfx& gfx) {
  if (queue_.empty()) return;
  // This reference is valid until the pop at the end, so the notice must not be used after it.
  const Notice& notice = queue_.front();
  // Slides in over 15 frames and out over the last 15.
  const int in = std::min(age_, 15), out = std::min(frames_shown - age_, 15);
  const double shown = std::min(in, out) / 15.0;
  // At age 0 top is -126 and the rectangle's lower edge is 0, just out of view; from age 15 to 225
  // top rests at 24.
  const double height = 150, top = -height + height * shown + 24;
  const Color saved_color = gfx.color();
  const double saved_alpha = gfx.alpha();
  const Font* saved_font = gfx.font();
  const Blend saved_blend = gfx.blend();
  const HAlign saved_halign = gfx.halign();
  const VAlign saved_valign = gfx.valign();
  gfx.set_blend(Blend::normal);
  gfx.set_alpha(0.92);
  gfx.set_color(Color::hex(0x1B2A3A));
  gfx.draw_rectangle(24, top, view_width - 24, top + height - 24, false);
  gfx.set_halign(HAlign::left);
  gfx.set_valign(VAlign::top);
  gfx.set_alpha(1);
  gfx.set_color(c_white);
  // If a font cannot be had, its line is left out but the banner still ages.
  if (const Font* bold = gfx.load_font("Lato", "Bold", 34)) {
    gfx.set_font(bold);
    gfx.draw_text(48, top + 14, notice.title);
  }
  if (const Font* regular = gfx.load_font("Lato", "Regular", 28)) {
    gfx.set_font(regular);
    gfx.draw_text_ext(48, top + 60, notice.text, -1, view_width - 96);
  }
  gfx.set_font(saved_font);
  gfx.set_color(saved_color);
  gfx.set_alpha(saved_alpha);
  gfx.set_blend(saved_blend);
  gfx.set_halign(saved_halign);
  gfx.set_valign(saved_valign);
  if (++age_ >= frames_shown) {
    queue_.pop_front();
    age_ = 0;
  }
}

}  // namespace platform
