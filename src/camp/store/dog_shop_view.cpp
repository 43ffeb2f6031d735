/*
 * Runs the dog shop's two views, the day's list and the card of one dog, as a small state machine
 * on `dogshop_state`: 5 is the list, 1 the card and 0 the store page. A tap in the list stores the
 * dog's id for the card, and a full hold on the card's offer buys that dog, saves, draws up the
 * stock again and returns to the list. Both views handle the way back before anything else and
 * then stop, so a frame that leaves draws none of the old content.
 */
#include "camp/store/dog_shop_view.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/store/store_view.h"
#include "catalogue/dog_catalogue.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "core/save_files.h"
#include "core/text_money.h"
#include "effects/particle_spawn.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/services.h"
#include "team/dog_yard.h"
#include "team/shop_stock.h"
#include "team/stat_words.h"

namespace {

using assets::font_role;

constexpr double list_top = 16;
constexpr double slots_below_header = 128;
constexpr double slot_pitch = 192;
constexpr double slot_box_width = 300;
// Where a slot's dog stands: right of the tap box, clear of the Back plate.
constexpr double slot_picture_x = 560;
constexpr double card_picture_scale = 4;
constexpr double list_picture_scale = 2;
constexpr double buy_bar_length = 700;
constexpr double buy_bar_thickness = 52;
constexpr double buy_box_width = 500;

// The dog's body with its decoration over it, centred on (x, y), at
// `scale` times the catalogue's own length and width.
void draw_dog_picture(const dog_record& dog, double x, double y, double scale) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  // The record's length stretches the picture sideways and its width stretches it in height, so
  // dogs sharing a sprite can differ in build.
  const double xscale = scale * dog.dog_length, yscale = scale * dog.dog_width;
  // The order matters: the decoration is drawn second so that it lies over the body.
  for (const std::string& role : {dog.dog_sprite, dog.dog_decoration})
    if (!is_empty_picture(role))
      graphics->draw_sprite_ext(assets::sprite(role), 0, x, y, xscale, yscale, 0, platform::c_white, 1);
}

// The dog's height on screen at the scale, px.
double dog_picture_height(const dog_record& dog, double scale) {
  // Uses `dog_width` because that is the vertical factor in `draw_dog_picture`; the two must agree
  // or the card's text would not match the picture. A dog without a picture has height 0.
  const platform::Sprite* body = is_empty_picture(dog.dog_sprite) ? nullptr : assets::sprite(dog.dog_sprite);
  return body ? body->height * scale * dog.dog_width : 0;
}

void open_card(draw_camp& camp, int dog_id) {
  camp.dogshop_state = 1;
  camp.infocard_id = dog_id;
  camp.scroll.originy = 0;
  camp_sound(sound_menu_tap, 0);
  clear_pending_input();
}

// Resets the state only. Sound and pending input are left to the callers, since backing out and
// buying make different sounds.
void back_to_list(draw_camp& camp) {
  camp.dogshop_state = 5;
  camp.infocard_id = -1;
  camp.addteam = 0;
  camp.onteam = 0;
  camp.scroll.originy = 0;
}

bool back_key_pressed() {
  const platform::Input* input = platform::services().input;
  return input && input->key_pressed(platform::Key::backspace);
}

}  // namespace

// One second past the coming local midnight: at 18:30 on the 14th this is 00:00:01 on the 15th.
// The time of day is cut off first, so the result stays the same all day and the countdown runs
// evenly towards it. Without a clock it is 0.
std::int64_t new_stock_time() {
  const platform::Clock* clock = platform::services().clock;
  if (!clock) return 0;
  const platform::DateTime now = clock->local_now();
  const platform::DateTime midnight{now.year, now.month, now.day, 0, 0, 0};
  return unix_timestamp(platform::date_add_seconds(platform::date_add_days(midnight, 1), 1));
}

void draw_dog_shop_list(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.scroll.scrollbar_boty = room_height;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || back_key_pressed()) {
    camp.dogshop_state = 0;
    camp.infocard_id = -1;
    camp.scroll.originy = 0;
    camp_sound(sound_menu_tap, 0);
    clear_pending_input();
    return;
  }

  const platform::Box title = camp_text(camp_margin, list_top, "Dogs", font_role::menu);
  const platform::Box timer = camp_text(camp_margin, title.bottom, "New Inventory in " + unix_time_string(new_stock_time()),
                                        font_role::menu_item);
  double y = timer.top + slots_below_header;
  // Rows stand at a fixed pitch whatever their text measures, so slot 2 starts 384 px below slot
  // 0. The step is in the loop header so that the `continue` for an empty place still moves on to
  // the next row.
  for (int slot = 0; slot < dogshop_places; ++slot, y += slot_pitch) {
    const int dog_id = global.dogshop_array[static_cast<std::size_t>(slot)];
    const dog_record& dog = get_dog(dog_id);
    const platform::Box name = camp_text(camp_margin, y, dog.dog_name, font_role::button);
    double bottom = name.bottom;
    if (dog_id != 0) {
      bottom = camp_text(camp_margin, name.bottom, "SPD: " + calc_obscure(dog.dog_speedmod) + " : AGIL: " +
                                                       calc_obscure(dog.dog_agilitymod) + " : DUR: " +
                                                       calc_obscure(dog.dog_durabilitymod),
                         font_role::small)
                   .bottom;
      // The price, so the list can be compared before a card is opened.
      bottom = camp_text(camp_margin, bottom, "$" + text_money(dog.dog_value, ",", 3), font_role::small, camp_gold)
                   .bottom;
    }
    // Centred on the text actually drawn, which for an empty place is the name alone.
    draw_dog_picture(dog, slot_picture_x, (name.top + bottom) / 2, list_picture_scale);
    // An empty place ("No Dog") is not a control.
    if (dog_id == 0) continue;
    // The box runs from the name to the price, so its height follows the fonts; `finger_sized`
    // then has the last word on its size.
    const platform::Box box =
        finger_sized(platform::Box{camp_margin, name.top, camp_margin + slot_box_width, bottom});
    camp.note_control(dog.dog_name, box);
    if (tap_control(box, &camp.scroll)) {
      open_card(camp, dog_id);
      // The state now belongs to the card, so no further slot may react to this frame's tap.
      break;
    }
  }
  draw_camp_back("Back");
}

void draw_dog_card(draw_camp& camp) {
  camp.scroll.scrollable = 0;
  camp.scroll.scrollbar_boty = room_height;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || back_key_pressed()) {
    back_to_list(camp);
    camp_sound(sound_menu_tap, 0);
    clear_pending_input();
    return;
  }

  const dog_record& dog = get_dog(camp.infocard_id);
  const platform::Box name = camp_text(camp_margin, list_top, dog.dog_name, font_role::hud);
  const double picture_top = name.top + 128;
  // The picture's height drives the layout below it. A sprite 30 px high with a width factor of 1
  // is 120 px tall at 4x, so it spans 128 to 248 px below the name's top and the description
  // starts at 368, leaving one more picture height free between them.
  const double height = dog_picture_height(dog, card_picture_scale);
  draw_dog_picture(dog, room_width / 2.0, picture_top + height / 2, card_picture_scale);
  const platform::Box text = camp_text(camp_margin, picture_top + 2 * height, dog.dog_desc, font_role::small);

  double y = text.bottom + 32;
  const double stats_top = y;
  for (const std::string& line : {"Speed: " + calc_speedstring(dog.dog_speedmod),
                                  "Agility: " + calc_agilitystring(dog.dog_agilitymod),
                                  "Durability: " + calc_durabilitystring(dog.dog_durabilitymod)})
    y = camp_text(camp_margin, y, line, font_role::hud).bottom;
  // The kennel's badge stands beside the three lines, as tall as they are.
  if (!is_empty_picture(dog.dog_kennel)) {
    const platform::Sprite* badge = assets::sprite(dog.dog_kennel);
    if (badge && badge->height > 0)
      draw_picture_right(dog.dog_kennel, room_width - camp_margin, y, (y - stats_top) / badge->height, 1);
  }

  // The price over its bar; the hold needs the money all the way.
  const std::string offer = "Buy " + dog.dog_name + " for $" + number_text(dog.dog_value);
  const double offer_top = y + 48;
  const platform::Box label = camp_text_extent(camp_margin, offer_top, offer, font_role::hud);
  const platform::Box box =
      finger_sized(platform::Box{camp_margin, label.top, camp_margin + buy_box_width, label.bottom});
  camp.note_control(offer, box, control_cost::spends);
  // Having exactly the price is enough, and the purchase then leaves 0. It is worked out anew each
  // frame, so the hold follows the current money.
  const bool affordable = global.money_player >= dog.dog_value;
  const bool fired = camp.buyholder.update(box, affordable);
  // Drawn before the label, so that the filling bar lies under the words.
  camp.buyholder.draw(camp.bar, camp_margin, (label.top + label.bottom) / 2, 0, buy_bar_length, 1, 0.25, camp_yellow,
                      camp_yellow, buy_bar_thickness, 0);
  store_bar_label(camp_margin, offer_top, offer, font_role::hud, camp_wrap);
  draw_need_more(std::max(label.bottom, (label.top + label.bottom) / 2 + buy_bar_thickness / 2),
                 dog.dog_value - global.money_player);

  if (fired) {
    // The id must be used before `back_to_list` sets it to -1. The dog and the payment are both in
    // the game state before the two exports, so the saved files agree with each other.
    dogyard_dog_add(camp.infocard_id);
    // The sparkle needs a cursor to start from; without one the purchase goes on unchanged.
    if (const cursor* pointer = cursor_instance()) spawn_particle_money(pointer->x, pointer->y, 5, 32, 2);
    global.money_player -= dog.dog_value;
    camp_sound("cash_chime", 0);
    io_export_dogs();
    io_export_money();
    // The same date seed again, with the dog now owned: its place (and any
    // other place that drew the same dog) comes out empty.
    init_dogshop();
    back_to_list(camp);
    // The finger that held the bar must not tap the dog that the list puts under it.
    clear_pending_input();
  }
  draw_camp_back("Back");
}
