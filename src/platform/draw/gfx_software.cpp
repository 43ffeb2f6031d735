// Pictures on the software image, for `Gfx`: plain copies by runs, and
// pictures scaled, turned, tinted or faded either drawn straight or, once
// they are drawn again, prepared once and copied plainly after that.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/gfx.h"

namespace platform {

SDL_Surface* Gfx::target_surface() {
  SDL_RenderFlush(shape_renderer());  // lands a pending clear of the image too
  return target_ ? target_->surface : surface_;
}

Canvas Gfx::canvas_of(SDL_Surface* surface) {
  return Canvas{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

Canvas Gfx::canvas(PixelRect touched) {
  // What SDL holds back lands, not the pending clear: SDL's renderer lands
  // that before it is handed any drawing.
  SDL_RenderFlush(target_ ? target_->renderer : renderer_);
  SDL_Surface* surface = target_ ? target_->surface : surface_;
  const Canvas target = canvas_of(surface);
  target_clear().land(target, touched);
  return target;
}

Canvas Gfx::canvas_under(const SpanImage& image, int x, int y, Blend mode, std::uint32_t fade, PixelRect clip) {
  const Canvas target = canvas(PixelRect{});
  PendingClear& pending = target_clear();
  if (!pending.active()) return target;
  const int ox = x + image.left(), oy = y + image.top();
  const PixelRect area =
      intersect(intersect(clip, target.bounds()), PixelRect{ox, oy, ox + image.width(), oy + image.height()});
  // Rows the image copies over opaquely from edge to edge of what it draws
  // need no clear beneath.
  const bool copies = mode == Blend::normal && fade == 255;
  for (int row = area.top; row < area.bottom; ++row) {
    if (copies && image.opaque_across(row - oy, area.left - ox, area.right - ox))
      pending.cover(target, row, area.left, area.right);
    else
      pending.land(target, PixelRect{area.left, row, area.right, row + 1});
  }
  return target;
}

int Gfx::frame_index(const Sprite* sprite, double frame) {
  const int index = static_cast<int>(std::floor(frame)) % sprite->frame_count;
  return index < 0 ? index + sprite->frame_count : index;
}

bool Gfx::drawn_plain(double xscale, double yscale, double angle, Color tint, double alpha) {
  return xscale == 1 && yscale == 1 && angle == 0 && tint == c_white && alpha >= 1;
}

FrameSource Gfx::frame_source(const Sprite* sprite, const SoftSprite& soft, int frame) {
  return FrameSource{soft.pixels.data(), sprite->width * sprite->frame_count, frame * sprite->width, 0,
                     sprite->width, sprite->height, sprite->xorigin, sprite->yorigin, sprite->smooth};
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
  const PixelRect everywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  const auto draw_image = [&](const SpanImage& image, int image_x, int image_y) {
    const Canvas target = canvas_under(image, image_x, image_y, mode, 255, everywhere);
    image.draw(target, image_x, image_y, mode, 255, target.bounds());
  };
  if (drawn_plain(xscale, yscale, angle, tint, alpha)) {
    draw_image(*plain_frame(sprite, soft, frame), static_cast<int>(std::lround(x - sprite->xorigin)),
               static_cast<int>(std::lround(y - sprite->yorigin)));
    return;
  }
  const int at_x = static_cast<int>(std::lround(x)), at_y = static_cast<int>(std::lround(y));
  if (const Baked* bake = baked(sprite, soft, frame, xscale, yscale, angle, tint, alpha)) {
    draw_image(bake->image, at_x, at_y);
    return;
  }
  const FrameSource source = frame_source(sprite, soft, frame);
  const Transform how{at_x, at_y, xscale, yscale, angle, tint, alpha};
  const Canvas target = canvas(transformed_bounds(source, how));
  draw_transformed(target, source, how, mode, target.bounds());
}

void Gfx::prepare_sprite(const Sprite* sprite, double frame, double xscale, double yscale, double angle, Color tint,
                         double alpha) {
  if (!renderer_ || !software_ || !sprite || xscale == 0 || yscale == 0) return;
  auto found = soft_sprites_.find(sprite);
  if (found == soft_sprites_.end()) return;
  const int index = frame_index(sprite, frame);
  // The same choice as the draw's: plain, or prepared.
  if (drawn_plain(xscale, yscale, angle, tint, alpha))
    plain_frame(sprite, found->second, index);
  else
    baked(sprite, found->second, index, xscale, yscale, angle, tint, alpha, true);
}

void Gfx::draw_soft_part(const Sprite* sprite, int frame, int left, int top, int width, int height, double x,
                         double y, double xscale, double yscale, Color tint, double alpha) {
  auto found = soft_sprites_.find(sprite);
  if (found == soft_sprites_.end()) return;
  SoftSprite& soft = found->second;
  const int at_x = static_cast<int>(std::lround(x)), at_y = static_cast<int>(std::lround(y));
  if (xscale == 1 && yscale == 1 && tint == c_white && alpha >= 1) {
    // The whole frame's runs, shown through the part's window.
    const SpanImage& image = *plain_frame(sprite, soft, frame);
    const PixelRect window{at_x, at_y, at_x + width, at_y + height};
    image.draw(canvas_under(image, at_x - left, at_y - top, soft_blend(), 255, window), at_x - left, at_y - top,
               soft_blend(), 255, window);
    return;
  }
  // The part as a frame of its own, its origin at its top-left corner.
  FrameSource source = frame_source(sprite, soft, frame);
  source.left += left;
  source.top = top;
  source.width = width;
  source.height = height;
  source.xorigin = source.yorigin = 0;
  const Transform how{at_x, at_y, xscale, yscale, 0, tint, alpha};
  const Canvas target = canvas(transformed_bounds(source, how));
  draw_transformed(target, source, how, soft_blend(), target.bounds());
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

Gfx::BakeKey Gfx::bake_key(const Sprite* sprite, int frame, double xscale, double yscale, double angle, Color tint,
                           double alpha) {
  double turned = std::fmod(angle, 360.0);
  if (turned < 0) turned += 360.0;
  const std::uint32_t fade = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 64));
  return BakeKey{sprite,
                 frame,
                 static_cast<int>(std::lround(xscale * 256)),
                 static_cast<int>(std::lround(yscale * 256)),
                 static_cast<int>(std::lround(turned * 2)) % 720,
                 (static_cast<std::uint32_t>(tint.r) << 24) | (static_cast<std::uint32_t>(tint.g) << 16) |
                     (static_cast<std::uint32_t>(tint.b) << 8) | fade};
}

static Transform bake_transform(const auto& key, Color tint) {
  return Transform{0, 0, key.xscale / 256.0, key.yscale / 256.0, key.angle / 2.0, tint, (key.tint_alpha & 0xFF) / 64.0};
}

void Gfx::prepare_sprite_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle,
                               Color tint, double alpha) {
  if (!renderer_ || !software_ || !sprite || xscale == 0 || yscale == 0) return;
  if (!soft_sprites_.contains(sprite)) return;
  const int index = frame_index(sprite, frame);
  // A picture copied as it is needs no making.
  if (drawn_plain(xscale, yscale, angle, tint, alpha)) return;
  if (std::abs(xscale) * sprite->width > 2048 || std::abs(yscale) * sprite->height > 2048) return;
  const BakeKey key = bake_key(sprite, index, xscale, yscale, angle, tint, alpha);
  if (auto found = bakes_.find(key); found != bakes_.end()) {
    found->second.kept = true;
    return;
  }
  for (const Ahead& queued : ahead_)
    if (queued.key == key) return;
  ahead_.push_back(Ahead{key, nullptr});
}

void Gfx::make_ahead(std::size_t pixels) {
  while (!ahead_.empty() && pixels > 0) {
    Ahead& next = ahead_.front();
    auto soft = soft_sprites_.find(next.key.sprite);
    if (soft == soft_sprites_.end() || bakes_.contains(next.key)) {
      // Gone, or made meanwhile by a draw that could not wait: keep that one.
      if (soft != soft_sprites_.end()) bakes_.find(next.key)->second.kept = true;
      ahead_.erase(ahead_.begin());
      continue;
    }
    const std::uint32_t tint = next.key.tint_alpha;
    const Color colour{static_cast<std::uint8_t>(tint >> 24), static_cast<std::uint8_t>(tint >> 16),
                       static_cast<std::uint8_t>(tint >> 8)};
    if (!next.making)
      next.making = std::make_unique<ImageInMaking>(frame_source(next.key.sprite, soft->second, next.key.frame),
                                                    bake_transform(next.key, colour));
    if (!next.making->advance(pixels)) return;
    SpanImage image = next.making->finish();
    pixels = pixels > image.bytes() / 4 ? pixels - image.bytes() / 4 : 0;
    if (image.width() > 0 && image.height() > 0) {
      baked_bytes_ += image.bytes();
      bakes_.emplace(next.key, Baked{std::move(image), frame_, true});
    }
    ahead_.erase(ahead_.begin());
  }
}

const Gfx::Baked* Gfx::baked(const Sprite* sprite, const SoftSprite& soft, int frame, double xscale, double yscale,
                             double angle, Color tint, double alpha, bool ahead) {
  const BakeKey key = bake_key(sprite, frame, xscale, yscale, angle, tint, alpha);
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
  // One asked for ahead is wanted: prepared at once too.
  const bool large = std::abs(xscale * yscale) * sprite->width * sprite->height >= 128 * 1024;
  if (!large && !ahead) {
    auto [candidate, first_time] = bake_candidates_.try_emplace(key, frame_);
    if (first_time || frame_ - candidate->second > 2) {
      candidate->second = frame_;
      return nullptr;
    }
    bake_candidates_.erase(candidate);
  }
  SpanImage image = transformed_image(frame_source(sprite, soft, frame), bake_transform(key, tint));
  if (image.width() <= 0 || image.height() <= 0) return nullptr;
  baked_bytes_ += image.bytes();
  bakes_.emplace(key, Baked{std::move(image), frame_});
  trim_bakes(64u << 20);
  auto kept = bakes_.find(key);
  return kept == bakes_.end() ? nullptr : &kept->second;
}

void Gfx::trim_bakes(std::size_t budget_bytes) {
  // Oldest first, until the cache fits its budget again; those asked for
  // ahead stay.
  while (baked_bytes_ > budget_bytes) {
    auto oldest = bakes_.end();
    for (auto it = bakes_.begin(); it != bakes_.end(); ++it)
      if (!it->second.kept && (oldest == bakes_.end() || it->second.last_used < oldest->second.last_used)) oldest = it;
    if (oldest == bakes_.end()) return;
    baked_bytes_ -= oldest->second.image.bytes();
    bakes_.erase(oldest);
  }
}

}  // namespace platform
