#pragma once
// The sled deals of the camp: equipping a spare sled, selling one, and
// buying from the sled trader, with the prices and the trader's day. Each
// deal changes the game state and saves the files it touched at once; the
// screens add the sounds and sparkle.
#include <string>
#include <vector>

// What the trader asks for any sled of the week's stock, dollars.
inline constexpr int sledprice = 1600;
// What a spare sled sells for, whatever the sled: the trader pays well on
// the day she is in camp, the yard's scrap buyer pays less on the others.
inline constexpr int sled_sale_trader_day = 1500;
inline constexpr int sled_sale_other_days = 800;

// The trader is in camp on a Friday (local weekday 5), or always in
// developer mode. Read from the clock each time, so it turns at midnight.
bool sled_trader_day();
// 1,500 on the trader's day, 800 otherwise.
int sled_sale_price();

// The spare sled in storage place `slot` (an id above 0, the place below the
// size) and the equipped sled trade places: the old one goes into that very
// place. Saves the sleds and player files; the team's durability maximum
// follows at once. False, with nothing changed, for an empty or missing place.
bool sled_equip(int slot);
// Pays `price` for the sled in storage place `slot` and leaves the place
// empty (0, "None") until the file is read again. Saves the sleds, player and
// money files. False, with nothing changed, for an empty or missing place.
bool sled_sell(int slot, int price);
// Takes `sledprice` (there is no money check: money may go below 0) and puts
// the sled into the first empty storage place or a new one at the end. Saves
// the money and sleds files.
void sled_buy(int sled_id);

// The one-line summary of a sled in the lists: "SPD: + : AGIL: ~ : DUR: -",
// and in the yard (`special_marks`) two blanks and then " #" for each quality
// the sled has, magnetic, secure, boosted.
std::string sled_breakdown(int sled_id, bool special_marks);
// The card's lines for the sled's qualities, in the order secure, magnetic,
// boosted; empty for a sled without any.
std::vector<std::string> sled_special_lines(int sled_id);
