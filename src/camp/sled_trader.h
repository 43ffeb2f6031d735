#pragma once
// The Friday sled trader's views of the store: her list of sleds
// (`dogshop_state` 4) and the card of one of them (`dogshop_state` 2). Both
// lead back to the store page.
class draw_camp;

void draw_camp_trader_list(draw_camp& camp);
void draw_camp_trader_card(draw_camp& camp);
