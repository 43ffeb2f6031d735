#include "camp/store/store_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/sled_yard/sled_deals.h"
#include "camp/store/dog_shop_view.h"
#include "camp/store/draw_menu_secret.h"
#include "camp/store/free_repair_pack.h"
#include "camp/store/sled_trader.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/draw_bar.h"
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

namespace {

using assets::font_role;

constexpr double page_top = 16;
constexpr double money_gap = 16;
// A section's picture stands at the right edge at 1.5 times its size, and
// the description wraps short of it.
constexpr double picture_scale = 1.5;
constexpr double picture_gap = 24;
constexpr double description_spacing = 48;
// From a section's control to the break line under it, and on to the next
// heading, px.
constexpr double control_run = 192;
constexpr double after_break = 32;
// The hold bars of the licence, the resale and the repair kits.
constexpr double bar_length = 700;
constexpr double bar_thickness = 128;
constexpr double bar_text_inset = 20;
constexpr double bar_gap = 32;
constexpr int food_per_sale = 10;
constexpr int kits_in_bought_pack = 3;
constexpr std::string_view sound_cash = "cash_chime";

void divider(double y) { draw_break(0, y, 0, room_width, 8, platform::c_white); }

// Small text at the description's 48 px line spacing; returns its box.
platform::Box description(double x, double y, std::string_view text, double wrap) {
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return platform::Box{x, y, x, y};
  graphics->set_font(assets::font(font_role::small));
  graphics->set_halign(platform::HAlign::left);
  graphics->set_valign(platform::VAlign::top);
  graphics->set_color(platform::c_white);
  graphics->set_alpha(1);
  graphics->draw_text_ext(x, y, text, description_spacing, wrap);
  return text_box(x, y, text, description_spacing, wrap);
}

// The section's picture with its top at `top` against the right margin;
// returns its box.
platform::Box section_picture(std::string_view picture, double top) {
  const platform::Sprite* sprite = assets::sprite(picture);
  const double height = sprite ? sprite->height * picture_scale : 0;
  return draw_picture_right(picture, room_width - camp_margin, top + height, picture_scale, 1);
}

// Heading, picture and description of a section, the text kept clear of
// the picture; returns the top of the section's control.
double section_head(double y, std::string_view heading, std::string_view picture, std::string_view text) {
  const platform::Box art = section_picture(picture, y);
  const double wrap = art.left - picture_gap - camp_margin;
  const platform::Box title = camp_text(camp_margin, y, heading, font_role::sub_header, platform::c_white, wrap);
  const platform::Box body = description(camp_margin, title.bottom + 4, text, wrap);
  return std::max(body.bottom, art.bottom) + 24;
}

// The break line under a section whose control began at `control_top` and
// ended at `control_bottom`; returns the next section's top.
double section_end(double control_top, double control_bottom) {
  const double line = std::max(control_top + control_run, control_bottom + after_break);
  divider(line);
  return line + 8 + after_break;
}

// A link of the page in the HUD font, finger-sized across the page.
bool page_link(draw_camp& camp, double y, std::string_view label, platform::Box& row) {
  const platform::Box text = camp_text(camp_margin, y, label, font_role::hud);
  row = finger_sized(platform::Box{0, text.top, static_cast<double>(room_width), text.bottom});
  camp.note_control(std::string(label), row);
  return tap_control(row, &camp.scroll);
}

struct bar_row {
  double top, bottom;
};

// A black hold bar with its yellow fill, 700 px from the margin, at least
// 128 px tall and tall enough for its text, with the text over it. The hold
// counts while the finger is on the bar (not on the Back plate above it, not
// in a drag) and `condition` holds; true in the frame it fires.
bool store_hold(draw_camp& camp, hold_control& hold, double top, const std::string& text, font_role role, bool condition, bar_row& row) {
  const double wrap = bar_length - 2 * bar_text_inset;
  const double text_height = camp_text_extent(0, 0, text, role, wrap).height();
  const double height = std::max(bar_thickness, text_height + 2 * bar_text_inset);
  const platform::Box box{camp_margin, top, camp_margin + bar_length, top + height};
  camp.note_control(text, box, control_cost::spends);
  const bool on_page = !cursor_overlaps(camp_back_box("Back"));
  const bool fired = hold.update(box, condition && on_page && camp.scroll.scrolling == 0);
  hold.draw_in(camp.bar, box, 1, 1, camp_yellow, platform::c_black);
  store_bar_label(camp_margin + bar_text_inset, top + (height - text_height) / 2, text, role, wrap);
  row = bar_row{top, top + height};
  return fired;
}

std::string two_decimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string money_text(double value) { return "$" + text_money(value, ",", 3); }

void cheer(double x, double y, int money, int love) {
  spawn_particle_money(x, y, money, room_width / 2 - 64, 2);
  if (love > 0) spawn_particle_love(x, y, love, room_width / 2 - 64, 2);
  camp_sound(sound_cash, 0);
}

// 1. Today's dogs.
double draw_dog_shop_section(draw_camp& camp, double y) {
  const double control = section_head(y, "Tolvik's Dog Shop", "store_dogshop",
                                      "Top sled dogs from Tolvik's kennel. The stock changes every day, so look in "
                                      "often for a new leader.");
  platform::Box row;
  if (page_link(camp, control, "Go to Dog Shop  >", row)) {
    camp.dogshop_state = 5;
    camp.scroll.originy = 0;
    clear_pending_input();
  }
  return section_end(control, row.bottom);
}

// 2. The sled trader, on Fridays.
double draw_trader_section(draw_camp& camp, double y) {
  const double control = section_head(y, "Sled Trader", "trader_portrait",
                                      "Ostra the trader comes by every Friday. Buy from her selection of sleds, or "
                                      "sell her your own at a high price.");
  platform::Box row;
  if (sled_trader_day()) {
    if (page_link(camp, control, "Go to Sled Trader  >", row)) {
      camp.dogshop_state = 4;
      camp.scroll.originy = 0;
      clear_pending_input();
    }
  } else {
    row = camp_text(camp_margin, control, "Ostra will be back on Friday", font_role::hud,
                    platform::Color::hex(0xB8C4D0));
  }
  return section_end(control, row.bottom);
}

// 3. The delivery licence.
double draw_license_section(draw_camp& camp, double y) {
  const double control = section_head(y, "Delivery License", "store_license",
                                      "A higher license opens deliveries to further villages. Their longer, harder "
                                      "runs pay better and turn up more lost cargo.");
  const bool at_max = global.level_player >= license_level_max;
  // The price goes on a line of its own, so the line never breaks between
  // "Level" and its number.
  std::string text = license_offer(global.level_player, camp.upgradecost);
  if (const std::size_t price = text.find("($"); !at_max && price != std::string::npos) text.insert(price, "\n");
  bar_row row{};
  const bool fired = store_hold(camp, camp.upgradecounter, control, text,
                                at_max ? font_role::small : font_role::hud,
                                !at_max && global.money_player >= camp.upgradecost, row);
  if (!at_max) row.bottom = draw_need_more(row.bottom, camp.upgradecost - global.money_player);
  if (fired) {
    global.money_player -= camp.upgradecost;
    global.level_player += 1;
    global.food_player_max += 5;
    cheer(room_width / 2.0, (row.top + row.bottom) / 2, 120, 0);
    io_export_player();
    io_export_money();
  }
  return section_end(control, row.bottom);
}

// 4. Food resale.
double draw_food_section(draw_camp& camp, double y) {
  const double control = section_head(y, "Food Resell", "store_food",
                                      "Got more food than the dogs can eat? We buy the surplus, so none of it goes "
                                      "to waste.");
  const bool enough = global.food_player >= food_per_sale;
  const std::string text = food_resale_offer(camp.foodsellcost, global.food_player, global.money_player);
  bar_row row{};
  if (store_hold(camp, camp.foodsellcounter, control, text, font_role::hud, enough, row)) {
    // The store pays cents: money may hold a fraction from here on.
    global.money_player += camp.foodsellcost;
    global.food_player -= food_per_sale;
    cheer(room_width / 2.0, (row.top + row.bottom) / 2, 120, 40);
    io_export_player();
    io_export_money();
  }
  return section_end(control, row.bottom);
}

// 5. Repair kits: five for nothing, three for money.
double draw_repair_kit_section(draw_camp& camp, double y) {
  const double control =
      section_head(y, "Repair Kits", "store_repairkits",
                   "A repair kit puts a wrecked sled back on the trail, so the run goes on where it broke. You "
                   "currently have " +
                       number_text(global.repairkits_player) + " Repair Kits");
  // Five kits for nothing, once a local day.
  bar_row free_row{};
  const bool free_fired = store_hold(camp, camp.rk_buycounter, control, free_pack_offer(), font_role::menu_item,
                                     free_pack_ready(), free_row);
  draw_picture_right("coin_icon", camp_margin + bar_length - 16, (free_row.top + free_row.bottom) / 2 + 24, 3, 1);
  if (free_fired) {
    take_free_pack();
    cheer(room_width / 2.0, (free_row.top + free_row.bottom) / 2, 30, 15);
  }
  bar_row bought_row{};
  const bool bought =
      store_hold(camp, camp.rk_ingame_buycount, free_row.bottom + bar_gap,
                 "Pack of 3 Repair Kits for " + money_text(repair_kit_pack_price), font_role::menu_item,
                 global.money_player >= repair_kit_pack_price, bought_row);
  bought_row.bottom = draw_need_more(bought_row.bottom, repair_kit_pack_price - global.money_player);
  if (bought) {
    global.money_player -= repair_kit_pack_price;
    global.repairkits_player += kits_in_bought_pack;
    cheer(room_width / 2.0, (bought_row.top + bought_row.bottom) / 2, 30, 15);
    io_export_player();
    io_export_money();
  }
  return section_end(control, bought_row.bottom);
}

// 6. The keypad: its heading is the way in. Returns the y of the last break line.
double draw_keypad_section(draw_camp& camp, double y) {
  const platform::Box art = section_picture("store_keypad", y);
  const double wrap = art.left - picture_gap - camp_margin;
  const platform::Box title = camp_text(camp_margin, y, "Secret Keypad >", font_role::sub_header, platform::c_white, wrap);
  const platform::Box text = description(camp_margin, title.bottom + 4, "Have a code? Type it in here.", wrap);
  const platform::Box row{0, y, static_cast<double>(room_width), std::max(text.bottom, art.bottom)};
  camp.note_control("Secret Keypad >", row);
  if (tap_control(row, &camp.scroll)) {
    camp.dogshop_state = 3;
    clear_pending_input();
    camp_sound(sound_menu_tap, 0);
  }
  const double line = row.bottom + after_break;
  divider(line);
  return line;
}

void draw_store_page(draw_camp& camp) {
  camp.scroll.scrollable = 1;
  const platform::Input* input = platform::services().input;
  camp.note_control("Back", camp_back_box("Back"));
  if (camp_back_tapped(camp, "Back") || (input && input->key_pressed(platform::Key::backspace))) {
    camp.go_to("main");
    camp_sound(sound_menu_tap, 0);
    io_export_dogs();
    clear_pending_input();
    return;
  }

  double y = camp.scroll.originy + page_top;
  camp_text(camp_margin, y, "Store", font_role::title);
  y += spacing_mega;
  const platform::Box money = camp_text(camp_margin, y, money_text(global.money_player), font_role::hud);
  y = money.bottom + money_gap;
  divider(y);
  y += 8 + after_break;

  y = draw_dog_shop_section(camp, y);
  y = draw_trader_section(camp, y);
  y = draw_license_section(camp, y);
  y = draw_food_section(camp, y);
  y = draw_repair_kit_section(camp, y);
  y = draw_keypad_section(camp, y);
  camp.scroll.scrollbar_boty = y + 256;

  draw_camp_back("Back");
}

}  // namespace

platform::Box store_bar_label(double x, double y, std::string_view text, assets::font_role role, double wrap) {
  // A black rim 2 px wide all round: white letters read on the black of an
  // empty bar and on the yellow of a full one.
  for (int dx = -2; dx <= 2; dx += 2)
    for (int dy = -2; dy <= 2; dy += 2)
      if (dx != 0 || dy != 0) camp_text(x + dx, y + dy, text, role, platform::c_black, wrap);
  return camp_text(x, y, text, role, platform::c_white, wrap);
}

std::string need_more_text(double shortfall) { return "Need " + money_text(std::ceil(shortfall)) + " more"; }

double draw_need_more(double top, double shortfall) {
  if (shortfall <= 0) return top;
  return camp_text(camp_margin, top + 8, need_more_text(shortfall), font_role::hud, camp_gold).bottom;
}

std::string license_offer(int level, int cost) {
  if (level >= license_level_max)
    return "Currenty at Max Level. Check back after updates to see if new levels have been added!";
  return "Upgrade License: Level " + std::to_string(level) + " -> Level " + std::to_string(level + 1) + "($" +
         text_money(cost, ",", 3) + ")";
}

std::string food_resale_offer(double cost, int food, double money) {
  if (food < food_per_sale) return "Not enough food to sell! Need at least 10 food to be worth it.";
  return "Resell Food (Resell 10 Food for $" + two_decimals(cost) + ")\nYour Food: " + number_text(food) +
         "  Your Cash " + money_text(money);
}

void draw_camp_dogshop(draw_camp& camp) {
  switch (camp.dogshop_state) {
    case 1:
      draw_dog_card(camp);
      break;
    case 2:
      draw_camp_trader_card(camp);
      break;
    case 3:
      draw_menu_secret(camp);
      break;
    case 4:
      draw_camp_trader_list(camp);
      break;
    case 5:
      draw_dog_shop_list(camp);
      break;
    default:
      draw_store_page(camp);
      break;
  }
}
