/*
 * Covers the view with a card of words and, where it offers one, a button, while the page cannot
 * be played. The first covered frame takes a still of the view into a layer and later frames paint
 * that still again, then the card on top, from positions measured beforehand. A change of wording
 * measures them anew. Lifting the card frees the still and forgets the layout, so the next cover
 * starts over. One shared card object holds this state between frames.
 */
#include "page_card.h"

#include "assets/fonts.h"
#include "menu/menu_look.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/system/page_cover.h"

namespace {

constexpr double dim_alpha = 0.6;
constexpr double card_left = 64, card_right = platform::view_width - 64;
constexpr double padding = 56, gap = 36;
// The card stands 64 in from either side of the view and its text another 56 in from the card, so
// lines wrap at the view's width less 240.
constexpr double text_wrap = card_right - card_left - 2 * padding;
constexpr double button_width = 380, button_height = 120;
constexpr auto title_role = assets::font_role::menu;
constexpr auto text_role = assets::font_role::hud;

const char* title_of(bool sideways) {
  return sideways ? "Turn your phone upright to play" : "KIVRA is open in another tab";
}
const char* text_of(bool sideways) {
  return sideways ? "The game waits here, paused, until the phone stands upright again."
                  : "One tab at a time plays and saves, so nothing is lost.";
}
constexpr const char* play_here_text = "Play here";

}  // namespace

void page_card::frame(const platform::PageCover& cover, platform::Gfx& gfx, const platform::Input& input,
                      bool over_game) {
  if (!shown_) {
    // The last frame, dimmed, once: every frame under the card is one copy.
    // With no game drawn yet the card lies on the menu's night.
    if (!over_game) gfx.clear(menu_look::background);
    // The pointer is checked with Gfx instead of against null, because Gfx can drop its layers
    // while the card still holds the old address.
    if (!gfx.layer_exists(still_)) still_ = gfx.layer_create(platform::view_width, platform::view_height);
    if (gfx.layer_exists(still_)) {
      // The capture comes before the dimming, which is drawn into the still once; dimming again
      // each frame would darken it to black.
      gfx.layer_capture_view(still_);
      if (over_game) {
        gfx.set_target(still_);
        gfx.set_color(platform::c_black);
        gfx.set_alpha(dim_alpha);
        gfx.draw_rectangle(0, 0, platform::view_width, platform::view_height, false);
        gfx.set_alpha(1);
        gfx.reset_target();
      }
    }
    shown_ = true;
  }
  // The two wordings differ in height and one has no button, so a cover that changes while the
  // card is up is measured again.
  if (!laid_out_ || sideways_ != cover.sideways) {
    sideways_ = cover.sideways;
    lay_out();
  }
  // Sideways there is no button, but its empty box still contains the point (0, 0), as box edges
  // are included; the flag has to be tested first.
  const bool on_button = !sideways_ && play_here_.contains(input.pointer_x(), input.pointer_y());
  gfx.reset_target();
  if (gfx.layer_exists(still_))
    gfx.draw_layer(still_, 0, 0, 1);
  else
    gfx.clear(menu_look::background);
  draw(gfx, on_button && input.pointer_held());
  if (on_button && input.pointer_released()) platform::play_here();
}

void page_card::lay_out() {
  // Title, text and control, one under the other, the card around them in
  // the middle of the view.
  const double title_h = menu_text_height(title_of(sideways_), title_role, text_wrap);
  const double text_h = menu_text_height(text_of(sideways_), text_role, text_wrap);
  // Without a button the height is 148 plus the two texts (56 + 36 + 56); with it, 36 + 120 more,
  // which makes 304.
  const double height = padding + title_h + gap + text_h + (sideways_ ? 0 : gap + button_height) + padding;
  card_ = {card_left, (platform::view_height - height) / 2, card_right, (platform::view_height + height) / 2};
  title_top_ = card_.top + padding;
  text_top_ = title_top_ + title_h + gap;
  const double button_top = text_top_ + text_h + gap;
  play_here_ = sideways_ ? platform::Box{}
                         : platform::Box{(platform::view_width - button_width) / 2, button_top,
                                         (platform::view_width + button_width) / 2, button_top + button_height};
  laid_out_ = true;
}

void page_card::draw(platform::Gfx& gfx, bool pressed) const {
  gfx.set_alpha(1);
  gfx.set_color(menu_look::background);
  gfx.draw_rectangle(card_.left, card_.top, card_.right, card_.bottom, false);
  gfx.set_color(menu_look::accent);
  gfx.draw_rectangle(card_.left, card_.top, card_.right, card_.bottom, true);
  const double centre = platform::view_width / 2.0;
  menu_text(centre, title_top_, title_of(sideways_), title_role, menu_look::text, text_wrap, platform::HAlign::center);
  menu_text(centre, text_top_, text_of(sideways_), text_role, menu_look::soft_text, text_wrap, platform::HAlign::center);
  if (sideways_) return;
  gfx.set_color(pressed ? menu_look::accent : menu_look::panel);
  gfx.draw_rectangle(play_here_.left, play_here_.top, play_here_.right, play_here_.bottom, false);
  gfx.set_color(menu_look::accent);
  gfx.draw_rectangle(play_here_.left, play_here_.top, play_here_.right, play_here_.bottom, true);
  menu_text(centre, (play_here_.top + play_here_.bottom) / 2, play_here_text, assets::font_role::menu_item,
            pressed ? menu_look::background : menu_look::text, -1, platform::HAlign::center,
            platform::VAlign::middle);
}

void page_card::lift(platform::Gfx& gfx) {
  if (gfx.layer_exists(still_)) gfx.layer_free(still_);
  still_ = nullptr;
  shown_ = false;
  laid_out_ = false;
}

nlohmann::json page_card::dump() const {
  nlohmann::json card = {{"shown", shown_}};
  // Until the card is shown its wording and positions may belong to an earlier cover, so they are
  // left out.
  if (!shown_) return card;
  card["title"] = title_of(sideways_);
  card["controls"] = nlohmann::json::object();
  if (!sideways_)
    card["controls"][play_here_text] = {play_here_.left, play_here_.top, play_here_.right, play_here_.bottom};
  return card;
}

page_card& the_page_card() {
  static page_card card;
  return card;
}
