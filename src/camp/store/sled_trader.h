#pragma once
// The sled trader's two screens inside the store (`menu_state` "dogshop"):
// the week's four stock sleds (`dogshop_state` 4) and a stock sled's card
// with its purchase (`dogshop_state` 2). The store's page links to the list
// on the trader's day.
class draw_camp;

void draw_camp_trader_list(draw_camp& camp);
void draw_camp_trader_card(draw_camp& camp);

// Frames the purchase must be held before it goes through; it fires in the
// frame after.
inline constexpr int sled_buy_hold = 120;
