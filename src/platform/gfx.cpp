/*
 * Draws sprites, shapes, text and layers through one SDL renderer, which a factory sets up for a
 * window, for an image in memory, or not at all. Drawing uses the object's current colour,
 * opacity, blend, font and alignment, and lands in the current layer or else in the view, which
 * `present` scales into the window. On a software renderer, sprites that are turned, scaled or
 * tinted are prepared once and cached. Call `frame_done` once a frame: its counter ages the
 * caches. Without a renderer drawing does nothing, but text can still be measured.
 */
#include "platform/gfx.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/letterbox.h"
#include "platform/sdl_libraries.h"
#include "platform/software_bake.h"

namespace platform {

namespace {

constexpr double pi = 3.14159265358979323846;

// Opacity outside 0 to 1 is clamped and then rounded: 0.5 gives 127.5, which becomes 128.
SDL_Color sdl_color(Color color, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  return SDL_Color{color.r, color.g, color.b, static_cast<Uint8>(std::lround(a * 255.0))};
}

// Same rounding as `sdl_color`, so shapes and textures of equal opacity match.
Uint8 alpha_byte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

// Finds the font file of a family and style; empty when fontconfig only has
// a stand-in of another family (it never says "not found" on its own).
std::string find_font_file(const std::string& family, const std::string& style) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  // Fontconfig needs both substitutions made on the pattern before it is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    // These strings belong to `match`, so the file name is copied into `file` before the pattern
    // is destroyed. The family is compared without regard to case; a style that differs is still
    // accepted.
    FcChar8* matched_family = nullptr;
    FcChar8* matched_file = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &matched_file) == FcResultMatch &&
        FcStrCmpIgnoreCase(matched_family, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
      file = reinterpret_cast<const char*>(matched_file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

// Scales and turns the four corners of the sprite's box about its origin, then takes their
// extremes. A box from (0,0) to (10,4) with its origin at (0,0), turned 90 degrees, runs from x to
// x+4 and from y-10 to y. At other angles the result is larger than the turned shape, as its sides
// stay upright.
Box sprite_box_at(const Sprite& sprite, double x, double y, double xscale, double yscale, double angle) {
  const double corners[4][2] = {{sprite.bbox.left, sprite.bbox.top},
                                {sprite.bbox.right, sprite.bbox.top},
                                {sprite.bbox.left, sprite.bbox.bottom},
                                {sprite.bbox.right, sprite.bbox.bottom}};
  const double radians = angle * pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // Starts inside out, so the first corner replaces all four sides.
  Box box{1e300, 1e300, -1e300, -1e300};
  for (const auto& corner : corners) {
    const double dx = (corner[0] - sprite.xorigin) * xscale;
    const double dy = (corner[1] - sprite.yorigin) * yscale;
    // Counter-clockwise on a screen whose y grows downward.
    const double rx = x + dx * c + dy * s;
    const double ry = y - dx * s + dy * c;
    box.left = std::min(box.left, rx);
    box.right = std::max(box.right, rx);
    box.top = std::min(box.top, ry);
    box.bottom = std::max(box.bottom, ry);
  }
  return box;
}

// Draws into a surface in memory. `view_` stays unset here, so resetting the target means drawing
// on the surface itself.
std::unique_ptr<Gfx> Gfx::create_headless() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // Until the Gfx holds them, each early return has to free what was already made; from then on
    // the destructor does.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<Gfx> gfx(new Gfx());
  gfx->renderer_ = renderer;
  gfx->surface_ = surface;
  gfx->software_ = true;
  // The cut blend adds nothing of the source and keeps the target times one minus the source
  // colour: a white source clears the target to black, a black one leaves it alone.
  const SDL_BlendMode cut = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Setting the mode is also the test: SDL refuses a custom mode the renderer cannot do, and
  // `cut_mode_` is then left unset for `supports` to report. The next line puts normal blending
  // back.
  if (SDL_SetRenderDrawBlendMode(renderer, cut) == 0) gfx->cut_mode_ = static_cast<int>(cut);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  gfx->clear(c_black);
  return gfx;
}

// Everything is drawn into a texture of the fixed view size, so the window's size matters to
// `present` and not to the drawing methods.
std::unique_ptr<Gfx> Gfx::create_for_window(SDL_Window* window, bool software) {
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
  flags |= software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // When no accelerated renderer can be made, a software one is tried, this time without waiting
  // for the screen's refresh.
  if (!renderer && !software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) return nullptr;
  SDL_Texture* view =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_width, view_height);
  if (!view) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetTextureScaleMode(view, SDL_ScaleModeLinear);
  std::unique_ptr<Gfx> gfx(new Gfx());
  gfx->renderer_ = renderer;
  gfx->window_ = window;
  gfx->view_ = view;
  SDL_RendererInfo info;
  // Asks the renderer what it really is, since the fallback above may have been taken. `software_`
  // decides whether sprite pixels are kept and prepared.
  gfx->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  const SDL_BlendMode cut = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (SDL_SetRenderDrawBlendMode(renderer, cut) == 0) gfx->cut_mode_ = static_cast<int>(cut);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The target is set before the clear, because a new target texture starts with undefined
  // contents.
  SDL_SetRenderTarget(renderer, view);
  gfx->clear(c_black);
  return gfx;
}

// With no renderer, the drawing methods return at once, while fonts can still load and sprites and
// layers still carry their sizes.
std::unique_ptr<Gfx> Gfx::create_disabled() { return std::unique_ptr<Gfx>(new Gfx()); }

// Order matters: textures go before the renderer that owns them, and the renderer before the
// surface it draws on. The window is left to whoever passed it in.
Gfx::~Gfx() {
  for (auto& [key, cached] : text_cache_) SDL_DestroyTexture(cached.texture);
  for (auto& [key, bake] : bakes_) SDL_DestroyTexture(bake.texture);
  for (auto& sprite : sprites_) SDL_DestroyTexture(sprite->texture);
  for (auto& layer : layers_) SDL_DestroyTexture(layer->texture);
  for (auto& font : fonts_) TTF_CloseFont(font->ttf);
  if (view_) SDL_DestroyTexture(view_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Callers can ask this before choosing the cut blend, which otherwise falls back to normal
// blending in both methods below.
bool Gfx::supports(Blend mode) const { return mode != Blend::cut || cut_mode_ != 0; }

// SDL keeps the blend mode in each texture, so it must be set again before a copy, or the texture
// would use the mode of its last draw.
void Gfx::apply_blend(SDL_Texture* texture) const {
  switch (blend_) {
    case Blend::normal: SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND); break;
    case Blend::additive: SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD); break;
    case Blend::multiply: SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_MOD); break;
    case Blend::cut:
      SDL_SetTextureBlendMode(texture, cut_mode_ ? static_cast<SDL_BlendMode>(cut_mode_) : SDL_BLENDMODE_BLEND);
      break;
  }
}

// Shapes have no texture; their mode is the renderer's own state, separate from what `apply_blend`
// sets.
void Gfx::apply_draw_blend() const {
  switch (blend_) {
    case Blend::normal: SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND); break;
    case Blend::additive: SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD); break;
    case Blend::multiply: SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD); break;
    case Blend::cut:
      SDL_SetRenderDrawBlendMode(renderer_, cut_mode_ ? static_cast<SDL_BlendMode>(cut_mode_) : SDL_BLENDMODE_BLEND);
      break;
  }
}

// ---- pictures ----

const Sprite* Gfx::sprite_from_pixels(std::string name, int width, int height, int frames,
                                      const std::uint32_t* pixels, double xorigin, double yorigin) {
  // `pixels` holds the frames side by side as one wide picture: three frames of 16 by 16 form rows
  // of 48 pixels, 768 in all. The sprite is returned even when no texture could be made, so its
  // sizes remain usable, and drawing it then does nothing.
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  // At least one, because drawing takes the frame number modulo this count.
  sprite->frame_count = std::max(frames, 1);
  sprite->xorigin = xorigin;
  sprite->yorigin = yorigin;
  // The sides are inclusive pixel positions: a picture 16 wide has its right side at 15.
  sprite->bbox = Box{0, 0, static_cast<double>(width - 1), static_cast<double>(height - 1)};
  if (renderer_ && width > 0 && height > 0) {
    sprite->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        width * sprite->frame_count, height);
    if (sprite->texture) {
      SDL_UpdateTexture(sprite->texture, nullptr, pixels, width * sprite->frame_count * 4);
      SDL_SetTextureScaleMode(sprite->texture, SDL_ScaleModeLinear);
    }
    // A second copy in ordinary memory, which `baked` works from. The sprite's address is its key,
    // and that stays put because the sprite lives on the heap.
    if (software_)
      sprite_pixels_[sprite.get()].assign(pixels, pixels + static_cast<std::size_t>(width) * sprite->frame_count * height);
  }
  // The returned pointer survives growth of the vector, as only the owning pointers move. It is
  // good until the Gfx is destroyed.
  sprites_.push_back(std::move(sprite));
  return sprites_.back().get();
}

const Sprite* Gfx::sprite_from_svg(std::string name, int width, int height, const std::vector<std::string>& frames,
                                   double xorigin, double yorigin) {
  const int count = std::max<int>(1, static_cast<int>(frames.size()));
  // Starts fully transparent, so a frame that fails to load stays blank and the others keep their
  // numbers.
  std::vector<std::uint32_t> strip(static_cast<std::size_t>(width) * count * height, 0);
  if (ensure_sdl_image()) {
    for (int f = 0; f < static_cast<int>(frames.size()); ++f) {
      SDL_RWops* source = SDL_RWFromConstMem(frames[f].data(), static_cast<int>(frames[f].size()));
      SDL_Surface* loaded = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
      // The loader leaves the source open, so it is closed here whether or not loading worked.
      if (source) SDL_RWclose(source);
      if (!loaded) {
        report_once(("svg:" + name).c_str(), ("kivra: the picture '" + name + "' could not be drawn").c_str());
        continue;
      }
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (!argb) continue;
      SDL_LockSurface(argb);
      // The drawn picture may differ in size from the one asked for; copying the smaller extent
      // stays inside both the surface and this frame's slot.
      const int copy_w = std::min(width, argb->w), copy_h = std::min(height, argb->h);
      for (int row = 0; row < copy_h; ++row) {
        // Rows are copied singly because the surface's pitch is in bytes and may include padding.
        const auto* source_row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
        // Skips whole strip rows, then the earlier frames: with width 16 and three frames, row 2
        // of frame 1 starts at 2*16*3 + 16 = 112.
        std::memcpy(&strip[static_cast<std::size_t>(row) * width * count + static_cast<std::size_t>(f) * width],
                    source_row, static_cast<std::size_t>(copy_w) * 4);
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  return sprite_from_pixels(std::move(name), width, height, count, strip.data(), xorigin, yorigin);
}

// Callers hold const pointers, so the owned sprite is looked up to change it. A pointer that is
// not found changes nothing.
void Gfx::set_sprite_bbox(const Sprite* sprite, Box box) {
  for (auto& owned : sprites_)
    if (owned.get() == sprite) owned->bbox = box;
}

// ---- fonts ----

const Font* Gfx::load_font(const std::string& family, const std::string& style, int size_px) {
  // Asking again for the same family, style and size gives the same pointer, which also keeps the
  // text cache's keys stable. A failed load is not remembered, so the next call searches again.
  for (const auto& font : fonts_)
    if (font->family == family && font->style == style && font->size == size_px) return font.get();
  if (!ensure_sdl_ttf()) return nullptr;
  const std::string file = find_font_file(family, style);
  if (file.empty()) {
    report_once(("font:" + family).c_str(), ("kivra: the font '" + family + "' is not installed").c_str());
    return nullptr;
  }
  TTF_Font* ttf = TTF_OpenFont(file.c_str(), size_px);
  if (!ttf) {
    report_once(("font:" + file).c_str(), ("kivra: the font '" + family + "' could not be opened").c_str());
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->family = family;
  font->style = style;
  font->file = file;
  font->size = size_px;
  font->ttf = ttf;
  font->line_skip = TTF_FontLineSkip(ttf);
  font->height = TTF_FontHeight(ttf);
  fonts_.push_back(std::move(font));
  return fonts_.back().get();
}

// ---- drawing ----

void Gfx::clear(Color color, double alpha) {
  // SDL's clear ignores blending and overwrites the whole current target, opacity included, so an
  // alpha of 0 makes a layer fully transparent.
  if (!renderer_) return;
  const SDL_Color c = sdl_color(color, alpha);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// Takes the current opacity, whereas `draw_sprite_ext` uses the one it is given.
void Gfx::draw_sprite(const Sprite* sprite, double frame, double x, double y) {
  draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, c_white, alpha_);
}

void Gfx::draw_sprite_ext(const Sprite* sprite, double frame, double x, double y, double xscale, double yscale,
                          double angle, Color tint, double alpha) {
  if (!renderer_ || !sprite || !sprite->texture || xscale == 0 || yscale == 0) return;
  // Frame numbers wrap both ways. With four frames, 5.7 becomes 1; -0.5 floors to -1, whose
  // remainder is -1, and the next line makes it 3.
  int index = static_cast<int>(std::floor(frame)) % sprite->frame_count;
  if (index < 0) index += sprite->frame_count;
  const SDL_Rect source{index * sprite->width, 0, sprite->width, sprite->height};
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  // A negative scale mirrors the picture about its origin.
  const double ox = xscale < 0 ? sprite->width - sprite->xorigin : sprite->xorigin;
  const double oy = yscale < 0 ? sprite->height - sprite->yorigin : sprite->yorigin;
  // The origin lands on (x, y), mirrored or not: a picture 16 wide with its origin at 4 spans x-4
  // to x+12, and with xscale -1 it spans x-12 to x+4.
  const SDL_FRect target{static_cast<float>(x - ox * ax), static_cast<float>(y - oy * ay),
                         static_cast<float>(sprite->width * ax), static_cast<float>(sprite->height * ay)};
  // The turning point is measured from the target's corner and equals the sprite's origin, so
  // turning leaves that point in place.
  const SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  // Nothing to scale, turn, tint or fade, so a prepared picture would gain nothing.
  const bool plain = xscale == 1 && yscale == 1 && angle == 0 && tint == c_white && alpha >= 1;
  // Just these two blends use prepared pictures; the others, and a null from `baked`, go on to the
  // renderer below.
  if (software_ && !plain && (blend_ == Blend::normal || blend_ == Blend::additive)) {
    if (const Baked* bake = baked(sprite, index, xscale, yscale, angle, tint, alpha)) {
      // The position is rounded to whole pixels here, so 10.6 draws at 11. The picture's own
      // offset from the origin is then added.
      const SDL_Rect whole{static_cast<int>(std::lround(x)) + bake->left, static_cast<int>(std::lround(y)) + bake->top,
                           bake->width, bake->height};
      apply_blend(bake->texture);
      SDL_RenderCopy(renderer_, bake->texture, nullptr, &whole);
      return;
    }
  }
  // Tint and opacity stay in the texture after a draw, so both are set each time, or an earlier
  // tint would carry over.
  SDL_SetTextureColorMod(sprite->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture, alpha_byte(alpha));
  apply_blend(sprite->texture);
  // The angle is negated in the turned copy because SDL turns clockwise and angles here run
  // counter-clockwise.
  if (angle == 0 && flip == 0)
    SDL_RenderCopyF(renderer_, sprite->texture, &source, &target);
  else
    SDL_RenderCopyExF(renderer_, sprite->texture, &source, &target, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Gfx::draw_sprite_part_ext(const Sprite* sprite, double frame, double left, double top, double width,
                               double height, double x, double y, double xscale, double yscale, Color tint,
                               double alpha) {
  // The part's top left corner lands on (x, y); the sprite's origin plays no role here.
  if (!renderer_ || !sprite || !sprite->texture || width <= 0 || height <= 0) return;
  int index = static_cast<int>(std::floor(frame)) % sprite->frame_count;
  if (index < 0) index += sprite->frame_count;
  // The part is cut to the frame so that no neighbouring frame shows: in a sprite 32 wide, left 20
  // and width 20 give 20 and 12. The target is sized from the cut width, so the scale is
  // unchanged.
  const int l = std::clamp(static_cast<int>(left), 0, sprite->width);
  const int t = std::clamp(static_cast<int>(top), 0, sprite->height);
  const int w = std::clamp(static_cast<int>(width), 0, sprite->width - l);
  const int h = std::clamp(static_cast<int>(height), 0, sprite->height - t);
  if (w == 0 || h == 0) return;
  const SDL_Rect source{index * sprite->width + l, t, w, h};
  const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * xscale),
                         static_cast<float>(h * yscale)};
  SDL_SetTextureColorMod(sprite->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture, alpha_byte(alpha));
  apply_blend(sprite->texture);
  SDL_RenderCopyF(renderer_, sprite->texture, &source, &target);
}

// Multiplying before mixing in each part makes order count, so swapping the two scales hashes
// differently. Two keys with the same hash are still told apart by comparing the keys.
std::size_t Gfx::BakeKeyHash::operator()(const BakeKey& key) const {
  std::size_t h = std::hash<const void*>()(key.sprite);
  for (const std::uint64_t part :
       {static_cast<std::uint64_t>(key.frame), static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.xscale)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.yscale)),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.angle)), static_cast<std::uint64_t>(key.tint_alpha)})
    h = h * 1099511628211ull ^ std::hash<std::uint64_t>()(part);
  return h;
}

// Returns a prepared picture, or null when the caller should let the renderer draw. A key must be
// asked for twice within a short time before work is spent on it, so a sprite whose angle changes
// with each draw does not fill the cache.
const Gfx::Baked* Gfx::baked(const Sprite* sprite, int frame, double xscale, double yscale, double angle, Color tint,
                             double alpha) {
  const auto pixels = sprite_pixels_.find(sprite);
  // Pixels are kept for software renderers alone, and not for sprites of no size.
  if (pixels == sprite_pixels_.end()) return nullptr;
  // `fmod` keeps the sign, so -90 stays negative and the next line turns it into 270.
  double turned = std::fmod(angle, 360.0);
  if (turned < 0) turned += 360.0;
  // Opacity is held in 64 steps: 0.5 becomes 32. The largest value, 64, fits in the low byte of
  // `tint_alpha`, below the three colour bytes.
  const std::uint32_t fade = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 64));
  // Near values share one entry: scales are rounded to 1/256, so 1.5 is 384, and angles to half
  // degrees. The remainder makes 359.9 degrees, which rounds to 720, the same as 0.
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
  // Very large results are left to the renderer rather than kept.
  if (std::abs(xscale) * sprite->width > 2048 || std::abs(yscale) * sprite->height > 2048) return nullptr;
  // Asked for first in frame 10, the key is prepared if it returns by frame 12, or again within
  // frame 10. In frame 13 the wait starts over.
  auto [candidate, first_time] = bake_candidates_.try_emplace(key, frame_);
  if (first_time || frame_ - candidate->second > 2) {
    candidate->second = frame_;
    return nullptr;
  }
  bake_candidates_.erase(candidate);
  // Prepared from the rounded values in the key, not from the arguments, so the picture fits every
  // draw that shares the key.
  const BakedImage image =
      bake_frame(pixels->second.data(), sprite->width * sprite->frame_count, frame * sprite->width, sprite->width,
                 sprite->height, sprite->xorigin, sprite->yorigin, 0, 0, key.xscale / 256.0, key.yscale / 256.0,
                 key.angle / 2.0, tint, fade / 64.0);
  if (image.width <= 0 || image.height <= 0) return nullptr;
  Baked bake;
  bake.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!bake.texture) return nullptr;
  SDL_UpdateTexture(bake.texture, nullptr, image.pixels.data(), image.width * 4);
  bake.left = image.left;
  bake.top = image.top;
  bake.width = image.width;
  bake.height = image.height;
  bake.last_used = frame_;
  // The count must match what `trim_bakes` and `frame_done` later subtract: width times height
  // times 4.
  baked_bytes_ += image.pixels.size() * 4;
  // Trimmed to 64 MiB before the new picture enters the map, so it is counted but cannot be the
  // one thrown out and leave the returned pointer dangling.
  trim_bakes(64u << 20);
  return &bakes_.emplace(key, bake).first->second;
}

// The test for an empty map ends the loop even when the bytes still counted belong to a picture
// not yet added.
void Gfx::trim_bakes(std::size_t budget_bytes) {
  // Oldest first, until the cache fits its budget again.
  while (baked_bytes_ > budget_bytes && !bakes_.empty()) {
    auto oldest = bakes_.begin();
    for (auto it = bakes_.begin(); it != bakes_.end(); ++it)
      if (it->second.last_used < oldest->second.last_used) oldest = it;
    // Widened before multiplying, so the product is not computed in int.
    baked_bytes_ -= static_cast<std::size_t>(oldest->second.width) * oldest->second.height * 4;
    SDL_DestroyTexture(oldest->second.texture);
    bakes_.erase(oldest);
  }
}

// Relies on callers having checked the renderer, as `draw_line`, `draw_circle` and `draw_triangle`
// do. A polygon with a hollow would be filled outside its outline.
void Gfx::fill_polygon(const float* xy, int points) {
  // A convex polygon as a fan of triangles.
  if (points < 3) return;
  const SDL_Color c = sdl_color(color_, alpha_);
  std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) vertices[i] = SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}};
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(points - 2) * 3);
  // Every triangle starts at point 0: five points give 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < points; ++i) indices.insert(indices.end(), {0, i, i + 1});
  apply_draw_blend();
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), points, indices.data(), static_cast<int>(indices.size()));
}

// The remainder joins the last point to the first, so callers must not repeat the starting point.
void Gfx::outline_polygon(const float* xy, int points, double width) {
  for (int i = 0; i < points; ++i) {
    const int j = (i + 1) % points;
    draw_line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], width);
  }
}

void Gfx::draw_line(double x1, double y1, double x2, double y2, double width) {
  if (!renderer_) return;
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Without this the division by the length below would be by zero.
  if (length == 0) return;
  // A quad of the given width centred on the line, with flat ends.
  const double nx = -(y2 - y1) / length * width / 2, ny = (x2 - x1) / length * width / 2;
  // The corners go round the quad in order, as the fan needs. From (0,0) to (10,0) with width 2
  // they are (0,1), (10,1), (10,-1) and (0,-1).
  const float quad[8] = {static_cast<float>(x1 + nx), static_cast<float>(y1 + ny), static_cast<float>(x2 + nx),
                         static_cast<float>(y2 + ny), static_cast<float>(x2 - nx), static_cast<float>(y2 - ny),
                         static_cast<float>(x1 - nx), static_cast<float>(y1 - ny)};
  fill_polygon(quad, 4);
}

void Gfx::draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (!renderer_) return;
  const Box box = box_from_corners(x1, y1, x2, y2);
  const SDL_Color c = sdl_color(color_, alpha_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  apply_draw_blend();
  // Both corners belong to the rectangle, hence the added one: from 2 to 5 covers four pixels.
  const SDL_FRect rect{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.width() + 1),
                       static_cast<float>(box.height() + 1)};
  if (outline)
    SDL_RenderDrawRectF(renderer_, &rect);
  else
    SDL_RenderFillRectF(renderer_, &rect);
}

namespace {
// Larger shapes get more points, half the larger radius kept between 16 and 96: radius 10 gives
// 16, 100 gives 50 and 400 gives 96. The first point is not repeated, since the outline and the
// fans close themselves.
std::vector<float> ellipse_points(double cx, double cy, double rx, double ry) {
  const int segments = std::clamp(static_cast<int>(std::max(rx, ry) / 2), 16, 96);
  std::vector<float> xy;
  xy.reserve(static_cast<std::size_t>(segments) * 2);
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * pi * i / segments;
    xy.push_back(static_cast<float>(cx + rx * std::cos(a)));
    xy.push_back(static_cast<float>(cy + ry * std::sin(a)));
  }
  return xy;
}
}  // namespace

void Gfx::draw_circle(double x, double y, double radius, bool outline) {
  if (!renderer_ || radius <= 0) return;
  const auto xy = ellipse_points(x, y, radius, radius);
  if (outline)
    outline_polygon(xy.data(), static_cast<int>(xy.size() / 2), 1);
  else
    fill_polygon(xy.data(), static_cast<int>(xy.size() / 2));
}

void Gfx::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (!renderer_) return;
  const float xy[6] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                       static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3)};
  if (outline)
    outline_polygon(xy, 3, 1);
  else
    fill_polygon(xy, 3);
}

// The fill is a fan from the middle, and SDL blends the colours across each triangle, which makes
// the gradient. An outline uses the edge colour alone.
void Gfx::draw_ellipse_color(double x1, double y1, double x2, double y2, Color centre, Color edge, bool outline) {
  if (!renderer_) return;
  const Box box = box_from_corners(x1, y1, x2, y2);
  const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const auto xy = ellipse_points(cx, cy, box.width() / 2, box.height() / 2);
  const int points = static_cast<int>(xy.size() / 2);
  if (outline) {
    // `outline_polygon` draws in the current colour, so that is swapped for the edge colour and
    // put back afterwards.
    const Color saved = color_;
    color_ = edge;
    outline_polygon(xy.data(), points, 1);
    color_ = saved;
    return;
  }
  const SDL_Color inner = sdl_color(centre, alpha_), outer = sdl_color(edge, alpha_);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(points) + 1);
  vertices.push_back(SDL_Vertex{{static_cast<float>(cx), static_cast<float>(cy)}, inner, {0, 0}});
  for (int i = 0; i < points; ++i) vertices.push_back(SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, outer, {0, 0}});
  std::vector<int> indices;
  // Vertex 0 is the centre and the ring starts at 1. With 16 points the last triangle is 0-16-1,
  // which closes the ring.
  for (int i = 0; i < points; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % points});
  apply_draw_blend();
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// ---- text ----

double Gfx::line_width(std::string_view line) {
  // Without a font every width is 0, so `layout` still splits at line breaks but wraps nothing.
  if (!font_ || !font_->ttf || line.empty()) return 0;
  int w = 0, h = 0;
  // Copied into a string because SDL_ttf needs a closing zero byte, which a view need not have.
  TTF_SizeUTF8(font_->ttf, std::string(line).c_str(), &w, &h);
  return w;
}

// Gives at least one line, even for empty text, so `lines.size() - 1` in the callers cannot go
// below zero. A final line break adds an empty line: "a\n" gives two. A negative width turns
// wrapping off.
std::vector<Gfx::Line> Gfx::layout(std::string_view text, double wrap_width) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (true) {
    // A search that finds nothing returns the largest size, so the minimum becomes the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    if (wrap_width < 0 || line_width(paragraph) <= wrap_width) {
      lines.push_back(Line{std::string(paragraph), line_width(paragraph)});
    } else {
      // Greedy word wrap at spaces; a single word wider than the width stands alone.
      std::string current;
      std::size_t position = 0;
      // Going on at the very end reads one last empty word after a trailing space, which keeps
      // that space. Leading spaces are dropped, since an empty word added to an empty line leaves
      // it empty.
      while (position <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', position);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(position, space - position);
        const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The test for an empty line lets a word that is too wide through, instead of putting an
        // empty line before it.
        if (!current.empty() && line_width(candidate) > wrap_width) {
          lines.push_back(Line{current, line_width(current)});
          current = std::string(word);
        } else {
          current = candidate;
        }
        position = space + 1;
      }
      lines.push_back(Line{current, line_width(current)});
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

// Gives the texture of one line in the current font and colour, or null when it cannot be made.
// Opacity is left out of the key and set at drawing, so fading text reuses one texture. Callers
// must have a font set.
const Gfx::CachedText* Gfx::cached_text(const std::string& line) {
  // Rendered in its colour: a colour-modulated copy is one of the software
  // renderer's slow paths.
  std::string key(reinterpret_cast<const char*>(&font_), sizeof font_);
  // The font pointer and the three colour bytes have a fixed length, so the text after them cannot
  // be mistaken for part of them.
  key += static_cast<char>(color_.r);
  key += static_cast<char>(color_.g);
  key += static_cast<char>(color_.b);
  key += line;
  auto found = text_cache_.find(key);
  if (found != text_cache_.end()) {
    found->second.last_used = frame_;
    return &found->second;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_->ttf, line.c_str(), SDL_Color{color_.r, color_.g, color_.b, 255});
  if (!surface) return nullptr;
  CachedText cached;
  cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  cached.width = surface->w;
  cached.height = surface->h;
  cached.last_used = frame_;
  SDL_FreeSurface(surface);
  if (!cached.texture) return nullptr;
  SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
  return &text_cache_.emplace(std::move(key), cached).first->second;
}

// Separation moves lines apart vertically, so it does not affect the width.
double Gfx::text_width(std::string_view text, double /*separation*/, double wrap_width) {
  double widest = 0;
  for (const auto& line : layout(text, wrap_width)) widest = std::max(widest, line.width);
  return widest;
}

double Gfx::text_height(std::string_view text, double separation, double wrap_width) {
  if (!font_) return 0;
  const double step = separation < 0 ? font_->line_skip : separation;
  const auto lines = layout(text, wrap_width);
  // The last line counts its full height and the others one step each: three lines of height 20
  // with step 22 take 20 + 44 = 64.
  return font_->height + step * static_cast<double>(lines.size() - 1);
}

// The first -1 takes the font's own line step, the second turns wrapping off.
void Gfx::draw_text(double x, double y, std::string_view text) { draw_text_ext_transformed(x, y, text, -1, -1, 1, 1, 0); }

void Gfx::draw_text_ext(double x, double y, std::string_view text, double separation, double wrap_width) {
  draw_text_ext_transformed(x, y, text, separation, wrap_width, 1, 1, 0);
}

void Gfx::draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                                double angle) {
  draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, angle);
}

void Gfx::draw_text_ext_transformed(double x, double y, std::string_view text, double separation, double wrap_width,
                                    double xscale, double yscale, double angle) {
  if (!renderer_ || !font_ || !font_->ttf || text.empty()) return;
  const auto lines = layout(text, wrap_width);
  const double step = separation < 0 ? font_->line_skip : separation;
  // The same sum as in `text_height`, so the alignment agrees with what callers measure.
  const double block = font_->height + step * static_cast<double>(lines.size() - 1);
  double top = 0;
  // `top` is an offset from the anchor before scaling; the vertical scale is applied when the
  // target is built.
  if (valign_ == VAlign::middle) top = -block / 2;
  if (valign_ == VAlign::bottom) top = -block;
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  for (std::size_t i = 0; i < lines.size(); ++i, top += step) {
    // An empty line draws nothing but still moves the next one down, as the loop header adds the
    // step.
    if (lines[i].text.empty()) continue;
    const CachedText* cached = cached_text(lines[i].text);
    if (!cached) continue;
    double left = 0;
    // Each line is aligned by its own width, so lines of different length are centred singly.
    if (halign_ == HAlign::center) left = -cached->width / 2.0;
    if (halign_ == HAlign::right) left = -cached->width;
    SDL_SetTextureAlphaMod(cached->texture, alpha_byte(alpha_));
    apply_blend(cached->texture);
    // Every line turns about the text's anchor point (x, y).
    const SDL_FRect target{static_cast<float>(x + left * ax), static_cast<float>(y + top * ay),
                           static_cast<float>(cached->width * ax), static_cast<float>(cached->height * ay)};
    if (angle == 0) {
      SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
    } else {
      const SDL_FPoint centre{static_cast<float>(-left * ax), static_cast<float>(-top * ay)};
      SDL_RenderCopyExF(renderer_, cached->texture, nullptr, &target, -angle, &centre, SDL_FLIP_NONE);
    }
  }
}

// Advances the clock that the caches are timed by. Ages count frames, so the seconds named below
// hold at 60 frames a second. As the sweep runs every 60th frame, an unused text may stay up to
// 359 frames.
void Gfx::frame_done() {
  ++frame_;
  // Texts not drawn for five seconds leave the cache.
  if (frame_ % 60 != 0) return;
  std::erase_if(text_cache_, [this](auto& entry) {
    if (frame_ - entry.second.last_used < 300) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  // `baked` would start these waits over anyway, so dropping them changes no result and keeps the
  // map small.
  std::erase_if(bake_candidates_, [this](auto& entry) { return frame_ - entry.second > 2; });
  // Prepared pictures not drawn for ten seconds go too.
  std::erase_if(bakes_, [this](auto& entry) {
    if (frame_ - entry.second.last_used < 600) return false;
    baked_bytes_ -= static_cast<std::size_t>(entry.second.width) * entry.second.height * 4;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

// ---- layers ----

Layer* Gfx::layer_create(int width, int height) {
  // Without a renderer the layer has a size but no texture. With one, the texture's contents are
  // undefined at first, so a caller should clear the layer before drawing it.
  auto layer = std::make_unique<Layer>();
  layer->width = width;
  layer->height = height;
  if (renderer_) {
    layer->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer->texture) return nullptr;
  }
  layers_.push_back(std::move(layer));
  return layers_.back().get();
}

// Compares addresses without reading through the pointer, so it can be asked about a layer that is
// already gone.
bool Gfx::layer_exists(const Layer* layer) const {
  return layer && std::any_of(layers_.begin(), layers_.end(), [layer](const auto& owned) { return owned.get() == layer; });
}

void Gfx::layer_free(Layer* layer) {
  // Done first, or `target_` would go on pointing at a freed layer and drawing would aim at a
  // destroyed texture.
  if (target_ == layer) reset_target();
  std::erase_if(layers_, [layer](auto& owned) {
    if (owned.get() != layer) return false;
    if (owned->texture) SDL_DestroyTexture(owned->texture);
    return true;
  });
}

// Afterwards `layer_exists` denies every old pointer, which tells owners to make their layers
// again.
void Gfx::drop_layers() {
  reset_target();
  for (auto& layer : layers_) {
    if (layer->texture) SDL_DestroyTexture(layer->texture);
    layer->texture = nullptr;
    // Kept, so no later layer can take the address of a dropped one and be
    // mistaken for it by an owner that still holds the old pointer.
    dropped_layers_.push_back(std::move(layer));
  }
  layers_.clear();
}

void Gfx::set_target(Layer* layer) {
  // An unknown or null layer leaves the current target as it is.
  if (!renderer_ || !layer_exists(layer)) return;
  target_ = layer;
  SDL_SetRenderTarget(renderer_, layer->texture);
}

void Gfx::reset_target() {
  target_ = nullptr;
  // In a headless Gfx `view_` is null, which SDL takes as the surface itself.
  if (renderer_) SDL_SetRenderTarget(renderer_, view_);
}

// Reads the layer's pixels back and blends them onto the surface directly. True means the draw is
// dealt with, including when nothing would show; false sends `draw_layer` to the renderer instead.
bool Gfx::compose_layer_onto_image(const Layer* layer, double x, double y, double alpha) {
  const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  // Skips what lies left of or above the view: a layer 100 wide at x = -30 starts at its column 30
  // and has at most 70 columns to show.
  const int from_x = std::max(0, -left), from_y = std::max(0, -top);
  const int width = std::min(layer->width, view_width - left) - from_x;
  const int height = std::min(layer->height, view_height - top) - from_y;
  if (width <= 0 || height <= 0) return true;
  std::vector<std::uint32_t>& pixels = layer_readback_;
  // The buffer is a member so that its memory is reused from one draw to the next.
  pixels.resize(static_cast<std::size_t>(layer->width) * layer->height);
  // Reading takes from the current target, so the layer is made the target for a moment. Null
  // restores it afterwards, because `draw_layer` comes here just when drawing on the surface.
  SDL_SetRenderTarget(renderer_, layer->texture);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), layer->width * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!read) return false;
  // Whatever the renderer still holds back must land before we touch the image.
  SDL_RenderFlush(renderer_);
  if (SDL_LockSurface(surface_) != 0) return false;
  auto* image = static_cast<std::uint32_t*>(surface_->pixels);
  // SDL gives the pitch in bytes; the pointer sums below count in pixels of four bytes.
  const int pitch = surface_->pitch / 4;
  compose_layer(image + static_cast<std::size_t>(top + from_y) * pitch + left + from_x, pitch,
                pixels.data() + static_cast<std::size_t>(from_y) * layer->width + from_x, layer->width, width, height,
                alpha, blend_);
  SDL_UnlockSurface(surface_);
  return true;
}

void Gfx::draw_layer(const Layer* layer, double x, double y, double alpha) {
  // The existence test comes before the layer is read, so a dropped or freed layer draws nothing.
  if (!renderer_ || !layer_exists(layer) || !layer->texture) return;
  // On the software image, straight onto its pixels: the renderer's own
  // translucent and multiplied copies are the slowest thing it does.
  if (software_ && surface_ && !target_ && blend_ != Blend::cut && compose_layer_onto_image(layer, x, y, alpha))
    return;
  SDL_SetTextureColorMod(layer->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer->texture, alpha_byte(alpha));
  apply_blend(layer->texture);
  const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(layer->width),
                         static_cast<float>(layer->height)};
  SDL_RenderCopyF(renderer_, layer->texture, nullptr, &target);
}

// ---- the frame ----

std::vector<std::uint32_t> Gfx::read_pixels() {
  std::vector<std::uint32_t> pixels;
  if (!renderer_) return pixels;
  // The view is read even while a layer is the target; that layer is set again afterwards, so the
  // caller's drawing goes on undisturbed.
  Layer* saved = target_;
  if (saved) reset_target();
  pixels.resize(static_cast<std::size_t>(view_width) * view_height);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), view_width * 4);
  if (saved) set_target(saved);
  return pixels;
}

bool Gfx::save_png(const std::string& path) {
  if (!renderer_ || !ensure_sdl_image()) return false;
  auto pixels = read_pixels();
  // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive
  // `argb`.
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), view_width, view_height, 32, view_width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!argb) return false;
  // The picture is opaque: drop the opacity channel.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(argb);
  if (!rgb) return false;
  const bool ok = IMG_SavePNG(rgb, path.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

void Gfx::present() {
  if (!renderer_ || !window_) return;
  // A null target is the window itself, where the clear paints the bars around the view black.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
  // Fits the view into the output by its size in pixels, which on dense screens can differ from
  // the window's size.
  const Letterbox box = fit_letterbox(output_w, output_h, view_width, view_height);
  const SDL_FRect target{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                         static_cast<float>(box.height)};
  // Copied without blending, so opacity left in the view by drawing does not let the black behind
  // it through.
  SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, view_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  // Goes back to where drawing was aimed before, so the next frame does not land in the window
  // directly.
  SDL_SetRenderTarget(renderer_, target_ ? target_->texture : view_);
}

}  // namespace platform
