#pragma once
// Redeeming the store keypad's reward codes. A code of the reward table that
// has not been redeemed before grants its reward once (cash, food, repair
// kits, a sled or a dog), with its message and a burst of particles, and is
// remembered in `global.redeemed_array` (saved to rd.txt). Every other code,
// the empty one included, is refused the same way.
#include <string>

#include "platform/draw/geometry.h"

// A refusal's colour: its sparks and the refused digits.
inline constexpr platform::Color keypad_refusal_red = platform::Color::hex(0xFF4D4D);

// 1 when the code is not in `global.redeemed_array`, 0 when it is.
int check_redeemed(const std::string& code);
// Appends the code to `global.redeemed_array`; saves nothing.
void add_redeemed(const std::string& code);

// Applies the typed code against the active reward table. `responsestring`
// becomes the reward's message, or empty on a refusal. The reward's burst
// comes from the centre of the submit key, the refusal's from its top-left
// corner. rd.txt is rewritten for every code not yet redeemed, matched or
// not; a code already redeemed changes nothing at all. Returns true when a
// reward was granted.
bool redeem(const std::string& code, std::string& responsestring, const platform::Box& submit_key);

// The shared food-and-cash codes alone: when the code is one of them, grants
// that reward (food to the maximum, $2,500), saves the money and player
// files, bursts at (x, y), sets `responsestring` and returns true; else does
// nothing and returns false. Does not look at `redeemed_array`.
bool twittercodes(const std::string& code, std::string& responsestring, double x, double y);
