#include "catalogue/difficulty.h"

std::string convert_difficulty(double difficulty) {
  // The small margin keeps a factor computed as a hair under 1.2 on the
  // harder side too.
  constexpr double margin = 1e-9;
  if (difficulty < 1.05 - margin) return "Easy";
  if (difficulty < 1.2 - margin) return "Average";
  return "Difficult";
}
