// Shapes through the renderer's geometry, for `Gfx`. On the software image
// SDL fills every shaded or translucent triangle into a scratch picture and
// blends that over the target; such a shape drawn again exactly as before
// (the HUD's glow, the backs of its bars) keeps that picture instead and is
// only blended, which leaves the very same pixels. The blend is our own
// loop with SDL's sums where we know them, SDL's blit elsewhere.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_rows.h"

namespace platform {

namespace {

// Larger shapes are not kept: they are rare, and each would hold its area.
constexpr int largest_kept_area = 256 * 1024;  // px
// Kept shapes not drawn for two seconds go.
constexpr std::uint64_t kept_shape_frames = 120;
// Clear columns either side of a kept shape's picture. A clear pixel blends
// as nothing, so a row cut by the image's edge can take in as many of them
// as make it whole groups of eight for the wide loop, in place of pixels
// one by one at its end.
constexpr int kept_shape_margin = 8;

}  // namespace

namespace {

// Whether the corners differ in colour. SDL has quicker ways for some
// shapes of one colour (an upright rectangle, say), which blend by sums of
// their own that a kept picture would not repeat to the last bit.
bool shaded(const SDL_Vertex* vertices, int count) {
  for (int i = 1; i < count; ++i)
    if (std::memcmp(&vertices[i].color, &vertices[0].color, sizeof(SDL_Color)) != 0) return true;
  return false;
}

// Two triangles of one colour that make an upright rectangle, found as
// SDL 2's software renderer finds them (SDL_SW_RenderGeometryRaw): it draws
// such a pair as a blended rectangle fill, of the rectangle returned here,
// and every other shape triangle by triangle. False when SDL would draw
// triangles, or nothing.
bool upright_rectangle(const SDL_Vertex* vertices, int count, const int* indices, int index_count, PixelRect& rect) {
  // SDL draws nothing on fewer than three vertices.
  if (index_count != 6 || !indices || count < 3) return false;
  for (int i = 0; i < index_count; ++i)
    if (indices[i] < 0 || indices[i] >= count) return false;
  const int prev[3] = {indices[0], indices[1], indices[2]};
  const int k[3] = {indices[3], indices[4], indices[5]};
  int shared = 0;
  for (const int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
  if (shared != 2) return false;
  const auto x = [&](int i) { return vertices[i].position.x; };
  const auto y = [&](int i) { return vertices[i].position.y; };
  // The top-left and bottom-right corners of the second triangle, and its
  // third corner, with SDL's very comparisons.
  int a = 0, b = 0;
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
    a = (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2])) ? k[0] : k[2];
  else
    a = (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
    b = (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2])) ? k[0] : k[2];
  else
    b = (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1] : k[2];
  const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
  const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
  const auto right_angled = [&](int third) {
    return (x(a) == x(third) && y(b) == y(third)) || (y(a) == y(third) && x(b) == x(third));
  };
  if (!right_angled(c) || !right_angled(c2)) return false;
  for (const int corner : {b, c, c2})
    if (std::memcmp(&vertices[corner].color, &vertices[a].color, sizeof(SDL_Color)) != 0) return false;
  const float left = x(a), top = y(a), width = x(b) - left, height = y(b) - top;
  if (width == 0.0f || height == 0.0f) return false;
  // Cut to whole pixels as the renderer cuts a rectangle, at least one wide.
  constexpr float limit = 1 << 24;
  if (!(std::fabs(left) < limit && std::fabs(top) < limit && std::fabs(width) < limit && std::fabs(height) < limit))
    return false;
  const int at_x = static_cast<int>(left), at_y = static_cast<int>(top);
  rect = PixelRect{at_x, at_y, at_x + std::max(static_cast<int>(width), 1), at_y + std::max(static_cast<int>(height), 1)};
  return true;
}

// The rows of the image a shape on these vertices can touch, a pixel to
// spare on each side; false when a vertex lies too far out to say.
bool vertex_rows(const SDL_Vertex* vertices, int count, int& top, int& bottom) {
  if (count <= 0) return false;
  float low = vertices[0].position.y, high = low;
  for (int i = 0; i < count; ++i) {
    const float y = vertices[i].position.y;
    if (!(y > -16384 && y < 16384)) return false;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  top = static_cast<int>(std::floor(low)) - 1;
  bottom = static_cast<int>(std::ceil(high)) + 2;
  return true;
}

// Whether SDL draws the shape triangle by triangle through scratch pictures,
// which a kept picture repeats: shaded shapes, and translucent ones of one
// colour that it does not take for an upright rectangle. Larger shapes of
// one colour are left to it, since it may find rectangles among their
// triangles.
bool blended_from_scratch(const SDL_Vertex* vertices, int count, const int* indices, int index_count) {
  if (count <= 0 || index_count <= 0) return false;
  if (shaded(vertices, count)) return true;
  if (vertices[0].color.a == 255) return false;
  PixelRect ignored;
  return index_count == 3 || (index_count == 6 && !upright_rectangle(vertices, count, indices, index_count, ignored));
}

// Whether SDL blends one 0xAARRGGBB picture over another by a loop whose
// sums ours repeat: its MMX loop, on x86 (it would take its 3DNow! loop
// where the processor has that), and its plain C loop on a web page.
bool blit_by_our_sums() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool ours = SDL_HasMMX() && !SDL_Has3DNow();
  return ours;
#elif defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

// One row of the shape's picture over the target's, as SDL blends it here.
void blend_row(std::uint32_t* out, const std::uint32_t* in, int count) {
#if defined(__EMSCRIPTEN__)
  // A web page's SDL has no MMX: its plain C loop's sums, four at a time.
  c_blit_blend_span(out, in, count);
#else
  blit_blend_span(out, in, count);
#endif
}

// `part` of a shape's straight-colour picture blended onto `target` at
// (x, y), as SDL_BlitSurface blends it, cut by the target's clip rectangle
// as SDL cuts it; by our own loops where they give SDL's very pixels.
void blit_shape(SDL_Surface* picture, SDL_Rect part, SDL_Surface* target, int x, int y, int margin = 0) {
  if (!blit_by_our_sums() || picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture) || SDL_MUSTLOCK(target)) {
    SDL_Rect at{x, y, part.w, part.h};
    SDL_BlitSurface(picture, &part, target, &at);
    return;
  }
  const SDL_Rect& clip = target->clip_rect;
  int left = std::max(x, clip.x), right = std::min(x + part.w, clip.x + clip.w);
  const int top = std::max(y, clip.y), bottom = std::min(y + part.h, clip.y + clip.h);
  if (left >= right || top >= bottom) return;
  if (margin >= 7) {
    // The shape's own columns, widened over as few of the margin's clear
    // pixels as make them whole groups of eight, on a side the image does
    // not cut.
    int from = std::max(left, x + margin), to = std::min(right, x + part.w - margin);
    if (from >= to) return;
    const int short_by = (8 - (to - from) % 8) % 8;
    if (from - short_by >= left)
      from -= short_by;
    else if (to + short_by <= right)
      to += short_by;
    left = from;
    right = to;
  }
  const auto row = [](SDL_Surface* surface, int at) {
    return reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface->pixels) + static_cast<std::ptrdiff_t>(at) * surface->pitch);
  };
  for (int ty = top; ty < bottom; ++ty)
    blend_row(row(target, ty) + left, row(picture, part.y + ty - y) + part.x + (left - x), right - left);
}

// Whether SDL fills the shape, all of one opaque colour, triangle by
// triangle straight into the image (what it takes for an upright rectangle
// our own rectangle loop fills), and wholly inside it with a pixel to
// spare. Such a shape drawn again (the outline of a HUD arrow) is kept as
// SDL filled it too: its picture holds the colour where SDL writes it and
// nothing elsewhere, which our blend copies on as it stands. (SDL fills a
// triangle cut by the image's edge straight into what is left of it, by
// sums that differ from those of the whole triangle by a pixel here and
// there.)
bool opaque_by_triangles(const SDL_Vertex* vertices, int count, const int* indices, int index_count,
                         const SDL_Surface* target) {
  if (count <= 0 || index_count <= 0 || vertices[0].color.a != 255 || shaded(vertices, count)) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint p = vertices[i].position;
    if (!(p.x >= 1 && p.y >= 1 && p.x <= static_cast<float>(target->w - 2) && p.y <= static_cast<float>(target->h - 2)))
      return false;
  }
  PixelRect ignored;
  return !upright_rectangle(vertices, count, indices, index_count, ignored);
}

}  // namespace

void Gfx::draw_geometry(const SDL_Vertex* vertices, int count, const int* indices, int index_count) {
  const bool soft = software_ && blend_ == Blend::normal;
  const bool from_scratch = soft && blended_from_scratch(vertices, count, indices, index_count);
  // (Elsewhere SDL's blit, whose sums we do not know, would copy the kept one on.)
  const bool opaque = !from_scratch && soft && blit_by_our_sums() && opaque_by_triangles(vertices, count, indices, index_count, target_ ? target_->surface : surface_);
  if (from_scratch || opaque) {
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
      const SDL_Rect whole{0, 0, kept->surface->w, kept->surface->h};
      canvas(PixelRect{kept->x, kept->y, kept->x + whole.w, kept->y + whole.h});
      blit_shape(kept->surface, whole, target_ ? target_->surface : surface_, kept->x, kept->y, kept_shape_margin);
      return;
    }
    // Drawn once: through one scratch picture of ours, kept from shape to
    // shape, in place of SDL's fresh one for every triangle. (An opaque
    // shape SDL fills straight into the image at no such cost.)
    if (from_scratch && draw_through_scratch(vertices, count, indices, index_count)) return;
  }
  PixelRect rect;
  if (software_ && blend_ == Blend::normal && upright_rectangle(vertices, count, indices, index_count, rect)) {
    // The rectangle SDL would fill, by our own loop with SDL's sums (a thick
    // upright line: a bar, a divider), far quicker than SDL's pixel by pixel.
    const SDL_Color c = vertices[indices[3]].color;
    fill_rect_over(canvas(rect), rect, c.r, c.g, c.b, c.a);
    return;
  }
  SDL_Renderer* renderer = shape_renderer_as_is();
  int top = 0, bottom = 0;
  if (software_ && vertex_rows(vertices, count, top, bottom))
    canvas(PixelRect{0, top, view_width, bottom});  // SDL draws within those rows
  else
    renderer = shape_renderer();
  apply_draw_blend();
  // SDL fills a triangle of one colour into a scratch picture and blends
  // that over the target, which for an opaque colour copies the very pixels
  // it would have written straight into the target without blending.
  const bool opaque_fill = software_ && blend_ == Blend::normal && count > 0 && vertices[0].color.a == 255 &&
                           !shaded(vertices, count);
  if (opaque_fill) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, nullptr, vertices, count, indices, index_count);
  if (opaque_fill) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool Gfx::place_shape(const SDL_Vertex* vertices, int count, PixelRect& spot) {
  if (count <= 0) return false;
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x);
    right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y);
    bottom = std::max(bottom, vertices[i].position.y);
  }
  if (!(left > -16384 && right < 16384 && top > -16384 && bottom < 16384)) return false;
  // A pixel of room on every side; the picture sits on whole pixels, so the
  // shape keeps its place within them to the last bit. A move that would
  // round a corner off (a hair above the image's top edge moved down to a
  // whole pixel row) is not made along that axis: SDL could take the moved
  // shape for an upright rectangle, and blend it by other sums. The picture
  // then starts at the image's own edge, where the image clips as well.
  const auto start = [&](float low, auto coordinate) {
    const int moved = static_cast<int>(std::floor(low)) - 1;
    for (int i = 0; i < count; ++i) {
      const float v = coordinate(vertices[i]);
      if (static_cast<double>(v - static_cast<float>(moved)) != static_cast<double>(v) - moved) return 0;
    }
    return moved;
  };
  const int x = start(left, [](const SDL_Vertex& v) { return v.position.x; });
  const int y = start(top, [](const SDL_Vertex& v) { return v.position.y; });
  const int width = static_cast<int>(std::ceil(right)) + 2 - x, height = static_cast<int>(std::ceil(bottom)) + 2 - y;
  if (width <= 0 || height <= 0 || width * height > largest_kept_area) return false;
  spot = PixelRect{x, y, x + width, y + height};
  return true;
}

void Gfx::fill_shape(SDL_Renderer* renderer, PixelRect spot, const SDL_Vertex* vertices, int count, const int* indices,
                     int index_count) {
  thread_local std::vector<SDL_Vertex> moved;
  moved.assign(vertices, vertices + count);
  for (SDL_Vertex& vertex : moved) {
    vertex.position.x -= static_cast<float>(spot.left);
    vertex.position.y -= static_cast<float>(spot.top);
  }
  // Filled as SDL fills each triangle before it blends it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, nullptr, moved.data(), count, indices, index_count);
  SDL_RenderFlush(renderer);
}

const Gfx::KeptShape* Gfx::keep_shape(std::string key, const SDL_Vertex* vertices, int count, const int* indices,
                                      int index_count) {
  PixelRect spot;
  if (!place_shape(vertices, count, spot)) return nullptr;
  const int width = spot.right - spot.left, height = spot.bottom - spot.top;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width + 2 * kept_shape_margin, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  // The shape is filled into the part between the margins, a picture of the
  // spot's own size.
  SDL_Surface* inside = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<std::uint32_t*>(surface->pixels) + kept_shape_margin,
                                                           width, height, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = inside ? SDL_CreateSoftwareRenderer(inside) : nullptr;
  if (!renderer) {
    if (inside) SDL_FreeSurface(inside);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  fill_shape(renderer, spot, vertices, count, indices, index_count);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(inside);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return &kept_shapes_.insert_or_assign(std::move(key), KeptShape{surface, spot.left - kept_shape_margin, spot.top, frame_})
              .first->second;
}

bool Gfx::draw_through_scratch(const SDL_Vertex* vertices, int count, const int* indices, int index_count) {
  PixelRect spot;
  if (!place_shape(vertices, count, spot)) return false;
  const int width = spot.right - spot.left, height = spot.bottom - spot.top;
  if (!shape_scratch_ || shape_scratch_->w < width || shape_scratch_->h < height) {
    // Grown to hold the largest shape yet, and kept.
    const int grown_w = std::max(width, shape_scratch_ ? shape_scratch_->w : 0);
    const int grown_h = std::max(height, shape_scratch_ ? shape_scratch_->h : 0);
    free_shape_scratch();
    shape_scratch_ = SDL_CreateRGBSurfaceWithFormat(0, grown_w, grown_h, 32, SDL_PIXELFORMAT_ARGB8888);
    shape_scratch_renderer_ = shape_scratch_ ? SDL_CreateSoftwareRenderer(shape_scratch_) : nullptr;
    if (!shape_scratch_renderer_) {
      free_shape_scratch();
      return false;
    }
    SDL_SetSurfaceBlendMode(shape_scratch_, SDL_BLENDMODE_BLEND);
  }
  SDL_Rect part{0, 0, width, height};
  SDL_FillRect(shape_scratch_, &part, 0);
  fill_shape(shape_scratch_renderer_, spot, vertices, count, indices, index_count);
  canvas(spot);
  blit_shape(shape_scratch_, part, target_ ? target_->surface : surface_, spot.left, spot.top);
  return true;
}

void Gfx::free_shape_scratch() {
  if (shape_scratch_renderer_) SDL_DestroyRenderer(shape_scratch_renderer_);
  if (shape_scratch_) SDL_FreeSurface(shape_scratch_);
  shape_scratch_renderer_ = nullptr;
  shape_scratch_ = nullptr;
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
  free_shape_scratch();
  for (auto& [key, kept] : kept_shapes_) SDL_FreeSurface(kept.surface);
  kept_shapes_.clear();
  shape_candidates_.clear();
}

}  // namespace platform
