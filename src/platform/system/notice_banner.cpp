/*
 * Queues notices and draws the front one as a sliding banner. Time is counted in calls to draw,
 * not seconds: each call ages the front notice by one, and after 240 an ordinary notice gives way
 * to the next. Line wrapping waits for the first draw because it needs the fonts, and its result
 * is kept in the notice.
 */
#include "platform/system/notice_banner.h"

#include <algorithm>

#include "platform/draw/gfx.h"

namespace platform {

namespace {

constexpr double margin = 24, inset = 24;
constexpr double title_line = 42, text_line = 34;  // px per line
constexpr std::size_t title_lines_max = 2, text_lines_max = 3;

// Wrapped with the current font as every text is (a word wider than the box
// broken inside it), at most `max_lines` lines.
std::vector<std::string> wrap(Gfx& gfx, const std::string& text, double width, std::size_t max_lines) {
  std::vector<std::string> lines = gfx.wrapped_lines(text, width);
  if (lines.size() > max_lines) {
    // More than the banner holds: the last line shown ends in an ellipsis.
    lines.resize(max_lines);
    std::string& last = lines.back();
    // The UTF-8 bytes of the ellipsis; characters come off the end of the line until both fit the
    // width.
    const std::string ellipsis = "\xE2\x80\xA6";
    while (!last.empty() && gfx.text_width(last + ellipsis) > width) last = cut_text(last, last.size() - 1);
    last += ellipsis;
  }
  // An empty text must take up no line in the banner's height.
  if (lines.size() == 1 && lines.front().empty()) lines.clear();
  return lines;
}

}  // namespace

std::string cut_text(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // text[end] is the first byte left out. Cutting the two-byte "é" to 1 byte finds a continuation
  // byte there and backs off to 0, so the character goes whole.
  std::size_t end = bytes;
  // Back off continuation bytes (10xxxxxx) to the start of their character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void NoticeBanner::show(const std::string& title, const std::string& text) {
  // A full queue drops the newcomer and keeps those already waiting.
  if (queue_.size() >= queue_max) return;
  auto one_line = [](std::string value, std::size_t bytes) {
    value = cut_text(value, bytes);
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return value;
  };
  queue_.push_back(Notice{one_line(title, title_bytes_max), one_line(text, text_bytes_max), {}, {}, false, false});
}

void NoticeBanner::show_lasting(const std::string& title, const std::string& text) {
  // Emptying the queue first means show cannot refuse the notice, and makes it the front one
  // marked below. Notices queued after it stay behind it, since a lasting notice is not popped.
  queue_.clear();
  age_ = 0;
  show(title, text);
  queue_.front().lasting = true;
}

std::vector<std::string> NoticeBanner::titles() const {
  std::vector<std::string> result;
  for (const Notice& notice : queue_) result.push_back(notice.title);
  return result;
}

void NoticeBanner::draw(Gfx& gfx) {
  if (queue_.empty()) return;
  Notice& notice = queue_.front();
  // The drawing state is shared with the rest of the frame, so it is saved here and put back after
  // the banner is drawn.
  const Color saved_color = gfx.color();
  const double saved_alpha = gfx.alpha();
  const Font* saved_font = gfx.font();
  const Blend saved_blend = gfx.blend();
  const HAlign saved_halign = gfx.halign();
  const VAlign saved_valign = gfx.valign();
  const Font* bold = gfx.load_font("Lato", "Bold", 34);
  const Font* regular = gfx.load_font("Lato", "Regular", 28);
  const double width = view_width - 2 * (margin + inset);
  // A font that did not load leaves its lines empty, so they add no height and are not drawn.
  if (!notice.laid_out) {
    notice.laid_out = true;
    if (bold) gfx.set_font(bold), notice.title_lines = wrap(gfx, notice.title, width, title_lines_max);
    if (regular) gfx.set_font(regular), notice.text_lines = wrap(gfx, notice.text, width, text_lines_max);
  }
  // Slides in over 15 frames and out over the last 15.
  const int in = std::min(age_, 15), out = notice.lasting ? 15 : std::min(frames_shown - age_, 15);
  // From 0 (hidden) to 1 (in place): age 3 gives 0.2, and age 239, the last, gives 1/15.
  const double shown = std::min(in, out) / 15.0;
  const double height = 14 + 24 + title_line * static_cast<double>(notice.title_lines.size()) +
                        text_line * static_cast<double>(notice.text_lines.size()) + margin;
  // With one title line and one text line the height is 138: at shown 0 the top is -114 and the
  // bottom edge 0, just out of view; at 1 the top is 24.
  const double top = -height + height * shown + margin;
  gfx.set_blend(Blend::normal);
  gfx.set_alpha(0.92);
  gfx.set_color(Color::hex(0x1B2A3A));
  gfx.draw_rectangle(margin, top, view_width - margin, top + height - margin, false);
  gfx.set_halign(HAlign::left);
  gfx.set_valign(VAlign::top);
  gfx.set_alpha(1);
  gfx.set_color(c_white);
  double y = top + 14;
  if (bold) {
    gfx.set_font(bold);
    for (const std::string& line : notice.title_lines) gfx.draw_text(margin + inset, y, line), y += title_line;
  }
  if (regular) {
    gfx.set_font(regular);
    for (const std::string& line : notice.text_lines) gfx.draw_text(margin + inset, y, line), y += text_line;
  }
  gfx.set_font(saved_font);
  gfx.set_color(saved_color);
  gfx.set_alpha(saved_alpha);
  gfx.set_blend(saved_blend);
  gfx.set_halign(saved_halign);
  gfx.set_valign(saved_valign);
  if (notice.lasting) {
    // Stopping at 15 keeps it fully slid in and the counter from growing.
    age_ = std::min(age_ + 1, 15);
  } else if (++age_ >= frames_shown) {
    queue_.pop_front();
    // The next notice starts its own slide from the beginning.
    age_ = 0;
  }
}

}  // namespace platform
