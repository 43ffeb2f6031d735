// Pictures on the software image, for `Gfx`: plain copies by runs, and
// pictures scaled, turned, tinted or faded either drawn straight or, once
// they are drawn again, prepared once and copied plainly after that.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/draw/gfx.h"
#include "platform/draw/software/pixel_rows.h"

namespace platform {

SDL_Surface* Gfx::target_surface() {
  SDL_RenderFlush(shape_renderer());  // lands a pending clear of the image too
  return target_ ? target_->surface : surface_;
}

Canvas Gfx::canvas_of(SDL_Surface* surface) {
  return Canvas{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

namespace {

constexpr int floor_block = 16;  // px

// The floor's blocks that pixels [from, to) of a row lie in, one bit each.
std::uint64_t floor_blocks(int from, int to) {
  if (from >= to) return 0;
  const int first = from / floor_block, last = (to - 1) / floor_block;
  const std::uint64_t upto = last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
  return upto & ~((std::uint64_t{1} << first) - 1);
}

// Calls each(from, to) for the pixels of every stretch of neighbouring
// blocks in `blocks`, up to `width`.
template <class Each>
void each_stretch(std::uint64_t blocks, int width, Each each) {
  while (blocks != 0) {
    const int first = std::countr_zero(blocks);
    const int count = std::countr_one(blocks >> first);
    const int from = first * floor_block, to = std::min((first + count) * floor_block, width);
    if (from < to) each(from, to);
    blocks = count >= 64 ? 0 : blocks & ~(((std::uint64_t{1} << count) - 1) << first);
  }
}

}  // namespace

Canvas Gfx::canvas(PixelRect touched, bool with_floor) {
  // What SDL holds back lands, not the pending clear: SDL's renderer lands
  // that before it is handed any drawing.
  SDL_RenderFlush(target_ ? target_->renderer : renderer_);
  SDL_Surface* surface = target_ ? target_->surface : surface_;
  const Canvas target = canvas_of(surface);
  if (!target_ && with_floor) land_floor(touched);
  target_clear().land(target, touched);
  return target;
}

void Gfx::land_floor_row(int y, int from, int to) const {
  land_floor_blocks(y, floor_blocks(std::max(from, 0), std::min(to, surface_->w)));
}

void Gfx::land_floor_blocks(int y, std::uint64_t blocks) const {
  OwedFloor& owed = owed_floor_[static_cast<std::size_t>(y)];
  const std::uint64_t due = owed.blocks & blocks;
  if (due == 0) return;
  std::uint32_t* row = static_cast<std::uint32_t*>(surface_->pixels) + static_cast<std::size_t>(y) * (surface_->pitch / 4);
  each_stretch(due, surface_->w, [&](int a, int b) { copy_span(row + a, owed.row + a, static_cast<std::size_t>(b - a)); });
  owed.blocks &= ~due;
}

void Gfx::land_floor(PixelRect rect) const {
  if (!floor_owed_) return;
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, surface_->h);
  for (int y = top; y < bottom; ++y) land_floor_row(y, rect.left, rect.right);
}

const std::uint32_t* Gfx::dark_floor(const SpanImage* picture, std::uint32_t colour) {
  if (!picture) return nullptr;
  if (dark_floor_.picture == picture && dark_floor_.colour == colour && !dark_floor_.pixels.empty())
    return dark_floor_.pixels.data();
  // A colour that changes every frame (dusk falling) is not worth making.
  const bool again = dark_floor_.picture == picture && dark_floor_.colour == colour && frame_ - dark_floor_.asked == 1;
  if (!again) {
    dark_floor_ = DarkFloor{picture, colour, frame_, {}};
    return nullptr;
  }
  const int width = picture->width(), height = picture->height();
  dark_floor_.pixels.resize(static_cast<std::size_t>(width) * height);
  const std::vector<std::uint32_t> flat(static_cast<std::size_t>(width), colour);
  for (int row = 0; row < height; ++row)
    multiply_span_over(dark_floor_.pixels.data() + static_cast<std::size_t>(row) * width, picture->row_pixels(row),
                       flat.data(), width);
  return dark_floor_.pixels.data();
}

void Gfx::multiply_over_floor(std::uint32_t* image, int pitch, int x, int y, const Layer& layer, int layer_x,
                              int layer_y, int width, int height) {
  const auto* pixels = static_cast<const std::uint32_t*>(layer.surface->pixels);
  const int layer_pitch = layer.surface->pitch / 4;
  // Where the layer still holds its cleared colour in promise, that colour,
  // from one row of it.
  thread_local std::vector<std::uint32_t> flat, flat_kept;
  if (layer.clear.active()) {
    flat.assign(static_cast<std::size_t>(layer.width), layer.clear.colour());
    flat_kept = flat;
  }
  for (int row = 0; row < height; ++row) {
    std::uint32_t* out = image + static_cast<std::size_t>(row) * pitch;
    const std::uint32_t* in = pixels + static_cast<std::size_t>(layer_y + row) * layer_pitch + layer_x;
    // A block the layer covers only in part is copied in whole first.
    if (x % floor_block != 0) land_floor_row(y + row, x, x + 1);
    if ((x + width) % floor_block != 0) land_floor_row(y + row, x + width, x + width + 1);
    OwedFloor& owed = owed_floor_[static_cast<std::size_t>(y + row)];
    const std::uint64_t waiting = owed.blocks & floor_blocks(x, x + width);
    if (x % floor_block == 0 && waiting != 0) {
      // The whole row in one pass over its blocks.
      if (!layer.clear.active()) {
        multiply_blocks(out, owed.row + x, in, width, waiting >> (x / floor_block), 0);
      } else {
        // The flat row with the layer's real pixels of this row put in, and
        // taken out again after.
        const RowSpan real = layer.clear.real(layer_y + row);
        const int a = std::clamp(real.from - layer_x, 0, width), b = std::clamp(real.to - layer_x, a, width);
        // Waiting blocks under the flat part alone: copied already multiplied.
        std::uint64_t dark = 0;
        if (const std::uint32_t* darkened = dark_floor(owed.picture, layer.clear.colour())) {
          dark = waiting & ~floor_blocks(x + a, x + b);
          // Indexed by the image's columns, as `owed.row` is.
          const std::uint32_t* dark_row =
              darkened + static_cast<std::size_t>(owed.picture_row) * owed.picture->width() + owed.column;
          each_stretch(dark, surface_->w, [&](int from, int to) {
            copy_span(out + (from - x), dark_row + from, static_cast<std::size_t>(to - from));
          });
        }
        std::uint32_t* whole = flat.data() + layer_x;
        copy_span(whole + a, in + a, static_cast<std::size_t>(b - a));
        multiply_blocks(out, owed.row + x, whole, width, (waiting & ~dark) >> (x / floor_block),
                        dark >> (x / floor_block));
        copy_span(whole + a, flat_kept.data() + layer_x + a, static_cast<std::size_t>(b - a));
      }
      owed.blocks &= ~waiting;
      continue;
    }
    // Layer pixels [a, b) of this row into the image: from the floor in its
    // waiting blocks, in place elsewhere.
    const auto multiply = [&](const std::uint32_t* source, int a, int b) {
      if (a >= b) return;
      if (waiting == 0) {
        multiply_span(out + a, source + a, b - a);
        return;
      }
      int done = a;
      each_stretch(waiting & floor_blocks(x + a, x + b), surface_->w, [&](int from, int to) {
        from = std::max(from - x, a);
        to = std::min(to - x, b);
        multiply_span(out + done, source + done, from - done);
        multiply_span_over(out + from, owed.row + x + from, source + from, to - from);
        done = to;
      });
      multiply_span(out + done, source + done, b - done);
    };
    if (!layer.clear.active()) {
      multiply(in, 0, width);
    } else {
      const RowSpan real = layer.clear.real(layer_y + row);
      const int a = std::clamp(real.from - layer_x, 0, width), b = std::clamp(real.to - layer_x, a, width);
      // `flat` indexed as the layer row is.
      const std::uint32_t* flat_row = flat.data() + layer_x;
      multiply(flat_row, 0, a);
      multiply(in, a, b);
      multiply(flat_row, b, width);
    }
    owed.blocks &= ~waiting;
  }
}

bool Gfx::draw_floor(const SpanImage& image, int x, int y) {
  const int width = surface_->w;
  if (target_ || soft_blend() != Blend::normal || width > 64 * floor_block) return false;
  const int ox = x + image.left(), oy = y + image.top();
  const int top = std::max(oy, 0), bottom = std::min(oy + image.height(), surface_->h);
  if (ox > 0 || ox + image.width() < width || top >= bottom) return false;
  const Canvas target = canvas(PixelRect{});
  owed_floor_.resize(static_cast<std::size_t>(surface_->h));
  // Rows covered from edge to edge wait; the bands between are drawn now.
  const auto draw_band = [&](int from, int to) {
    if (from >= to) return;
    const PixelRect band{0, from, width, to};
    image.draw(canvas_under(image, x, y, Blend::normal, 255, band), x, y, Blend::normal, 255, band);
  };
  int band = top;
  for (int row = top; row < bottom; ++row) {
    if (!image.opaque_across(row - oy, -ox, width - ox)) continue;
    draw_band(band, row);
    band = row + 1;
    image_clear_.cover(target, row, 0, width);
    owed_floor_[static_cast<std::size_t>(row)] =
        OwedFloor{image.row_pixels(row - oy) - ox, floor_blocks(0, width), &image, row - oy, -ox};
    floor_owed_ = true;
  }
  draw_band(band, bottom);
  return true;
}

Canvas Gfx::canvas_under(const SpanImage& image, int x, int y, Blend mode, std::uint32_t fade, PixelRect clip) {
  const Canvas target = canvas(PixelRect{});
  const int ox = x + image.left(), oy = y + image.top();
  const PixelRect area =
      intersect(intersect(clip, target.bounds()), PixelRect{ox, oy, ox + image.width(), oy + image.height()});
  // The floor lands under what the picture draws, not under its empty space.
  if (!target_ && floor_owed_)
    for (int row = area.top; row < area.bottom; ++row) {
      OwedFloor& owed = owed_floor_[static_cast<std::size_t>(row)];
      if (owed.blocks == 0) continue;
      std::uint64_t under = 0;
      image.each_run(row - oy, area.left - ox, area.right - ox,
                     [&](int from, int to) { under |= floor_blocks(ox + from, ox + to); });
      land_floor_blocks(row, under);
    }
  PendingClear& pending = target_clear();
  if (!pending.active() || pending.settled()) return target;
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
    if (draw_floor(image, image_x, image_y)) return;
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
    if (replaying_) bakes_drawn_.push_back(bake_key(sprite, frame, xscale, yscale, angle, tint, alpha));
    draw_image(bake->image, at_x, at_y);
    return;
  }
  // Drawn again, the picture may be prepared by then, and drawn from that.
  calls_settled_ = false;
  const FirstDraw exact{sprite, frame, xscale, yscale, angle, tint, alpha};
  const auto painted = std::find_if(painted_straight_.begin(), painted_straight_.end(),
                                    [&](const auto& entry) { return entry.first == exact; });
  if (painted != painted_straight_.end()) {
    // Painted ahead as this very draw paints it, if from the same column:
    // a draw cut at the left edge starts its steps along a row there.
    const SpanImage image = std::move(painted->second);
    const int from = painted->from;
    painted_straight_.erase(painted);
    if (std::max(image.left(), -at_x) == from) {
      image.draw(canvas_under(image, at_x, at_y, mode, 255, everywhere), at_x, at_y, mode, 255, everywhere);
      return;
    }
  }
  const FrameSource source = frame_source(sprite, soft, frame);
  const Transform how{at_x, at_y, xscale, yscale, angle, tint, alpha};
  const PixelRect bounds = transformed_bounds(source, how);
  turned_pixels_drawn_ += static_cast<std::uint64_t>(std::max(0, bounds.right - bounds.left)) *
                          static_cast<std::uint64_t>(std::max(0, bounds.bottom - bounds.top));
  const Canvas target = canvas(bounds);
  draw_transformed(target, source, how, mode, target.bounds());
}

void Gfx::prepare_sprite(const Sprite* sprite, double frame, double xscale, double yscale, double angle, Color tint,
                         double alpha) {
  if (!renderer_ || !software_ || !sprite || xscale == 0 || yscale == 0) return;
  auto found = soft_sprites_.find(sprite);
  if (found == soft_sprites_.end()) return;
  // Kept calls draw from the prepared pictures as they are now, before
  // making room for this one may let some go.
  draw_kept_calls();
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

int Gfx::frame_made_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle, Color tint,
                          double alpha) const {
  if (!renderer_ || !software_ || !sprite || xscale == 0 || yscale == 0) return -1;
  if (!soft_sprites_.contains(sprite)) return -1;
  // Copied as it is, or too large to keep: the draws make no picture.
  if (drawn_plain(xscale, yscale, angle, tint, alpha)) return -1;
  if (std::abs(xscale) * sprite->width > 2048 || std::abs(yscale) * sprite->height > 2048) return -1;
  return frame_index(sprite, frame);
}

void Gfx::prepare_sprite_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle,
                               Color tint, double alpha) {
  const int index = frame_made_ahead(sprite, frame, xscale, yscale, angle, tint, alpha);
  if (index < 0) return;
  const BakeKey key = bake_key(sprite, index, xscale, yscale, angle, tint, alpha);
  if (auto found = bakes_.find(key); found != bakes_.end()) {
    found->second.kept = true;
    return;
  }
  for (const Ahead& queued : ahead_)
    if (queued.key == key) return;
  ahead_.push_back(Ahead{key, nullptr});
  ahead_asked_ = frame_;
}

void Gfx::prepare_first_draws_ahead(const Sprite* sprite, double frame, double xscale, double yscale, double angle,
                                    Color tint, double alpha) {
  const int index = frame_made_ahead(sprite, frame, xscale, yscale, angle, tint, alpha);
  if (index < 0) return;
  const BakeKey key = bake_key(sprite, index, xscale, yscale, angle, tint, alpha);
  const FirstDraw exact{sprite, index, xscale, yscale, angle, tint, alpha};
  for (const Ahead& wanted : {Ahead{key, nullptr, AheadUse::painted_straight, exact},
                              Ahead{key, nullptr, AheadUse::waiting, exact}}) {
    if (ahead_made(wanted)) continue;
    const auto same = [&](const Ahead& queued) {
      return queued.use == wanted.use && queued.key == wanted.key &&
             (wanted.use != AheadUse::painted_straight || queued.exact == wanted.exact);
    };
    if (std::none_of(ahead_.begin(), ahead_.end(), same)) {
      ahead_.push_back(Ahead{key, nullptr, wanted.use, exact});
      ahead_asked_ = frame_;
    }
  }
}

Gfx::DrawMakes Gfx::draw_makes(const Sprite* sprite, int frame, double xscale, double yscale, double angle,
                               Color tint, double alpha) const {
  // As `draw_soft_sprite` and `baked` choose, without changing anything.
  if (drawn_plain(xscale, yscale, angle, tint, alpha)) return DrawMakes::nothing;
  const BakeKey key = bake_key(sprite, frame, xscale, yscale, angle, tint, alpha);
  if (bakes_.contains(key)) return DrawMakes::nothing;
  if (std::abs(xscale) * sprite->width > 2048 || std::abs(yscale) * sprite->height > 2048) return DrawMakes::straight;
  if (std::abs(xscale * yscale) * sprite->width * sprite->height >= 128 * 1024) return DrawMakes::kept;
  const auto candidate = bake_candidates_.find(key);
  return candidate == bake_candidates_.end() || frame_ - candidate->second > 2 ? DrawMakes::straight
                                                                               : DrawMakes::kept;
}

void Gfx::prepare_tinted_draws(const Sprite* sprite, double frame, double x, double xscale, double yscale,
                               double angle, const std::vector<Tinting>& tints) {
  if (!renderer_ || !software_ || !sprite || xscale == 0 || yscale == 0 || tints.size() < 2) return;
  const auto soft = soft_sprites_.find(sprite);
  if (soft == soft_sprites_.end()) return;
  const int index = frame_index(sprite, frame);
  // The draws that paint straight, and those that keep what they make.
  std::vector<Tinting> straight, kept;
  std::vector<FirstDraw> exact;
  std::vector<BakeKey> keys;
  for (const Tinting& tinting : tints) {
    const BakeKey key = bake_key(sprite, index, xscale, yscale, angle, tinting.tint, tinting.alpha);
    // Two draws that keep one picture: the second copies the first's.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    const FirstDraw draw{sprite, index, xscale, yscale, angle, tinting.tint, tinting.alpha};
    switch (draw_makes(sprite, index, xscale, yscale, angle, tinting.tint, tinting.alpha)) {
      case DrawMakes::straight:
        if (std::none_of(painted_straight_.begin(), painted_straight_.end(),
                         [&](const auto& made) { return made.first == draw; })) {
          straight.push_back(tinting);
          exact.push_back(draw);
        }
        break;
      case DrawMakes::kept:
        if (std::none_of(waiting_bakes_.begin(), waiting_bakes_.end(),
                         [&](const auto& made) { return made.first == key; })) {
          // At the values the kept picture is made at.
          const Transform rounded = bake_transform(key, tinting.tint);
          kept.push_back(Tinting{rounded.tint, rounded.alpha});
          keys.push_back(key);
        }
        break;
      case DrawMakes::nothing:
        break;
    }
  }
  const FrameSource source = frame_source(sprite, soft->second, index);
  // Worth it only where two draws would each work the samples out.
  if (straight.size() >= 2) {
    // From the left edge of the target where the draws are cut there.
    const int from = -static_cast<int>(std::lround(x));
    std::vector<SpanImage> images =
        transformed_images(source, Transform{0, 0, xscale, yscale, angle, c_white, 1}, straight, from);
    turned_pixels_drawn_ += static_cast<std::uint64_t>(images.front().width()) * images.front().height();
    for (std::size_t i = 0; i < images.size(); ++i) {
      const int start = std::max(images[i].left(), from);
      painted_straight_.push_back({exact[i], std::move(images[i]), true, start});
    }
  }
  if (kept.size() >= 2) {
    const Transform rounded = bake_transform(keys.front(), c_white);
    std::vector<SpanImage> images = transformed_images(source, rounded, kept);
    turned_pixels_drawn_ += static_cast<std::uint64_t>(images.front().width()) * images.front().height();
    for (std::size_t i = 0; i < images.size(); ++i) waiting_bakes_.push_back({keys[i], std::move(images[i]), true});
  }
}

bool Gfx::ahead_made(const Ahead& ahead) const {
  switch (ahead.use) {
    case AheadUse::painted_straight:
      return std::any_of(painted_straight_.begin(), painted_straight_.end(),
                         [&](const auto& entry) { return entry.first == ahead.exact; });
    case AheadUse::waiting:
      // Kept already (from the last run): the draws copy that one.
      return bakes_.contains(ahead.key) ||
             std::any_of(waiting_bakes_.begin(), waiting_bakes_.end(),
                         [&](const auto& entry) { return entry.first == ahead.key; });
    case AheadUse::kept:
      break;
  }
  return bakes_.contains(ahead.key);
}

void Gfx::make_ahead(std::size_t pixels) {
  while (!ahead_.empty() && pixels > 0) {
    Ahead& next = ahead_.front();
    auto soft = soft_sprites_.find(next.key.sprite);
    if (soft == soft_sprites_.end() || ahead_made(next)) {
      // Gone, or made meanwhile by a draw that could not wait: keep that one.
      if (soft != soft_sprites_.end() && next.use == AheadUse::kept) bakes_.find(next.key)->second.kept = true;
      ahead_.erase(ahead_.begin());
      continue;
    }
    const std::uint32_t tint = next.key.tint_alpha;
    const Color colour{static_cast<std::uint8_t>(tint >> 24), static_cast<std::uint8_t>(tint >> 16),
                       static_cast<std::uint8_t>(tint >> 8)};
    if (!next.making) {
      const FirstDraw& exact = next.exact;
      const Transform how = next.use == AheadUse::painted_straight
                                ? Transform{0, 0, exact.xscale, exact.yscale, exact.angle, exact.tint, exact.alpha}
                                : bake_transform(next.key, colour);
      next.making = std::make_unique<ImageInMaking>(frame_source(next.key.sprite, soft->second, next.key.frame), how);
    }
    if (!next.making->advance(pixels)) return;
    SpanImage image = next.making->finish();
    pixels = pixels > image.bytes() / 4 ? pixels - image.bytes() / 4 : 0;
    if (image.width() > 0 && image.height() > 0) {
      switch (next.use) {
        case AheadUse::painted_straight:
          painted_straight_.push_back({next.exact, std::move(image)});
          painted_straight_.back().from = painted_straight_.back().second.left();
          break;
        case AheadUse::waiting:
          waiting_bakes_.push_back({next.key, std::move(image)});
          break;
        case AheadUse::kept:
          baked_bytes_ += image.bytes();
          bakes_.emplace(next.key, Baked{std::move(image), frame_, true});
          break;
      }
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
  SpanImage image;
  const auto waiting = std::find_if(waiting_bakes_.begin(), waiting_bakes_.end(),
                                    [&](const auto& entry) { return entry.first == key; });
  if (waiting != waiting_bakes_.end()) {
    // Made ahead for this draw.
    image = std::move(waiting->second);
    waiting_bakes_.erase(waiting);
  } else {
    image = transformed_image(frame_source(sprite, soft, frame), bake_transform(key, tint));
    if (!ahead) turned_pixels_drawn_ += static_cast<std::uint64_t>(image.width()) * image.height();
  }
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
  // A floor still waiting may be read from a picture about to go.
  if (baked_bytes_ > budget_bytes && floor_owed_) {
    land_floor(PixelRect{0, 0, surface_->w, surface_->h});
    floor_owed_ = false;
  }
  while (baked_bytes_ > budget_bytes) {
    auto oldest = bakes_.end();
    for (auto it = bakes_.begin(); it != bakes_.end(); ++it)
      if (!it->second.kept && (oldest == bakes_.end() || it->second.last_used < oldest->second.last_used)) oldest = it;
    if (oldest == bakes_.end()) return;
    baked_bytes_ -= oldest->second.image.bytes();
    if (&oldest->second.image == dark_floor_.picture) dark_floor_ = DarkFloor{};
    bakes_.erase(oldest);
  }
}

}  // namespace platform
