/*
 * Supplies the text, panels, pictures and rows that the menu views are built from, and the sizes
 * they lay themselves out by. `menu_text` returns the extent of what it drew; views continue below
 * its bottom edge or pass it through `finger_box` to get a hit box. The helpers share the drawing
 * state held by `gfx`, so each sets the font, colour or alpha it depends on. Without a `gfx` they
 * draw nothing and text measures as empty, so layout code can still run.
 */
#include "menu/menu_look.h"

#include <algorithm>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/sound_level.h"
#include "platform/files/config.h"
#include "platform/services.h"
#include "platform/system/browser.h"

platform::Box menu_text(double x, double y, std::string_view text, assets::font_role role, platform::Color colour,
                        double wrap, platform::HAlign halign, platform::VAlign valign) {
  platform::Gfx* gfx = platform::services().gfx;
  // An empty box at the anchor lets a caller that reads `.bottom` carry on from `y`.
  if (!gfx) return platform::Box{x, y, x, y};
  gfx->set_font(assets::font(role));
  gfx->set_color(colour);
  gfx->set_alpha(1);
  gfx->set_halign(halign);
  gfx->set_valign(valign);
  gfx->draw_text_ext(x, y, text, -1, wrap);
  // `text_box` is not passed the font or the alignment, so it must run while both are still set,
  // before the resets below.
  const platform::Box extent = text_box(x, y, text, -1, wrap);
  gfx->set_halign(platform::HAlign::left);
  gfx->set_valign(platform::VAlign::top);
  return extent;
}

// Measures without drawing, for boxes that must be sized before their text. The font of `role`
// stays selected afterwards.
double menu_text_width(std::string_view text, assets::font_role role, double wrap) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return 0;
  gfx->set_font(assets::font(role));
  return gfx->text_width(text, -1, wrap);
}

double menu_text_height(std::string_view text, assets::font_role role, double wrap) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return 0;
  gfx->set_font(assets::font(role));
  return gfx->text_height(text, -1, wrap);
}

// Each axis is treated alone and grows about its centre, so a wide but short label gains height
// and keeps its width. A side already long enough is unchanged, and an empty box becomes a full
// finger square.
platform::Box finger_box(const platform::Box& box) {
  platform::Box grown = box;
  if (grown.width() < menu_look::finger) {
    const double centre = (box.left + box.right) / 2;
    grown.left = centre - menu_look::finger / 2;
    grown.right = centre + menu_look::finger / 2;
  }
  if (grown.height() < menu_look::finger) {
    const double centre = (box.top + box.bottom) / 2;
    grown.top = centre - menu_look::finger / 2;
    grown.bottom = centre + menu_look::finger / 2;
  }
  return grown;
}

void draw_picture_fit(const platform::Sprite* sprite, const platform::Box& slot) {
  platform::Gfx* gfx = platform::services().gfx;
  // The size checks also protect the divisions below from a zero width or height.
  if (!gfx || !sprite || sprite->width <= 0 || sprite->height <= 0) return;
  // The smaller ratio fits the whole picture without distortion, enlarging small ones too. A 512
  // by 256 picture in a 256 by 256 slot gets min(0.5, 1) = 0.5 and is drawn 256 by 128, with 64 px
  // free above and below.
  const double scale = std::min(slot.width() / sprite->width, slot.height() / sprite->height);
  // Top-left of the scaled frame, then back to where its origin lands.
  const double left = (slot.left + slot.right - sprite->width * scale) / 2;
  const double top = (slot.top + slot.bottom - sprite->height * scale) / 2;
  gfx->draw_sprite_ext(sprite, 0, left + sprite->xorigin * scale, top + sprite->yorigin * scale, scale, scale, 0,
                       platform::c_white, 1);
}

void draw_panel(const platform::Box& box, platform::Color colour) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->set_color(colour);
  gfx->set_alpha(1);
  gfx->draw_rectangle(box.left, box.top, box.right, box.bottom, false);
}

void draw_outline(const platform::Box& box, double width, platform::Color colour) {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->set_color(colour);
  gfx->set_alpha(1);
  // Nested outlines, each 1 px further in, thicken the border inwards so the outer size stays that
  // of `box`. A width of 3 draws insets 0, 1 and 2.
  for (int inset = 0; inset < width; ++inset)
    gfx->draw_rectangle(box.left + inset, box.top + inset, box.right - inset, box.bottom - inset, true);
}

// Measures first, then paints the panel, then the text, because the filled panel would cover
// anything drawn earlier. For the same reason the caller draws its picture into the returned
// `slot` afterwards. A `slot_size` of 0 gives an empty slot and starts the text at the margin.
choice_row draw_choice_row(double top, double slot_size, std::string_view label, std::string_view description) {
  constexpr double padding = 16;  // px inside the panel, above and below
  constexpr double text_gap = 24;  // px between the picture slot and the text
  constexpr double label_gap = 6;
  const double text_left = menu_look::margin + (slot_size > 0 ? slot_size + text_gap : 0);
  // The same wrap width must serve measuring and drawing, or the line breaks and the row height
  // would disagree.
  const double wrap = room_width - menu_look::margin - text_left;
  const double label_height = menu_text_height(label, assets::font_role::menu_item, wrap);
  const double text_height = label_height + label_gap + menu_text_height(description, assets::font_role::small, wrap);
  // The taller of slot and text sets the height and the other is centred. With a slot of 128 and
  // text 90 high, the row is 160 high and the text starts 16 + 19 = 35 px below `top`.
  const double inner = std::max(slot_size, text_height);
  choice_row made;
  made.row = platform::Box{0, top, room_width, top + inner + 2 * padding};
  draw_panel(made.row);
  const double inner_top = top + padding;
  made.slot = platform::Box{menu_look::margin, inner_top + (inner - slot_size) / 2, menu_look::margin + slot_size,
                            inner_top + (inner + slot_size) / 2};
  const double text_top = inner_top + (inner - text_height) / 2;
  menu_text(text_left, text_top, label, assets::font_role::menu_item, menu_look::text, wrap);
  menu_text(text_left, text_top + label_height + label_gap, description, assets::font_role::small,
            menu_look::soft_text, wrap);
  return made;
}

void play_menu_tap(int mode) { sound_play_level(assets::sound("menu_tap"), global.volume_sfx, mode); }

// Views pass a configuration key, not an address. Nothing happens when either service is absent.
void open_menu_page(const char* config_key) {
  const platform::Services& table = platform::services();
  if (!table.browser || !table.config) return;
  // A key the configuration lacks gives "", which the browser refuses.
  table.browser->open(table.config->url(config_key));
}
