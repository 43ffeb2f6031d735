// Pictures on the software image, for `Gfx`: plain copies by runs, and
// pictures scaled, turned, tinted or faded either drawn straight or, once
// they are drawn again, prepared once and copied plainly after that.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gfx.h"

namespace platform {

SDL_Surface* Gfx::target_surface() {
  SDL_RenderFlush(shape_renderer());  // lands a pending clear of the image too
  return target_ ? target_->surface : surface_;
}

Canvas Gfx::canvas() {
  SDL_Surface* surface = target_surface();
  return Canvas{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

SDL_Surface* Gfx::target_surface_rows(int top, int bottom) {
  if (target_) return target_surface();
  land_rows(top, bottom);
  SDL_RenderFlush(renderer_);
  return surface_;
}

Canvas Gfx::canvas_rows(int top, int bottom) {
  SDL_Surface* surface = target_surface_rows(top, bottom);
  return Canvas{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

namespace {

// The rows a frame of `width` × `height` can cover drawn with its origin
// (xorigin, yorigin) at whole-pixel row `y`, scaled and turned any way:
// within the circle about the origin through its farthest corner, with a
// pixel to spare for sampling. Rows of the image are int-sized, so the bound
// is capped far beyond them.
void turned_rows(double width, double height, double xorigin, double yorigin, double xscale, double yscale, int y,
                 int& top, int& bottom) {
  const double dx = std::max(std::abs(xorigin), std::abs(width - xorigin)) * std::abs(xscale);
  const double dy = std::max(std::abs(yorigin), std::abs(height - yorigin)) * std::abs(yscale);
  const double reach = std::min(std::sqrt(dx * dx + dy * dy) + 2, 1e7);
  if (!(reach >= 0)) {
    top = std::numeric_limits<int>::min() / 2, bottom = std::numeric_limits<int>::max() / 2;
    return;
  }
  top = y - static_cast<int>(std::ceil(reach));
  bottom = y + static_cast<int>(std::ceil(reach)) + 1;
}

}  // namespace

FrameSource Gfx::frame_source(const Sprite* sprite, const SoftSprite& soft, int frame) {
  return FrameSource{soft.pixels.data(), sprite->width * sprite->frame_count, frame * sprite->width, 0,
                     sprite->width, sprite->height, sprite->xorigin, sprite->yorigin};
}

// The software image has no custom blending: a cut draws normally there.
Blend Gfx::soft_blend() const { return blend_ == Blend::cut ? Blend::normal : blend_; }

const SpanImage* Gfx::plain_frame(const Sprite* sprite, SoftSprite& soft, int frame) {
  std::unique_ptr<SpanImage>& runs = soft.frames[static_cast<std::size_t>(frame)];
  if (!runs)
    runs = std::make_unique<SpanImage>(soft.pixels.data() + static_cast<std::size_t>(frame) * sprite->width,
                                       sprite->width * sprite->frame_count, sprite->width, sprite->height, 0, 0);
  return runs.get();
}

void Gfx::draw_soft_sprite(const Sprite* sprite, int frame, double x, double y, double xscale, double yscale,
                           double angle, Color tint, double alpha) {
  auto found = soft_sprites_.find(sprite);
  if (found == soft_sprites_.end()) return;
  SoftSprite& soft = found->second;
  const Blend mode = soft_blend();
  if (xscale == 1 && yscale == 1 && angle == 0 && tint == c_white && alpha >= 1) {
    const int left = static_cast<int>(std::lround(x - sprite->xorigin));
    const int top = static_cast<int>(std::lround(y - sprite->yorigin));
    const Canvas target = canvas_rows(top, top + sprite->height);
    plain_frame(sprite, soft, frame)->draw(target, left, top, mode, 255, target.bounds());
    return;
  }
  const int at_x = static_cast<int>(std::lround(x)), at_y = static_cast<int>(std::lround(y));
  if (const Baked* bake = baked(sprite, soft, frame, xscale, yscale, angle, tint, alpha)) {
    const int top = at_y + bake->image.top();
    const Canvas target = canvas_rows(top, top + bake->image.height());
    bake->image.draw(target, at_x, at_y, mode, 255, target.bounds());
    return;
  }
  int top = 0, bottom = 0;
  turned_rows(sprite->width, sprite->height, sprite->xorigin, sprite->yorigin, xscale, yscale, at_y, top, bottom);
  const Canvas target = canvas_rows(top, bottom);
  draw_transformed(target, frame_source(sprite, soft, frame), Transform{at_x, at_y, xscale, yscale, angle, tint, alpha},
                   mode, target.bounds());
}

void Gfx::draw_soft_part(const Sprite* sprite, int frame, int left, int top, int width, int height, double x,
                         double y, double xscale, double yscale, Color tint, double alpha) {
  auto found = soft_sprites_.find(sprite);
  if (found == soft_sprites_.end()) return;
  SoftSprite& soft = found->second;
  const int at_x = static_cast<int>(std::lround(x)), at_y = static_cast<int>(std::lround(y));
  if (xscale == 1 && yscale == 1 && tint == c_white && alpha >= 1) {
    const Canvas target = canvas_rows(at_y, at_y + height);
    // The whole frame's runs, shown through the part's window.
    plain_frame(sprite, soft, frame)
        ->draw(target, at_x - left, at_y - top, soft_blend(), 255, PixelRect{at_x, at_y, at_x + width, at_y + height});
    return;
  }
  // The part as a frame of its own, its origin at its top-left corner.
  FrameSource source = frame_source(sprite, soft, frame);
  source.left += left;
  source.top = top;
  source.width = width;
  source.height = height;
  source.xorigin = source.yorigin = 0;
  int first_row = 0, end_row = 0;
  turned_rows(width, height, 0, 0, xscale, yscale, at_y, first_row, end_row);
  const Canvas target = canvas_rows(first_row, end_row);
  draw_transformed(target, source, Transform{at_x, at_y, xscale, yscale, 0, tint, alpha}, soft_blend(),
                   target.bounds());
}

std::size_t Gfx::BakeKeyHash::operator()(const BakeKey& key) const {
  std::size_t h = std::hash<const void*>()(key.sprite);
  for (const std::uint64_t part :
       {static_cast<std::uint64_t>(key.frame), static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.xscale)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.yscale)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.angle)), static_cast<std::uint64_t>(key.tint_alpha)})
    h = h * 1099511628211ull ^ std::hash<std::uint64_t>()(part);
  return h;
}

const Gfx::Baked* Gfx::baked(const Sprite* sprite, const SoftSprite& soft, int frame, double xscale, double yscale,
                             double angle, Color tint, double alpha) {
  double turned = std::fmod(angle, 360.0);
  if (turned < 0) turned += 360.0;
  const std::uint32_t fade = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 64));
  const BakeKey key{sprite,
                    frame,
                    static_cast<int>(std::lround(xscale * 256)),
                    static_cast<int>(std::lround(yscale * 256)),
                    static_cast<int>(std::lround(turned * 2)) % 720,
                    (static_cast<std::uint32_t>(tint.r) << 24) | (static_cast<std::uint32_t>(tint.g) << 16) |
                        (static_cast<std::uint32_t>(tint.b) << 8) | fade};
  if (auto found = bakes_.find(key); found != bakes_.end()) {
    found->second.last_used = frame_;
    return &found->second;
  }
  // Very large results are drawn straight each time rather than kept.
  if (std::abs(xscale) * sprite->width > 2048 || std::abs(yscale) * sprite->height > 2048) return nullptr;
  // Drawing a picture straight costs about as much as preparing it. Small
  // ones are prepared when they are drawn again, so one that changes every
  // frame is never kept; large ones (floor tiles, snowfall) are nearly always
  // drawn again, and prepared at once they cost one slow frame, not two.
  const bool large = std::abs(xscale * yscale) * sprite->width * sprite->height >= 128 * 1024;
  if (!large) {
    auto [candidate, first_time] = bake_candidates_.try_emplace(key, frame_);
    if (first_time || frame_ - candidate->second > 2) {
      candidate->second = frame_;
      return nullptr;
    }
    bake_candidates_.erase(candidate);
  }
  SpanImage image =
      transformed_image(frame_source(sprite, soft, frame), Transform{0, 0, key.xscale / 256.0, key.yscale / 256.0, key.angle / 2.0, tint, fade / 64.0});
  if (image.width() <= 0 || image.height() <= 0) return nullptr;
  baked_bytes_ += image.bytes();
  bakes_.emplace(key, Baked{std::move(image), frame_});
  trim_bakes(64u << 20);
  auto kept = bakes_.find(key);
  return kept == bakes_.end() ? nullptr : &kept->second;
}

void Gfx::trim_bakes(std::size_t budget_bytes) {
  // Oldest first, until the cache fits its budget again.
  while (baked_bytes_ > budget_bytes && !bakes_.empty()) {
    auto oldest = bakes_.begin();
    for (auto it = bakes_.begin(); it != bakes_.end(); ++it)
      if (it->second.last_used < oldest->second.last_used) oldest = it;
    baked_bytes_ -= oldest->second.image.bytes();
    bakes_.erase(oldest);
  }
}

}  // namespace platform
