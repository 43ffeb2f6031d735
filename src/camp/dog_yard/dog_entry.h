#pragma once
// A dog as the dog yard lists it: its title in the button font, its body
// with the decoration on top, and the one-line stat breakdown in the small
// font wrapped to a 300 px card. The picture stands between title and
// breakdown on a team card, and beside the card in the yard list, whose
// entries are too close together for a picture band of their own.
#include <string>
#include <string_view>

#include "platform/draw/geometry.h"

inline constexpr double dog_card_width = 300;
// The dogs' pictures are drawn this many times their catalogue scale in the
// lists, big enough to tell one coat from another.
inline constexpr double dog_list_scale = 2.5;

// "SPD: ++ : AGIL: ~ : DUR: - : INT: +": each modifier as `calc_obscure`
// writes it. Empty for "No Dog".
std::string dog_stat_breakdown(int dog_id);

// The dog's body and decoration centred on (x, y), facing right, at the
// dog's catalogue scale times `scale`. Nothing for "No Dog".
void draw_dog_picture(int dog_id, double x, double y, double scale);

enum class dog_picture_place { under_title, beside };

struct dog_entry_layout {
  // From the card's top left corner to its right edge at the top of the stat
  // line: what a finger taps.
  platform::Box card;
  double stat_top = 0;
  double bottom = 0;  // of the stat line
};
// The title is wrapped at `title_wrap` px, which may be wider than the card
// where nothing stands beside it. "No Dog" has its title in a dim grey, as
// nothing that can be opened.
inline constexpr platform::Color no_dog_grey = platform::Color::hex(0x8A97A6);
dog_entry_layout draw_dog_entry(double x, double y, int dog_id, std::string_view title, dog_picture_place place,
                                double title_wrap = dog_card_width);
