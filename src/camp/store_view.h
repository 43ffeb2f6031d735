#pragma once
// The store (`menu_state` "dogshop"): one scrolling page with the dog shop,
// the Friday sled trader, the delivery licence, food resale, repair kits and
// the secret keypad, and the views each of them opens. `dogshop_state` picks
// the view: 0 the store page, 1 a dog's card, 2 the trader's sled card,
// 3 the keypad, 4 the trader's list, 5 today's dogs.
class draw_camp;

void draw_camp_dogshop(draw_camp& camp);

// The price of the pack of three repair kits, dollars. The pack of five is free.
inline constexpr double repair_kit_pack_price = 6000;
// The highest delivery licence level.
inline constexpr int license_level_max = 6;

// True on the trader's day (local Friday) or in developer mode.
bool sled_trader_open();
