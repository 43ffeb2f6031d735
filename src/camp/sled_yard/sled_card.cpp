/*
 * Lays out a sled as a full card or as a compact list entry, from the catalogue record of its id.
 * The list entry measures each part and pushes the next one clear of it, while the card fixes the
 * picture's place and lets the text below it flow. The positions handed back tell the caller where
 * its own lines and tap boxes can go.
 */
#include "camp/sled_yard/sled_card.h"

#include <algorithm>
#include <string>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/sled_yard/sled_deals.h"
#include "catalogue/picture_roles.h"
#include "catalogue/sled_catalogue.h"
#include "core/room.h"
#include "platform/draw/sprite.h"
#include "team/stat_words.h"

namespace {

using assets::font_role;

constexpr double picture_scale = 4;
// From the top of the name to the middle of the picture, px.
constexpr double name_to_picture = 192;
constexpr double description_gap = 32;
constexpr double badge_scale = 1.5;
constexpr double badge_gap = 16;  // between the stat words and the badge, px
constexpr double entry_picture_scale = 2;
// The least room between a list sled's name, picture and summary, px,
// whatever the fonts measure.
constexpr double entry_gap = 8;

}  // namespace

platform::Box draw_sled_picture(int sled_id, double left, double top, double scale) {
  const std::string& role = get_sled(sled_id).sled_sprite;
  if (is_empty_picture(role)) return platform::Box{left, top, left, top};
  const platform::Sprite* picture = assets::sprite(role);
  // The picture is placed by its right and bottom edges, so the scaled size is added to the wanted
  // top-left corner.
  return draw_picture_right(role, left + picture->width * scale, top + picture->height * scale, scale, 1);
}

sled_entry draw_sled_entry(int sled_id, double x, double y, font_role name_font, double name_wrap,
                           double picture_offset, double summary_offset, bool special_marks) {
  const platform::Box name = camp_text(x, y, get_sled(sled_id).sled_name, name_font, platform::c_white, name_wrap);
  // The offset is only a minimum. With `y` 100, an offset of 16 and a name ending at 130, the
  // picture starts at 138 rather than 116; a name wrapped onto more lines pushes it further down.
  const double picture_top = std::max(name.bottom + entry_gap, y + picture_offset);
  const platform::Box picture = draw_sled_picture(sled_id, x, picture_top, entry_picture_scale);
  sled_entry entry;
  entry.summary_top = std::max({y + summary_offset, picture.bottom + entry_gap, picture_top});
  entry.summary_bottom = entry.summary_top;
  // Without a summary the bottom stays equal to the top, so a caller that needs a full line of
  // room for an emptied place has to add it.
  if (sled_id > 0)
    entry.summary_bottom =
        camp_text(x, entry.summary_top, sled_breakdown(sled_id, special_marks), font_role::small, platform::c_white, -1)
            .bottom;
  return entry;
}

double draw_sled_card_body(int sled_id, double top, double description_heights) {
  const sled_record& sled = get_sled(sled_id);
  camp_text(camp_margin, top, sled.sled_name, font_role::hud);

  const double picture_middle = top + name_to_picture;
  double picture_height = 0;
  if (!is_empty_picture(sled.sled_sprite)) {
    const platform::Sprite* picture = assets::sprite(sled.sled_sprite);
    picture_height = picture->height;
    draw_picture_centred(sled.sled_sprite, room_width / 2.0, picture_middle - picture_height * picture_scale / 2,
                         picture_scale, 1);
  }
  // At 4x, half the picture is twice its unscaled height. A picture 40 px high reaches 80 px below
  // its middle, so a factor of 2 starts the text exactly at its lower edge and 3 starts it 40 px
  // lower. Without a picture the text starts at the middle itself.
  double y = picture_middle + description_heights * picture_height;
  if (!sled.sled_desc.empty()) y = camp_text(camp_margin, y, sled.sled_desc, font_role::small).bottom;

  // The three stat words and an empty line, the maker's badge beside them.
  y += description_gap;
  const std::string stats = "Speed: " + calc_speedstring(sled.sled_spd) +
                            "\nAgility: " + calc_agilitystring(sled.sled_agil) +
                            "\nDurability: " + calc_durabilitystring(sled.sled_dur) + "\n ";
  // A long word ("Exceedingly Dependable(3)") wraps short of the badge
  // rather than running under it.
  const bool badge = !is_empty_picture(sled.sled_branding);
  const double badge_width = badge ? assets::sprite(sled.sled_branding)->width * badge_scale : 0;
  // What is left between the two margins once the badge and its gap are taken off; without a badge
  // the usual wrap applies.
  const double words_wrap = badge ? room_width - 2 * camp_margin - badge_width - badge_gap : camp_wrap;
  const platform::Box words = camp_text(camp_margin, y, stats, font_role::hud, platform::c_white, words_wrap);
  if (badge) {
    // Half the badge's scaled height below the middle of the words' box centres the badge on that
    // box, which includes the blank last line.
    const double badge_bottom =
        (words.top + words.bottom) / 2 + assets::sprite(sled.sled_branding)->height * badge_scale / 2;
    draw_picture_right(sled.sled_branding, room_width - camp_margin, badge_bottom, badge_scale, 1);
  }
  y = words.bottom;

  const std::vector<std::string> qualities = sled_special_lines(sled_id);
  if (!qualities.empty()) {
    std::string block = "Special Attributes:\n ";
    for (const std::string& line : qualities) block += "\n" + line;
    y = camp_text(camp_margin, y, block, font_role::hud).bottom;
  }
  return y;
}
