/*
 * Lays out one dog entry from top to bottom, placing each part from the bottom edge of the text
 * box before it, so a title that wraps pushes the stats down. Dog id 0 leaves just a grey title:
 * the breakdown comes back empty and the picture call returns early. The returned layout gives
 * callers the box to tap and the edges from which they space what follows.
 */
#include "camp/dog_yard/dog_entry.h"

#include <algorithm>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "catalogue/dog_catalogue.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"
#include "team/stat_words.h"

namespace {

// Height of the band a team card's picture is centred in, px.
constexpr double picture_band = 64;
constexpr double stat_gap = 4;

}  // namespace

std::string dog_stat_breakdown(int dog_id) {
  if (dog_id == 0) return "";
  const dog_record& dog = get_dog(dog_id);
  return "SPD: " + calc_obscure(dog.dog_speedmod) + " : AGIL: " + calc_obscure(dog.dog_agilitymod) +
         " : DUR: " + calc_obscure(dog.dog_durabilitymod) + " : INT: " + calc_obscure(dog.dog_int);
}

void draw_dog_picture(int dog_id, double x, double y, double scale) {
  if (dog_id == 0) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  const dog_record& dog = get_dog(dog_id);
  // Length scales x and width scales y, because the sprite is drawn unrotated.
  const double xscale = dog.dog_length * scale, yscale = dog.dog_width * scale;
  if (!is_empty_picture(dog.dog_sprite))
    gfx->draw_sprite_ext(assets::sprite(dog.dog_sprite), 0, x, y, xscale, yscale, 0, platform::c_white, 1);
  if (!is_empty_picture(dog.dog_decoration))
    gfx->draw_sprite_ext(assets::sprite(dog.dog_decoration), 0, x, y, xscale, yscale, 0, platform::c_white, 1);
}

dog_entry_layout draw_dog_entry(double x, double y, int dog_id, std::string_view title, dog_picture_place place,
                                double title_wrap) {
  using assets::font_role;
  const platform::Box name =
      camp_text(x, y, title, font_role::button, dog_id == 0 ? no_dog_grey : platform::c_white, title_wrap);
  double stat_top = name.bottom + stat_gap;
  // The band replaces the small gap: with the title ending at 100, the picture centres at 132 and
  // the stats start at 164.
  if (place == dog_picture_place::under_title) {
    draw_dog_picture(dog_id, x + dog_card_width / 2, name.bottom + picture_band / 2, dog_list_scale);
    stat_top = name.bottom + picture_band;
  }
  const std::string breakdown = dog_stat_breakdown(dog_id);
  // Without a breakdown the entry ends where its stats would have begun.
  double bottom = stat_top;
  if (!breakdown.empty())
    bottom = camp_text(x, stat_top, breakdown, font_role::small, platform::c_white, dog_card_width).bottom;
  // Drawn last, since its vertical centre depends on how far the breakdown wrapped.
  if (place == dog_picture_place::beside) {
    // In the middle of the room right of the card, level with the entry.
    const double right_of_card = x + dog_card_width;
    draw_dog_picture(dog_id, (right_of_card + room_width) / 2, (y + std::max(bottom, stat_top)) / 2, dog_list_scale);
  }
  return {platform::Box{x, y, x + dog_card_width, stat_top}, stat_top, std::max(bottom, stat_top)};
}
