#pragma once
// How the camp shows a single dog's or sled's modifier: as a row of symbols in
// the one-line summaries of its lists, and as a word on the info cards.
#include <string>

// "~" for 0; otherwise one "+" (or "-") for every whole unit or part of one,
// so 2 gives "++", 0.5 gives "+" and -1 gives "-".
std::string calc_obscure(double modifier);

// The modifier as a word, from "Very Slow" (-2) to "Very Fast" (2). Beyond
// that range the value is spelled out in its plain number form, as in
// "Exceedingly Fast(3)". A fraction between the whole values has no word and
// gives an empty text.
std::string calc_speedstring(double modifier);
std::string calc_agilitystring(double modifier);
std::string calc_durabilitystring(double modifier);
// The one word with a space before its parenthesis: "Exceedingly Dumb (-3)".
std::string calc_intelstring(double modifier);
