#include "team/stat_words.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace {

// The words of one stat, from the highest row to the lowest. The two outer
// entries are the text before the value; the closing ")" follows it.
struct stat_word_row {
  const char* above_two;
  const char* two;
  const char* one;
  const char* zero;
  const char* minus_one;
  const char* minus_two;
  const char* below_minus_two;
};

constexpr stat_word_row speed_words{"Exceedingly Fast(", "Very Fast", "Fast", "Average",
                                    "Slow", "Very Slow", "Exceedingly Slow("};
constexpr stat_word_row agility_words{"Exceedingly Quick(", "Very Quick", "Quick", "Average",
                                      "Sluggish", "Very Sluggish", "Exceedingly Sluggish("};
constexpr stat_word_row durability_words{"Exceedingly Dependable(", "Very Dependable", "Dependable", "Average",
                                         "Unreliable", "Very Unreliable", "Exceedingly Unreliable("};
constexpr stat_word_row intel_words{"Exceedingly Smart(", "Very Smart", "Smart", "Average",
                                    "Dumb", "Very Dumb", "Exceedingly Dumb ("};

std::string stat_word(const stat_word_row& words, double modifier) {
  if (modifier > 2) return words.above_two + number_text(modifier) + ")";
  if (modifier < -2) return words.below_minus_two + number_text(modifier) + ")";
  if (modifier == 2) return words.two;
  if (modifier == 1) return words.one;
  if (modifier == 0) return words.zero;
  if (modifier == -1) return words.minus_one;
  if (modifier == -2) return words.minus_two;
  return "";
}

}  // namespace

std::string calc_obscure(double modifier) {
  // A value that is not a number has no symbols to show; treat it as average.
  if (modifier == 0 || std::isnan(modifier)) return "~";
  // The modifiers are small whole numbers; the cap only keeps a wild value
  // from building a huge text.
  constexpr double symbols_max = 100;
  const auto count = static_cast<std::size_t>(std::min(std::ceil(std::fabs(modifier)), symbols_max));
  return std::string(count, modifier > 0 ? '+' : '-');
}

std::string calc_speedstring(double modifier) { return stat_word(speed_words, modifier); }
std::string calc_agilitystring(double modifier) { return stat_word(agility_words, modifier); }
std::string calc_durabilitystring(double modifier) { return stat_word(durability_words, modifier); }
std::string calc_intelstring(double modifier) { return stat_word(intel_words, modifier); }
