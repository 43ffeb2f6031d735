#pragma once
// The sled yard (`menu_state` "sledshop"): the overview of the team, the
// repair line, the equipped sled and the spare sleds in storage (state 0),
// and a sled's card (state 1), where a spare sled is equipped or sold.
class draw_camp;

void draw_camp_sledshop(draw_camp& camp);

// Frames the finger must stay down on the sale line before a sled is sold;
// the sale fires in the frame after.
inline constexpr int sled_sale_hold = 60;
