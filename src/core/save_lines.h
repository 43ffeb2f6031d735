#pragma once
// Reading values back out of save-file lines. Every line holds one number at
// its start; anything that cannot be read as a number reads as 0, so a
// hand-edited or damaged file always loads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// No list in a save file is read past this many lines, so a runaway file
// cannot stall the start-up.
inline constexpr int list_lines_max = 10000;
// No save file is read past this many lines: the longest, item3.txt, holds
// ten team lines before its list.
inline constexpr std::size_t file_lines_max = list_lines_max + 10;

// The decimal number at the start of the line (blanks and a "+" before it are
// allowed, anything after it is ignored); 0 when there is none or when it is
// not finite (NaN, infinities, numbers too large for a double).
double line_number(std::string_view line);

// The number rounded to the nearest whole value; 0 when that does not fit an
// int.
int line_whole(std::string_view line);

// Whole seconds of the feeding clock, rounded; 0 beyond 2^53.
std::int64_t line_seconds(std::string_view line);

// The lines of one file, read front to back. Reading past the last line
// gives 0 (or an empty text), as a missing file does.
class save_lines {
 public:
  explicit save_lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  bool at_end() const { return next_ >= lines_.size(); }
  std::string_view next_text();
  double next_number() { return line_number(checked(false)); }
  int next_whole();
  std::int64_t next_seconds() { return line_seconds(checked(true)); }

  // A value was read from a line the game never writes: one that is not a
  // plain number (a whole one where `whole`), or past the end of a file
  // that has lines. A missing or empty file is no damage.
  bool damaged() const { return damaged_; }
  void note_damage() { damaged_ = true; }

 private:
  std::string_view checked(bool whole);
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool damaged_ = false;
};

// The line holds nothing but a finite decimal number (a whole one where
// `whole`), as the game writes its values.
bool line_is_number(std::string_view line, bool whole);
