#pragma once
// The race screen (`menu_state` "race"): the day's race in board slot 5
// with its fee, pot and rivals, and "RACE" held to enter it.
#include <string>

class draw_camp;

void draw_camp_race(draw_camp& camp);

// Why the race cannot be entered, checked in this order: a broken sled, too
// little food, too little money for the fee; "" when it can.
std::string race_refusal();
