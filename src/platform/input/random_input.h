#pragma once
// Random play for soak tests: taps and holds on the controls drawn in the
// last frame, drags, two-finger touches and keys, as lines of the script
// language (script.h), so a run that fails can be replayed from the lines it
// wrote. The player is seeded and keeps its own generator, so the game's
// draws are untouched.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/geometry.h"

namespace platform {

class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : random_(seed) {}

  // The script lines for this frame. `controls` are the boxes the screens
  // drew last frame; with none (the run), taps go anywhere on the view.
  // Asks for the controls only on frames where it chooses its next move.
  bool choosing(std::int64_t frame) const { return frame >= next_choice_; }
  std::vector<std::string> frame(std::int64_t frame, const std::vector<Box>& controls);

 private:
  struct pending {
    std::int64_t frame;
    std::string line;
  };
  void choose(std::int64_t frame, const std::vector<Box>& controls);
  void at(std::int64_t frame, std::string line);
  int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  std::mt19937_64 random_;
  std::int64_t next_choice_ = 0;
  std::vector<pending> queue_;
};

}  // namespace platform
