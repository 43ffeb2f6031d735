/*
 * Draws and measures the pieces that camp screens are built from: text, the Back button, pictures
 * and the filling start control. Drawing and measuring go through one graphics service, which may
 * be absent; the functions then skip the drawing and return an empty or plain box, so callers need
 * no check of their own. Font, alignment, colour and opacity stay set on that service from one
 * call to the next, so each helper sets what it depends on before it draws.
 */
#include "camp/camp_controls.h"

#include <algorithm>
#include <string>

#include "assets/registry.h"
#include "camp/draw_camp.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

namespace {

platform::Gfx* gfx() { return platform::services().gfx; }

// Alignment is set along with the font because the callers treat x and y as the top left corner of
// the text; a leftover centre alignment would shift it.
void use_font(platform::Gfx& graphics, assets::font_role role) {
  graphics.set_font(assets::font(role));
  graphics.set_halign(platform::HAlign::left);
  graphics.set_valign(platform::VAlign::top);
}

}  // namespace

void camp_clear_screen() {
  if (platform::Gfx* graphics = gfx()) graphics->clear(camp_background);
}

platform::Box camp_text(double x, double y, std::string_view text, assets::font_role role, platform::Color colour,
                        double wrap) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return platform::Box{x, y, x, y};
  use_font(*graphics, role);
  graphics->set_color(colour);
  graphics->set_alpha(1);
  graphics->draw_text_ext(x, y, text, -1, wrap);
  return text_box(x, y, text, -1, wrap);
}

// Measures exactly as camp_text does but paints nothing, so a layout can be worked out before
// anything is drawn. text_box is given no font, which is why use_font has to run first.
platform::Box camp_text_extent(double x, double y, std::string_view text, assets::font_role role, double wrap) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return platform::Box{x, y, x, y};
  use_font(*graphics, role);
  return text_box(x, y, text, -1, wrap);
}

double camp_line_height(assets::font_role role) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return 0;
  use_font(*graphics, role);
  // The sample has a capital and a descender, so that the height covers both.
  return graphics->text_height("Ag");
}

platform::Box finger_sized(const platform::Box& box) {
  // Grows the box up and down equally and leaves the width alone. If finger_height were 100, a box
  // 60 high would gain 20 at each end; a box already tall enough has its negative difference cut
  // to 0 and comes back unchanged.
  const double grow = std::max(0.0, (finger_height - box.height()) / 2);
  return platform::Box{box.left, box.top - grow, box.right, box.bottom + grow};
}

void outline_tapped(const platform::Box& box) {
  platform::Gfx* graphics = gfx();
  if (!graphics) return;
  graphics->set_color(camp_yellow);
  graphics->set_alpha(1);
  graphics->draw_rectangle(box.left, box.top, box.right, box.bottom, true);
  graphics->set_color(platform::c_white);
}

namespace {

// Room left around the Back text inside its plate, px.
constexpr double back_pad_x = 24, back_pad_y = 28;

}  // namespace

platform::Box camp_back_box(std::string_view label) {
  // Right-aligned 32 px from the edge, its text ending 64 px above the bottom;
  // the box runs on to the edge, where a thumb reaches for it.
  const platform::Box text = camp_text_extent(0, 0, label, assets::font_role::hud, -1);
  // The text was measured at 0, 0 for its size alone; its place is worked out here from the far
  // corner of the room.
  const double left = room_width - camp_margin - text.width();
  const double top = room_height - spacing_small - text.height();
  return platform::Box{left - back_pad_x, top - back_pad_y, static_cast<double>(room_width),
                       top + text.height() + back_pad_y};
}

bool camp_back_tapped(const draw_camp& camp, std::string_view label) {
  return tap_control(camp_back_box(label), &camp.scroll);
}

// Takes its box from the same function as camp_back_tapped, so with the same label the button seen
// and the area that answers agree.
void draw_camp_back(std::string_view label) {
  const platform::Box box = camp_back_box(label);
  // The plate stops short of the edge and carries a faint frame, so that over
  // scrolled content it reads as a button lying on top, not as a hole.
  const platform::Box plate{box.left, box.top, room_width - camp_margin + back_pad_x, box.bottom};
  if (platform::Gfx* graphics = gfx()) {
    graphics->set_color(camp_background);
    graphics->set_alpha(1);
    graphics->draw_rectangle(plate.left, plate.top, plate.right, plate.bottom, false);
    graphics->set_color(platform::c_white);
    graphics->set_alpha(0.45);
    graphics->draw_rectangle(plate.left, plate.top, plate.right, plate.bottom, true);
    // A second frame 1 px further in makes the line two pixels thick.
    graphics->draw_rectangle(plate.left + 1, plate.top + 1, plate.right - 1, plate.bottom - 1, true);
    graphics->set_alpha(1);
  }
  camp_text(box.left + back_pad_x, box.top + back_pad_y, label, assets::font_role::hud, platform::c_white, -1);
}

bool camp_back_control(draw_camp& camp, std::string_view label) {
  // The tap is kept and returned after drawing, so the button is still painted in the frame in
  // which it is tapped.
  const bool tapped = camp_back_tapped(camp, label);
  draw_camp_back(label);
  return tapped;
}

bool camp_back_key_pressed() {
  const platform::Input* input = platform::services().input;
  return input && input->key_pressed(platform::Key::backspace);
}

// Places a picture by its bottom right corner. The sprite is drawn at its origin, so the scaled
// origin is added to the box's corner: 100 wide with the origin at 50, scale 2 and right = 400
// gives left = 200 and a drawing position of 300. A missing picture gives an empty box at the
// corner.
platform::Box draw_picture_right(std::string_view role, double right, double bottom, double scale, double alpha) {
  const platform::Sprite* picture = assets::sprite(role);
  if (!picture) return platform::Box{right, bottom, right, bottom};
  const double width = picture->width * scale, height = picture->height * scale;
  const platform::Box box{right - width, bottom - height, right, bottom};
  if (platform::Gfx* graphics = gfx())
    graphics->draw_sprite_ext(picture, 0, box.left + picture->xorigin * scale, box.top + picture->yorigin * scale,
                              scale, scale, 0, platform::c_white, alpha);
  return box;
}

platform::Box picture_extent(std::string_view role, double scale) {
  const platform::Sprite* picture = assets::sprite(role);
  if (!picture) return platform::Box{0, 0, 0, 0};
  return platform::Box{0, 0, picture->width * scale, picture->height * scale};
}

platform::Box draw_picture_centred(std::string_view role, double centre_x, double top, double scale, double alpha) {
  const platform::Sprite* picture = assets::sprite(role);
  if (!picture) return platform::Box{centre_x, top, centre_x, top};
  const double width = picture->width * scale, height = picture->height * scale;
  // Turns the middle and the top into the corner that draw_picture_right expects: a scaled width
  // of 100 around 300 gives a right edge of 350.
  return draw_picture_right(role, centre_x + width / 2, top + height, scale, alpha);
}

void camp_sound(std::string_view role, int mode) { sound_play_level(assets::sound(role), global.volume_sfx, mode); }

namespace {
// #E5E5E5 at this opacity over the camp's background is about #4D5863:
// white on it reads at 7 : 1.
constexpr double start_fill_alpha = 0.22;
}  // namespace

void draw_start_fill(draw_camp& camp, const platform::Box& control) {
  camp.holder.draw_in(camp.bar, control, start_fill_alpha, 0, platform::Color::hex(0xE5E5E5), platform::c_black);
}

void start_snow(const draw_camp& camp, bool grew, const platform::Box& control) {
  // Lets a flake go only when the caller reports growth and the holder's counter is above zero.
  if (!grew || camp.holder.counter <= 0) return;
  // Somewhere along the filled part of the control's bottom edge, clear of
  // its label.
  const double along = platform::rng().random_int(0, room_width) / static_cast<double>(room_width);
  // A share of 0 puts the flake at fillx and a share of 1 at the other end of the fill: with fillx
  // 300, fill_dist 200 and a share of 0.25 it starts at 250.
  spawn_particle_snow(camp.bar.fillx - camp.bar.fill_dist * along, control.bottom, 5, 400, 1);
}
