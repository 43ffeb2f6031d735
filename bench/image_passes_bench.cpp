// The whole-image passes of a software window's frame, each with the loops
// of every processor level (0 plain, 1 SSE2, 2 AVX2): the 768 × 1366 view
// scaled into the 729 × 1296 window Xvfb's 1280 × 1440 screen gives, and a
// night's light map multiplied over the view.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/draw/software/simd_level.h"
#include "platform/draw/software/software_canvas.h"

namespace {

using namespace platform;

std::vector<std::uint32_t> busy_picture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  std::uint32_t seed = 12345;
  for (auto& pixel : pixels) {
    seed = seed * 1664525u + 1013904223u;
    pixel = 0xFF000000u | (seed >> 8);
  }
  return pixels;
}

// Skips the levels this processor does not run, and leaves the best chosen.
bool choose_level(benchmark::State& state) {
  const auto level = static_cast<SimdLevel>(state.range(0));
  if (level > best_simd_level()) {
    state.SkipWithError("not on this processor");
    return false;
  }
  use_simd_level(level);
  return true;
}

void view_scaled_into_window(benchmark::State& state) {
  if (!choose_level(state)) return;
  const std::vector<std::uint32_t> view = busy_picture(view_width, view_height);
  std::vector<std::uint32_t> window(729u * 1296u);
  const Canvas canvas{window.data(), 729, 1296, 729};
  for (auto _ : state) {
    draw_scaled_copy(canvas, PixelRect{0, 0, 729, 1296}, view.data(), view_width, view_width, view_height);
    benchmark::DoNotOptimize(window.data());
  }
  use_simd_level(best_simd_level());
}
BENCHMARK(view_scaled_into_window)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void light_map_multiplied(benchmark::State& state) {
  if (!choose_level(state)) return;
  std::vector<std::uint32_t> view = busy_picture(view_width, view_height);
  const std::vector<std::uint32_t> layer(view.size(), 0xFF303030u);
  for (auto _ : state) {
    compose_layer(view.data(), view_width, layer.data(), view_width, view_width, view_height, 1, Blend::multiply);
    benchmark::DoNotOptimize(view.data());
  }
  use_simd_level(best_simd_level());
}
BENCHMARK(light_map_multiplied)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
