// Shapes through the renderer's geometry, for `Gfx`. On the software image
// SDL fills every shaded triangle into a scratch picture and blends that
// over the target; a shaded shape drawn again exactly as before (the HUD's
// glow) keeps that picture instead and is only blended, which leaves the
// very same pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx.h"

namespace platform {

namespace {

// Larger shapes are not kept: they are rare, and each would hold its area.
constexpr int largest_kept_area = 256 * 1024;  // px
// Kept shapes not drawn for two seconds go.
constexpr std::uint64_t kept_shape_frames = 120;

}  // namespace

namespace {

// Shapes of one colour are left to SDL: its quicker ways for them (an
// upright rectangle, say) blend by sums of their own, which a kept picture
// would not repeat to the last bit.
bool shaded(const SDL_Vertex* vertices, int count) {
  for (int i = 1; i < count; ++i)
    if (std::memcmp(&vertices[i].color, &vertices[0].color, sizeof(SDL_Color)) != 0) return true;
  return false;
}

}  // namespace

void Gfx::draw_geometry(const SDL_Vertex* vertices, int count, const int* indices, int index_count) {
  if (software_ && blend_ == Blend::normal && count > 0 && index_count > 0 && shaded(vertices, count)) {
    std::string key(reinterpret_cast<const char*>(vertices), static_cast<std::size_t>(count) * sizeof(SDL_Vertex));
    key.append(reinterpret_cast<const char*>(indices), static_cast<std::size_t>(index_count) * sizeof(int));
    const KeptShape* kept = nullptr;
    if (auto found = kept_shapes_.find(key); found != kept_shapes_.end()) {
      found->second.last_used = frame_;
      kept = &found->second;
    } else {
      // Kept only when asked for again in the next frames, so a shape that
      // changes every frame costs no more than SDL's own drawing.
      auto [candidate, first_time] = shape_candidates_.try_emplace(key, frame_);
      if (!first_time && frame_ - candidate->second <= 2) {
        shape_candidates_.erase(candidate);
        kept = keep_shape(std::move(key), vertices, count, indices, index_count);
      } else {
        candidate->second = frame_;
      }
    }
    if (kept) {
      SDL_Rect at{kept->x, kept->y, kept->surface->w, kept->surface->h};
      SDL_BlitSurface(kept->surface, nullptr, target_surface(), &at);
      return;
    }
  }
  apply_draw_blend();
  SDL_RenderGeometry(shape_renderer(), nullptr, vertices, count, indices, index_count);
}

const Gfx::KeptShape* Gfx::keep_shape(std::string key, const SDL_Vertex* vertices, int count, const int* indices,
                                      int index_count) {
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x);
    right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y);
    bottom = std::max(bottom, vertices[i].position.y);
  }
  if (!(left > -16384 && right < 16384 && top > -16384 && bottom < 16384)) return nullptr;
  // A pixel of room on every side; the picture sits on whole pixels, so the
  // shape keeps its place within them to the last bit.
  const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
  const int width = static_cast<int>(std::ceil(right)) + 2 - x, height = static_cast<int>(std::ceil(bottom)) + 2 - y;
  if (width <= 0 || height <= 0 || width * height > largest_kept_area) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::vector<SDL_Vertex> moved(vertices, vertices + count);
  for (SDL_Vertex& vertex : moved) {
    vertex.position.x -= static_cast<float>(x);
    vertex.position.y -= static_cast<float>(y);
  }
  // Filled as SDL fills each triangle before it blends it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, nullptr, moved.data(), count, indices, index_count);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return &kept_shapes_.insert_or_assign(std::move(key), KeptShape{surface, x, y, frame_}).first->second;
}

void Gfx::age_kept_shapes() {
  std::erase_if(shape_candidates_, [this](const auto& entry) { return frame_ - entry.second > 2; });
  for (auto it = kept_shapes_.begin(); it != kept_shapes_.end();) {
    if (frame_ - it->second.last_used < kept_shape_frames) {
      ++it;
      continue;
    }
    SDL_FreeSurface(it->second.surface);
    it = kept_shapes_.erase(it);
  }
}

void Gfx::drop_kept_shapes() {
  for (auto& [key, kept] : kept_shapes_) SDL_FreeSurface(kept.surface);
  kept_shapes_.clear();
  shape_candidates_.clear();
}

}  // namespace platform
