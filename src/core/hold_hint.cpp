#include "core/hold_hint.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/cursor.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

constexpr double padding_x = 24, padding_y = 12;  // px round the text
constexpr double gap = 12;                         // px between label and control
constexpr double edge = 8;                         // px kept from the room's sides
constexpr platform::Color plate = platform::Color::hex(0x101820);

const platform::Font* hint_font() { return assets::loaded() ? assets::font(assets::font_role::hud) : nullptr; }

}  // namespace

platform::Box hold_hint::label_box() const {
  platform::Gfx* gfx = platform::services().gfx;
  double width = 260, height = 48;
  if (gfx) {
    const platform::Font* previous = gfx->font();
    gfx->set_font(hint_font());
    width = gfx->text_width(hold_hint_text) + 2 * padding_x;
    height = gfx->text_height(hold_hint_text) + 2 * padding_y;
    gfx->set_font(previous);
  }
  // Beside the control when the row has room for it, level with it, so it
  // covers nothing the player reads above or below (a count, a total).
  const double middle = std::clamp((at.top + at.bottom) / 2, edge + height / 2, room_height - edge - height / 2);
  if (room_width - edge - (at.right + gap) >= width)
    return {at.right + gap, middle - height / 2, at.right + gap + width, middle + height / 2};
  if (at.left - gap - edge >= width) return {at.left - gap - width, middle - height / 2, at.left - gap, middle + height / 2};
  // On a row as wide as the screen, over the row itself, which is the
  // control the finger just left, when it is tall enough to hold it.
  const double centre = std::clamp((at.left + at.right) / 2, edge + width / 2, room_width - edge - width / 2);
  if (at.bottom - at.top >= height && at.top >= 0 && at.bottom <= room_height)
    return {centre - width / 2, middle - height / 2, centre + width / 2, middle + height / 2};
  // A thin row: above it (under it near the top edge), inside the room.
  double top = at.top - gap - height;
  if (top < edge) top = at.bottom + gap;
  top = std::clamp(top, edge, room_height - edge - height);
  return {centre - width / 2, top, centre + width / 2, top + height};
}

void hold_hint::draw() const {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx || frames <= 0) return;
  const platform::Box box = label_box();
  // Full opacity until fewer than 15 frames are left, then a linear fade: 6 left gives 0.4.
  const double fade = std::min(1.0, frames / static_cast<double>(fade_frames));
  const platform::Color colour = gfx->color();
  const double alpha = gfx->alpha();
  const platform::Font* font = gfx->font();
  const platform::HAlign halign = gfx->halign();
  const platform::VAlign valign = gfx->valign();

  gfx->set_alpha(0.92 * fade);
  gfx->set_color(plate);
  gfx->draw_rectangle(box.left, box.top, box.right, box.bottom, false);
  gfx->set_alpha(fade);
  gfx->set_color(platform::c_white);
  gfx->draw_rectangle(box.left, box.top, box.right, box.bottom, true);
  gfx->set_font(hint_font());
  gfx->set_halign(platform::HAlign::center);
  gfx->set_valign(platform::VAlign::middle);
  gfx->draw_text((box.left + box.right) / 2, (box.top + box.bottom) / 2, hold_hint_text);

  gfx->set_color(colour);
  gfx->set_alpha(alpha);
  gfx->set_font(font);
  gfx->set_halign(halign);
  gfx->set_valign(valign);
}

void hold_hint::dump(nlohmann::json& out) const {
  if (frames <= 0) return;
  const platform::Box box = label_box();
  out["hold_hint"] = {{"text", hold_hint_text}, {"frames", frames}, {"box", {box.left, box.top, box.right, box.bottom}}};
}

void show_hold_hint(const platform::Box& control) {
  if (cursor* pointer = cursor_instance()) pointer->hint.show(control);
}
