#pragma once
// Which of the pixel loops this processor runs. The plain loops run
// anywhere (the web build too); SSE2 is on every x86-64 processor; AVX2,
// twice as wide, only on some, so its loops are compiled for it alone and
// chosen when the game starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define KIVRA_HAS_AVX2 1
// A function compiled for AVX2, called only once `simd_level()` says so.
#define KIVRA_AVX2 __attribute__((target("avx2")))
#else
#define KIVRA_HAS_AVX2 0
#endif

namespace platform {

enum class SimdLevel { plain, sse2, avx2 };

// The widest this processor and build can run.
SimdLevel best_simd_level();
// The level the pixel loops use: the best, unless `use_simd_level` chose a
// lower one.
SimdLevel simd_level();
// Narrows the loops to `level` (never past the best), so that tests can set
// each path against the plain one.
void use_simd_level(SimdLevel level);

}  // namespace platform
