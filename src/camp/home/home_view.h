#pragma once
// The menu camp's home screen (`menu_state` "main" with `camp_new` 0): the
// money, the four ways into the camp, the team's status, repairs, feeding,
// the food refill and the day's race.
class draw_camp;

void draw_camp_home(draw_camp& camp);

// The refill offer shows while the feeding time has not come and food is below 30.
bool refill_offer_shown();
