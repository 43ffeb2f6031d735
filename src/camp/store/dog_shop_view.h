#pragma once
// Tolvik's dog shop: today's six dogs (`dogshop_state` 5) and the card of
// one of them with its purchase hold (`dogshop_state` 1).
#include <cstdint>

class draw_camp;

void draw_dog_shop_list(draw_camp& camp);
void draw_dog_card(draw_camp& camp);

// When the stock changes: one second past the next local midnight, on the
// feeding clock's scale (local seconds since 1970).
std::int64_t new_stock_time();
