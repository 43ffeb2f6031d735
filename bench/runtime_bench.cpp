// The runtime's own cost of a frame, and the cost of drawing through `Gfx`
// next to the same draws made straight through SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

using namespace platform;

// An object that does what run objects typically do each step: move a
// little, now and then change depth, and rarely remove itself and make a
// new one.
class busy_object final : public Instance {
 public:
  void create() override {
    speed = 1 + static_cast<double>(id() % 5);
    direction = static_cast<double>((id() * 37) % 360);
  }
  void step() override {
    ++age_;
    if (age_ % 30 == 0) depth = static_cast<int>((id() * 7 + age_) % 50);
    if (age_ % 600 == 0) {
      instance_destroy();
      runtime().instance_create<busy_object>(x, y);
    }
  }
  void draw() override {}

 private:
  long age_ = 0;
};

void runtime_frame(benchmark::State& state) {
  Runtime runtime;
  runtime.add_room("bench", [&](Runtime& rt) {
    for (int i = 0; i < state.range(0); ++i) rt.instance_create<busy_object>(i % 768, i % 1366);
  });
  runtime.set_drawing(false);
  runtime.start();
  for (auto _ : state) runtime.frame();
  state.counters["instances"] = static_cast<double>(runtime.instance_count());
}
BENCHMARK(runtime_frame)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

std::vector<std::uint32_t> test_picture() {
  std::vector<std::uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 31.5, y - 31.5);
      const std::uint32_t alpha = d < 30 ? 255 : 0;
      pixels[y * 64 + x] = (alpha << 24) | (static_cast<std::uint32_t>(x * 4) << 16) |
                           (static_cast<std::uint32_t>(y * 4) << 8) | 0x80;
    }
  return pixels;
}

struct Placement {
  float x, y, scale, angle;
};

std::vector<Placement> placements() {
  Rng generator;
  generator.seed(7);
  std::vector<Placement> result;
  for (int i = 0; i < 300; ++i)
    result.push_back(Placement{static_cast<float>(generator.random_real(0, 768)),
                               static_cast<float>(generator.random_real(0, 1366)),
                               static_cast<float>(generator.random_real(0.5, 2)),
                               static_cast<float>(generator.random_real(0, 360))});
  return result;
}

void sprites_through_gfx(benchmark::State& state) {
  auto gfx = Gfx::create_headless();
  const auto pixels = test_picture();
  const Sprite* sprite = gfx->sprite_from_pixels("bench", 64, 64, 1, pixels.data(), 32, 32);
  const auto where = placements();
  for (auto _ : state) {
    gfx->clear(c_black);
    for (const auto& p : where) gfx->draw_sprite_ext(sprite, 0, p.x, p.y, p.scale, p.scale, p.angle, c_white, 1);
  }
}
BENCHMARK(sprites_through_gfx)->Unit(benchmark::kMillisecond);

// The same, but every frame turns every sprite a little further, so no
// prepared picture is ever drawn twice: the worst case of the software image.
void sprites_through_gfx_always_new(benchmark::State& state) {
  auto gfx = Gfx::create_headless();
  const auto pixels = test_picture();
  const Sprite* sprite = gfx->sprite_from_pixels("bench", 64, 64, 1, pixels.data(), 32, 32);
  const auto where = placements();
  double turn = 0;
  for (auto _ : state) {
    gfx->clear(c_black);
    turn += 0.75;
    for (const auto& p : where)
      gfx->draw_sprite_ext(sprite, 0, p.x, p.y, p.scale, p.scale, p.angle + turn, c_white, 1);
    gfx->frame_done();
  }
}
BENCHMARK(sprites_through_gfx_always_new)->Unit(benchmark::kMillisecond);

void sprites_straight_sdl(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const auto pixels = test_picture();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 64 * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const auto where = placements();
  const SDL_Rect source{0, 0, 64, 64};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const auto& p : where) {
      const SDL_FRect target{p.x - 32 * p.scale, p.y - 32 * p.scale, 64 * p.scale, 64 * p.scale};
      const SDL_FPoint centre{32 * p.scale, 32 * p.scale};
      SDL_RenderCopyExF(renderer, texture, &source, &target, -p.angle, &centre, SDL_FLIP_NONE);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(sprites_straight_sdl)->Unit(benchmark::kMillisecond);

}  // namespace

// A page of wrapped paragraphs, measured and drawn every frame as a store
// page does: the wrap measures every growing run of words of each line.
void wrapped_text_page(benchmark::State& state) {
  auto gfx = Gfx::create_headless();
  const Font* font = gfx->load_font("DejaVu Sans", "Book", 30);
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  gfx->set_font(font);
  const std::string paragraph =
      "A higher license opens deliveries to further villages. Their longer, harder runs pay better and turn up "
      "more lost cargo, and the dogs come home tired but fed.";
  for (auto _ : state) {
    gfx->clear(c_black);
    for (int i = 0; i < 12; ++i) {
      const double y = 16 + i * 110;
      benchmark::DoNotOptimize(gfx->text_height(paragraph, 48, 584));
      gfx->draw_text_ext(32, y, paragraph, 48, 584);
    }
    gfx->frame_done();
  }
}
BENCHMARK(wrapped_text_page)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
