#pragma once
// The store (`menu_state` "dogshop"): one scrolling page with the dog shop,
// the Friday sled trader, the delivery licence, food resale, repair kits and
// the secret keypad, and the views each of them opens. `dogshop_state` picks
// the view: 0 the store page, 1 a dog's card, 2 the trader's sled card,
// 3 the keypad, 4 the trader's list, 5 today's dogs.
#include <string>
#include <string_view>

#include "assets/fonts.h"
#include "platform/draw/geometry.h"

class draw_camp;

void draw_camp_dogshop(draw_camp& camp);

// The price of the pack of three repair kits, dollars. The pack of five is free.
inline constexpr double repair_kit_pack_price = 6000;
// The highest delivery licence level.
inline constexpr int license_level_max = 6;

// The words on the licence bar at the level, with the price of the next one.
std::string license_offer(int level, int cost);
// The words on the resale bar: the offer at the visit's price with the food
// and cash on hand, or the refusal below 10 food.
std::string food_resale_offer(double cost, int food, double money);

// Why a purchase hold does not count, in the crash screen's manner:
// "Need $1,200 more" for a shortfall of 1,200 (rounded up to a dollar).
std::string need_more_text(double shortfall);
// Draws it in gold at the left margin just below `top` when the shortfall is
// above 0; returns the bottom of what it drew (`top` when nothing).
double draw_need_more(double top, double shortfall);

// Words over a hold bar, wrapped to `wrap` px, readable over its fill and
// its back alike; returns their box.
platform::Box store_bar_label(double x, double y, std::string_view text, assets::font_role role, double wrap);
