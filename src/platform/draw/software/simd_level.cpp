#include "platform/draw/software/simd_level.h"

#include <algorithm>

namespace platform {

namespace {

SimdLevel detect() {
#if KIVRA_HAS_AVX2
  // The check includes the system's support for the wide registers.
  if (__builtin_cpu_supports("avx2")) return SimdLevel::avx2;
#endif
#if defined(__SSE2__)
  return SimdLevel::sse2;
#else
  return SimdLevel::plain;
#endif
}

SimdLevel chosen = best_simd_level();

}  // namespace

SimdLevel best_simd_level() {
  static const SimdLevel best = detect();
  return best;
}

SimdLevel simd_level() { return chosen; }

void use_simd_level(SimdLevel level) { chosen = std::min(level, best_simd_level()); }

}  // namespace platform
