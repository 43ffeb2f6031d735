/*
 * Expands a 64-bit seed into four state words and derives integers and reals alike from next_u64.
 * Each draw advances that shared state, so the order of calls decides what a seeded run yields.
 */
#include "platform/loop/rng.h"

#include <chrono>

namespace platform {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Rng::seed(std::uint64_t value) {
  std::uint64_t x = value;
  // splitmix64 advances x on each pass and maps different inputs to different outputs, so even
  // seed 0 cannot leave the state all zero, where the generator would stick.
  for (auto& s : state_) s = splitmix64(x);
}

std::uint64_t Rng::next_u64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

long long Rng::random_int(long long low, long long high) {
  if (high < low) std::swap(low, high);
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  if (span == 0) return static_cast<long long>(next_u64());  // the full 64-bit range
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  // With a span of 6, UINT64_MAX % 6 is 3, so the four highest values are drawn again; one call
  // may use several draws.
  do draw = next_u64();
  while (draw >= limit);
  return low + static_cast<long long>(draw % span);
}

double Rng::random_real(double low, double high) {
  // The top 53 bits fill a double's precision exactly, giving 0 up to 1 - 2^-53.
  const double unit = static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
  return low + (high - low) * unit;
}

void Rng::reseed_from_clock() {
  if (fixed_seed_) {
    seed(*fixed_seed_);
    return;
  }
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                   std::chrono::system_clock::now().time_since_epoch().count();
  seed(static_cast<std::uint64_t>(now));
}

Rng& rng() {
  static Rng generator;
  return generator;
}

}  // namespace platform
