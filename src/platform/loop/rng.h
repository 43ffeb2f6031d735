#pragma once
// The game's one random generator. Its draws are defined here bit for bit
// (xoshiro256** seeded through splitmix64, our own uniform mappings), so a
// seeded run repeats exactly on every machine and standard library.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace platform {

class Rng {
 public:
  void seed(std::uint64_t value);
  std::uint64_t next_u64();

  // Uniform whole number from low to high inclusive (either order).
  long long random_int(long long low, long long high);
  // Uniform real in [low, high).
  double random_real(double low, double high);
  // One entry of the list, each with equal chance.
  template <class T>
  T choose(std::initializer_list<T> items) {
    return *(items.begin() + random_int(0, static_cast<long long>(items.size()) - 1));
  }
  template <class T>
  T choose(std::span<const T> items) {
    return items[static_cast<std::size_t>(random_int(0, static_cast<long long>(items.size()) - 1))];
  }

  // Re-seeds from the clock, or from the fixed seed when one is set
  // (`--seed N`), so scripted runs repeat exactly.
  void reseed_from_clock();
  void set_fixed_seed(std::optional<std::uint64_t> seed) { fixed_seed_ = seed; }

 private:
  std::uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
  std::optional<std::uint64_t> fixed_seed_;
};

// The global generator every rule draws from.
Rng& rng();

}  // namespace platform
