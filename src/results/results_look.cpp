/*
 * Draws and measures the text, pictures, fills and hold rows that the result pages are built from.
 * Drawing calls return the box they cover, so a page can stack its pieces by passing one box's
 * bottom on as the next top. Each extent function repeats the measuring of its drawing twin, and
 * the two must stay in step or centred pieces will shift. Without graphics or a sprite, the box
 * collapses to a point and layout carries on.
 */
#include "results/results_look.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/cursor.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "platform/draw/sprite.h"
#include "platform/services.h"

namespace {

platform::Gfx* gfx() { return platform::services().gfx; }

// Must run before text is measured as well as drawn, since the box depends on the font and
// alignment in force.
void use_font(platform::Gfx& graphics, assets::font_role role, platform::HAlign halign) {
  graphics.set_font(assets::font(role));
  graphics.set_halign(halign);
  graphics.set_valign(platform::VAlign::top);
}

void reset_alignment(platform::Gfx& graphics) {
  graphics.set_halign(platform::HAlign::left);
  graphics.set_valign(platform::VAlign::top);
}

}  // namespace

platform::Box results_text(double x, double y, std::string_view text, assets::font_role role, platform::Color colour,
                           platform::HAlign halign, double wrap) {
  platform::Gfx* graphics = gfx();
  // A box of no size at the given point keeps the caller's running y valid, though it does not
  // advance.
  if (!graphics) return platform::Box{x, y, x, y};
  use_font(*graphics, role, halign);
  graphics->set_color(colour);
  graphics->set_alpha(1);
  graphics->draw_text_ext(x, y, text, -1, wrap);
  // Measured before the alignment is reset, with the same wrap as the drawing. After the reset, a
  // centred text would be measured as if it started at x.
  const platform::Box box = text_box(x, y, text, -1, wrap);
  reset_alignment(*graphics);
  return box;
}

platform::Box results_text_extent(double x, double y, std::string_view text, assets::font_role role,
                                  platform::HAlign halign, double wrap) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return platform::Box{x, y, x, y};
  use_font(*graphics, role, halign);
  const platform::Box box = text_box(x, y, text, -1, wrap);
  // Only the alignment is put back; the role's font stays selected after a mere measurement.
  reset_alignment(*graphics);
  return box;
}

platform::Box results_picture(std::string_view role, double centre_x, double top, double xscale, double yscale,
                              double angle, double alpha) {
  const platform::Sprite* picture = assets::sprite(role);
  if (!picture) return platform::Box{centre_x, top, centre_x, top};
  // The scales' signs are dropped for the size, so a mirrored picture still has a positive width
  // and height.
  const double width = picture->width * std::abs(xscale), height = picture->height * std::abs(yscale);
  const platform::Box box{centre_x - width / 2, top, centre_x + width / 2, top + height};
  // The sprite is drawn by its origin, so the origin's scaled offset is added to the box's corner.
  // A sprite 100 wide at scale 3 centred on 400 has its left edge at 250; with xorigin 50 it is
  // drawn at 400, with xorigin 0 at 250. The box ignores the angle.
  if (platform::Gfx* graphics = gfx())
    graphics->draw_sprite_ext(picture, 0, box.left + picture->xorigin * std::abs(xscale),
                              top + picture->yorigin * std::abs(yscale), xscale, yscale, angle, platform::c_white,
                              alpha);
  return box;
}

platform::Box results_picture_extent(std::string_view role, double centre_x, double top, double xscale,
                                     double yscale) {
  const platform::Sprite* picture = assets::sprite(role);
  if (!picture) return platform::Box{centre_x, top, centre_x, top};
  const double width = picture->width * std::abs(xscale), height = picture->height * std::abs(yscale);
  return platform::Box{centre_x - width / 2, top, centre_x + width / 2, top + height};
}

void results_fill(const platform::Box& box, platform::Color colour) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return;
  // The caller's colour is saved and restored, but the alpha stays at 1.
  const platform::Color previous = graphics->color();
  graphics->set_color(colour);
  graphics->set_alpha(1);
  graphics->draw_rectangle(box.left, box.top, box.right, box.bottom, false);
  graphics->set_color(previous);
}

void results_clear(platform::Color colour) {
  if (platform::Gfx* graphics = gfx()) graphics->clear(colour);
}

platform::Box finger_row(const platform::Box& box) {
  // A box 40 px tall grows by 24 on each side to reach 88. One of 100 px would give a negative
  // value, so the floor of 0 leaves it as it is.
  const double grow = std::max(0.0, (results_look::finger - box.height()) / 2);
  return platform::Box{box.left, box.top - grow, box.right, box.bottom + grow};
}

void results_sound(std::string_view role, int mode) {
  sound_play_level(assets::sound(role), global.volume_sfx, mode);
}

hold_row draw_hold_row(hold_control& hold, bar_result& bar, double top, double height, std::string_view label,
                       assets::font_role role, bool condition) {
  hold_row result;
  result.row = row_box(top, height);
  // Taken before the update, so the two counts can be compared to tell whether the hold advanced
  // this frame.
  const int before = hold.counter;
  result.fired = hold.update(result.row, condition);
  // Firing counts as growth by itself, whatever count the update leaves behind.
  result.grew = hold.counter > before || result.fired;
  // Drawn after the test, so the bar shows this frame's count; the label sits
  // on it, centred.
  const double middle = top + height / 2;
  // The bar is drawn through the caller's bar_result, whose fill position draw_report_main then
  // uses to place its snow.
  hold.draw_in(bar, result.row, 1, 1, results_look::hold_green, platform::c_black);
  const platform::Box extent = results_text_extent(results_look::centre_x, 0, label, role, platform::HAlign::center);
  results_text(results_look::centre_x, middle - extent.height() / 2, label, role, results_look::text,
               platform::HAlign::center);
  return result;
}

