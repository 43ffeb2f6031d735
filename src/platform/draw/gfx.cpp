/*
 * Draws pictures, shapes and layers either through a GPU renderer into a view texture or on the
 * CPU into a software image, and shows the result letterboxed in a window. On the software image a
 * frame that opens with a clear may have its calls kept in a list, and they are drawn when the
 * pixels are needed or the frame ends. Clears wait in the same way. Whoever reads the image
 * therefore first draws the kept calls, then lands the clear, then flushes SDL. Without a
 * renderer, sprites and layers keep their sizes but have no pixels.
 */
#include "platform/draw/gfx.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/sdl_colour.h"
#include "platform/draw/window_pixels.h"
#include "platform/loop/sdl_libraries.h"
#include "platform/window/letterbox.h"
#include "platform/window/page_canvas.h"

namespace platform {

namespace {

constexpr double pi = 3.14159265358979323846;

// The composed blend mode that cuts a shape out of a layer's opacity, or 0
// when the renderer cannot compose it. Leaves the renderer blending normally.
int cut_mode_of(SDL_Renderer* renderer) {
  // What is already there keeps 1 - source colour of its colour and 1 - source opacity of its
  // opacity, and the source adds nothing. A black shape at opacity 0.25 leaves the colour alone
  // and three quarters of the opacity.
  const SDL_BlendMode cut = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Composing a mode does not tell whether the renderer can use it; that shows when the mode is
  // set, which is why it is tried here.
  const int mode = SDL_SetRenderDrawBlendMode(renderer, cut) == 0 ? static_cast<int>(cut) : 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return mode;
}

}  // namespace

std::unique_ptr<Gfx> Gfx::create_headless() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // The renderer draws into the surface's own memory, so the surface has to outlive it: it is
  // freed here when no renderer came, and after the renderer in the destructor.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<Gfx> gfx(new Gfx());
  gfx->renderer_ = renderer;
  gfx->surface_ = surface;
  gfx->software_ = true;
  // Shapes only: the renderer never sees a texture here.
  gfx->cut_mode_ = cut_mode_of(renderer);
  // Comes after the fields above are set: the clear picks its path by `software_` and writes to
  // `surface_`.
  gfx->clear(c_black);
  return gfx;
}

bool Gfx::show_in(SDL_Window* window) {
  // Only a software image that has no window yet can be given one; a GPU Gfx or a second window is
  // refused and nothing changes.
  if (!software_ || !surface_ || window_) return false;
#ifdef __EMSCRIPTEN__
  // A web page's window counts CSS pixels; its canvas has the screen's.
  window_ = window;
  onto_page_canvas_ = true;
  shown_current_ = false;
  return true;
#endif
  // The image straight onto the window's own pixels when they are laid out
  // as the image's: one scaled copy a frame, and no renderer between.
  const SDL_Surface* shown = SDL_GetWindowSurface(window);
  // Without a window surface the format is 0, which matches none of the layouts below, and the
  // renderer further down is used instead.
  const Uint32 format = shown ? shown->format->format : 0;
  const bool swapped = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888;
  // ARGB8888 and RGB888 differ only in whether the top byte means opacity, so the image's pixels
  // fit both as they are. The other two layouts hold red and blue exchanged.
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 || swapped) {
    // A web page's canvas keeps red and blue the other way round: swapped
    // on the way in, in place of a renderer converting the whole image.
    window_ = window;
    onto_window_surface_ = true;
    window_swaps_red_blue_ = swapped;
    return true;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_SOFTWARE);
  if (!renderer) return false;
  // The picture is already drawn by now; this texture merely carries it to the window, uploaded
  // afresh for each changed frame, hence streaming.
  SDL_Texture* view =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view_width, view_height);
  if (!view) {
    SDL_DestroyRenderer(renderer);
    return false;
  }
  SDL_SetTextureScaleMode(view, SDL_ScaleModeLinear);
  // The fields are set only once both renderer and texture exist, so a failure above leaves the
  // image as it was, without a window.
  window_ = window;
  window_renderer_ = renderer;
  view_ = view;
  return true;
}

std::unique_ptr<Gfx> Gfx::create_for_window(SDL_Window* window, bool software) {
  if (software) {
    std::unique_ptr<Gfx> gfx = create_headless();
    // When the window cannot be attached, the image made a line earlier is destroyed with its
    // owner and the caller gets null.
    return gfx && gfx->show_in(window) ? std::move(gfx) : nullptr;
  }
  SDL_Renderer* shown =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED);
  if (!shown) shown = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!shown) return nullptr;
  // No GPU after all: the software image, copied to the window each frame.
  SDL_RendererInfo info;
  // Decided by the flags of the renderer that was made, not by which of the two attempts made it.
  // If the flags cannot be read it is treated as a GPU renderer.
  const bool on_cpu = SDL_GetRendererInfo(shown, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  std::unique_ptr<Gfx> gfx;
  if (on_cpu) {
    gfx = create_headless();
    if (!gfx) {
      // No Gfx owns the window's renderer at this point, so it has to be destroyed by hand.
      SDL_DestroyRenderer(shown);
      return nullptr;
    }
    gfx->view_ =
        SDL_CreateTexture(shown, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view_width, view_height);
  } else {
    gfx.reset(new Gfx());
    gfx->renderer_ = shown;
    gfx->view_ =
        SDL_CreateTexture(shown, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_width, view_height);
  }
  gfx->window_ = window;
  gfx->window_renderer_ = shown;
  // Tested after the window's renderer has been handed over, so that the destructor frees it on
  // this early return.
  if (!gfx->view_) return nullptr;
  SDL_SetTextureScaleMode(gfx->view_, SDL_ScaleModeLinear);
  if (!on_cpu) {
    gfx->cut_mode_ = cut_mode_of(shown);
    // On the GPU the frame is drawn into a texture of the view's size, not into the window. The
    // picture can then be captured, read back and scaled as a whole.
    SDL_SetRenderTarget(shown, gfx->view_);
    gfx->clear(c_black);
  }
  return gfx;
}

// With no renderer, sprites can still be made and measured and layers created, `read_pixels` gives
// an empty list, and presenting does nothing.
std::unique_ptr<Gfx> Gfx::create_disabled() { return std::unique_ptr<Gfx>(new Gfx()); }

namespace {

// The renderer goes before the surface it draws into. The pointers are cleared because a dropped
// layer's record is kept after its parts are gone, and may be asked for them again.
void free_layer_parts(Layer& layer) {
  if (layer.texture) SDL_DestroyTexture(layer.texture);
  if (layer.renderer) SDL_DestroyRenderer(layer.renderer);
  if (layer.surface) SDL_FreeSurface(layer.surface);
  layer.texture = nullptr;
  layer.renderer = nullptr;
  layer.surface = nullptr;
}

}  // namespace

Gfx::~Gfx() {
  text_cache_.clear();  // its textures go before the renderer that made them
  drop_kept_shapes();
  for (auto& sprite : sprites_)
    if (sprite->texture) SDL_DestroyTexture(sprite->texture);
  for (auto& layer : layers_) free_layer_parts(*layer);
  for (auto& font : fonts_) TTF_CloseFont(font->ttf);
  if (view_) SDL_DestroyTexture(view_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // On the GPU path both names hold the same renderer, which must be destroyed once; with a
  // software image they are two.
  if (window_renderer_ && window_renderer_ != renderer_) SDL_DestroyRenderer(window_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Worth asking before drawing with `Blend::cut`: where the mode is missing, the blend setters fall
// back to normal blending, and the shape is laid over the layer instead of cut out of it.
bool Gfx::supports(Blend mode) const { return mode != Blend::cut || cut_mode_ != 0; }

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

void Gfx::apply_draw_blend() const {
  // Picks the renderer without landing a clear. `draw_rectangle` has already called
  // `shape_renderer`, which made the pixels real.
  SDL_Renderer* renderer = shape_renderer_as_is();
  switch (blend_) {
    case Blend::normal: SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); break;
    case Blend::additive: SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD); break;
    case Blend::multiply: SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD); break;
    case Blend::cut:
      SDL_SetRenderDrawBlendMode(renderer, cut_mode_ ? static_cast<SDL_BlendMode>(cut_mode_) : SDL_BLENDMODE_BLEND);
      break;
  }
}

namespace {

// Lands the whole of a surface's pending clear.
void land_all_of(PendingClear& clear, SDL_Surface* surface, const Canvas& pixels) {
  // The pending clear hands back bands of whole rows with the bottom row excluded: a band from 10
  // to 14 is a rectangle 4 high over the full width.
  if (!clear.active()) return;
  clear.land_all(pixels, [&clear, surface](int top, int bottom) {
    SDL_Rect rows{0, top, surface->w, bottom - top};
    SDL_FillRect(surface, &rows, clear.colour());
  });
}

}  // namespace

SDL_Renderer* Gfx::shape_renderer() const {
  // SDL's renderer draws where it will: every pixel real first, and none
  // known to hold the cleared colour after.
  if (software_ && target_) {
    land_all_of(target_->clear, target_->surface, canvas_of(target_->surface));
    target_->clear.forget_clean();
    return target_->renderer;
  }
  land_clear();
  image_clear_.forget_clean();
  return renderer_;
}

SDL_Renderer* Gfx::shape_renderer_as_is() const { return software_ && target_ ? target_->renderer : renderer_; }

// Const although it writes pixels: the image becomes what it already stood for. Needed before
// anything outside the drawing loops reads the image's memory.
void Gfx::land_clear() const {
  // Only the software image has a clear to land (a GPU renderer has no image).
  if (!surface_) return;
  if (floor_owed_) {
    land_floor(PixelRect{0, 0, surface_->w, surface_->h});
    floor_owed_ = false;
  }
  if (!image_clear_.active()) return;
  land_all_of(image_clear_, surface_, canvas_of(surface_));
}


// ---- pictures ----

const Sprite* Gfx::sprite_from_pixels(std::string name, int width, int height, int frames,
                                      const std::uint32_t* pixels, double xorigin, double yorigin) {
  // The frames lie side by side in one strip, `width * frames` pixels wide. The box ends at width
  // - 1 because box edges are included: a picture 32 wide reaches from 0 to 31.
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->frame_count = std::max(frames, 1);
  sprite->xorigin = xorigin;
  sprite->yorigin = yorigin;
  sprite->bbox = Box{0, 0, static_cast<double>(width - 1), static_cast<double>(height - 1)};
  if (renderer_ && width > 0 && height > 0) {
    if (software_) {
      // Keyed by the sprite's address, which stays the same when its owning pointer is moved into
      // the list below.
      SoftSprite& soft = soft_sprites_[sprite.get()];
      soft.pixels = premultiplied(pixels, static_cast<std::size_t>(width) * sprite->frame_count * height);
      soft.frames.resize(static_cast<std::size_t>(sprite->frame_count));
    } else {
      sprite->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          width * sprite->frame_count, height);
      if (sprite->texture) {
        // The row length is given in bytes, four to a pixel: three frames 32 wide make rows of 96
        // pixels, 384 bytes.
        SDL_UpdateTexture(sprite->texture, nullptr, pixels, width * sprite->frame_count * 4);
        SDL_SetTextureScaleMode(sprite->texture, SDL_ScaleModeLinear);
      }
    }
  }
  sprites_.push_back(std::move(sprite));
  return sprites_.back().get();
}

const Sprite* Gfx::sprite_from_svg(std::string name, int width, int height, const std::vector<std::string>& frames,
                                   double xorigin, double yorigin) {
  const int count = std::max<int>(1, static_cast<int>(frames.size()));
  // Starts fully transparent, so a frame that cannot be drawn, or every frame when SDL_image is
  // not available, stays blank while the sprite keeps its size and frame count.
  std::vector<std::uint32_t> strip(static_cast<std::size_t>(width) * count * height, 0);
  if (ensure_sdl_image()) {
    for (int f = 0; f < static_cast<int>(frames.size()); ++f) {
      SDL_RWops* source = SDL_RWFromConstMem(frames[f].data(), static_cast<int>(frames[f].size()));
      SDL_Surface* loaded = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
      // The loader leaves the source open, so it is closed here whether or not the picture loaded.
      if (source) SDL_RWclose(source);
      if (!loaded) {
        report_once(("svg:" + name).c_str(), ("kivra: the picture '" + name + "' could not be drawn").c_str());
        continue;
      }
      // The rows are copied below as whole 32-bit pixels, so they must first be in the strip's own
      // format.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (!argb) continue;
      SDL_LockSurface(argb);
      // Copies only what both sizes share, in case the loaded picture is not exactly the size
      // asked for; the rest of the cell stays transparent.
      const int copy_w = std::min(width, argb->w), copy_h = std::min(height, argb->h);
      for (int row = 0; row < copy_h; ++row) {
        const auto* source_row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
        // Skips the rows above, each as wide as all frames together, then the frames to the left.
        // With 3 frames 32 wide, row 2 of frame 1 starts at 2 x 96 + 32 = 224.
        std::memcpy(&strip[static_cast<std::size_t>(row) * width * count + static_cast<std::size_t>(f) * width],
                    source_row, static_cast<std::size_t>(copy_w) * 4);
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  return sprite_from_pixels(std::move(name), width, height, count, strip.data(), xorigin, yorigin);
}

// Callers hold sprites as const, so the owned one is looked up to be changed; a pointer that is
// not found changes nothing.
void Gfx::set_sprite_bbox(const Sprite* sprite, Box box) {
  for (auto& owned : sprites_)
    if (owned.get() == sprite) owned->bbox = box;
}

void Gfx::set_sprite_smooth(const Sprite* sprite, bool smooth) {
  // The same calls may draw another picture from now on.
  draw_kept_calls();
  // Kept calls name a sprite by its address, which smoothing does not alter, so an equal list
  // would wrongly pass for an equal picture.
  holds_last_calls_ = false;
  for (auto& owned : sprites_) {
    if (owned.get() != sprite) continue;
    owned->smooth = smooth;
    if (owned->texture)
      SDL_SetTextureScaleMode(owned->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
}

// ---- drawing ----

void Gfx::clear(Color color, double alpha) {
  if (!draws()) return;
  // A clear of the view starts the calls kept: nothing drawn before it shows.
  // A screen whose calls keep changing (the run) is drawn at once but for
  // two frames in every few, which tell when it stands still again (a
  // screen settling draws a few frames first: pictures are prepared).
  const bool probe = frame_ % busy_probe_every < 2;
  // Keeping begins only for the view and not while the list itself is being drawn, which would
  // record it again. A second clear in the same frame does not empty the list already begun.
  if (keep_calls_ && !target_ && !replaying_ && !keeping_ && (changed_calls_ < 4 || probe)) {
    keeping_ = true;
    calls_.clear();
  }
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::clear, {alpha});
    call.tint = color;
    calls_.add(call);
    return;
  }
  const SDL_Color c = sdl_color(color, alpha);
  if (software_) {
    // What SDL still holds back lands first; the clear itself waits.
    SDL_Surface* surface = target_ ? target_->surface : surface_;
    // SDL may still hold earlier shapes in its queue. Flushed later, they would come out on top of
    // this clear.
    SDL_RenderFlush(target_ ? target_->renderer : renderer_);
    // A floor put off is cleared away with the rest.
    if (!target_ && floor_owed_) {
      for (OwedFloor& owed : owed_floor_) owed.blocks = 0;
      floor_owed_ = false;
    }
    target_clear().start(canvas_of(surface), SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    return;
  }
  // SDL's clear ignores the blend mode and writes colour and opacity as given, so opacity 0 makes
  // a layer transparent instead of leaving it unchanged.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// Takes its opacity from the drawing state; `draw_sprite_ext` uses the one it is given and does
// not multiply in the state's.
void Gfx::draw_sprite(const Sprite* sprite, double frame, double x, double y) {
  draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, c_white, alpha_);
}

void Gfx::draw_sprite_ext(const Sprite* sprite, double frame, double x, double y, double xscale, double yscale,
                          double angle, Color tint, double alpha) {
  if (!draws() || !sprite || xscale == 0 || yscale == 0) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::sprite, {frame, x, y, xscale, yscale, angle, alpha});
    call.thing = sprite;
    call.tint = tint;
    calls_.add(call);
    return;
  }
  const int index = frame_index(sprite, frame);
  if (software_) {
    draw_soft_sprite(sprite, index, x, y, xscale, yscale, angle, tint, alpha);
    return;
  }
  if (!sprite->texture) return;
  const SDL_Rect source{index * sprite->width, 0, sprite->width, sprite->height};
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  // A negative scale mirrors the picture about its origin.
  const double ox = xscale < 0 ? sprite->width - sprite->xorigin : sprite->xorigin;
  const double oy = yscale < 0 ? sprite->height - sprite->yorigin : sprite->yorigin;
  // Places the picture so that its origin falls on (x, y). With width 100, origin 30 and xscale
  // -2, ox is 70 and the picture runs from x - 140 to x + 60; unmirrored at scale 2 it runs from x
  // - 60 to x + 140.
  const SDL_FRect target{static_cast<float>(x - ox * ax), static_cast<float>(y - oy * ay),
                         static_cast<float>(sprite->width * ax), static_cast<float>(sprite->height * ay)};
  // SDL takes the turning point relative to the target rectangle, so this is the scaled origin and
  // (x, y) stays in place at any angle.
  const SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(sprite->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture, alpha_byte(alpha));
  apply_blend(sprite->texture);
  // The plain copy serves pictures neither turned nor mirrored. Otherwise the angle is negated,
  // since SDL turns clockwise and angles here run counter-clockwise.
  if (angle == 0 && flip == 0)
    SDL_RenderCopyF(renderer_, sprite->texture, &source, &target);
  else
    SDL_RenderCopyExF(renderer_, sprite->texture, &source, &target, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Gfx::draw_sprite_part_ext(const Sprite* sprite, double frame, double left, double top, double width,
                               double height, double x, double y, double xscale, double yscale, Color tint,
                               double alpha) {
  if (!draws() || !sprite || width <= 0 || height <= 0) return;
  if (keeps_call()) {
    DrawCall call =
        call_of(DrawCall::Kind::sprite_part, {frame, left, top, width, height, x, y, xscale, yscale, alpha});
    call.thing = sprite;
    call.tint = tint;
    calls_.add(call);
    return;
  }
  const int index = frame_index(sprite, frame);
  // Keeps the part inside its own frame, as the next frame lies directly beside it in the strip.
  // In a sprite 64 wide, left 50 and width 30 give a part 14 wide.
  const int l = std::clamp(static_cast<int>(left), 0, sprite->width);
  const int t = std::clamp(static_cast<int>(top), 0, sprite->height);
  const int w = std::clamp(static_cast<int>(width), 0, sprite->width - l);
  const int h = std::clamp(static_cast<int>(height), 0, sprite->height - t);
  if (w == 0 || h == 0) return;
  if (software_) {
    draw_soft_part(sprite, index, l, t, w, h, x, y, xscale, yscale, tint, alpha);
    return;
  }
  if (!sprite->texture) return;
  const SDL_Rect source{index * sprite->width + l, t, w, h};
  // The size comes from the part after clamping, so a shortened part is drawn smaller, not
  // stretched. The position is the part's own corner; the sprite's origin plays no role here.
  const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * xscale),
                         static_cast<float>(h * yscale)};
  SDL_SetTextureColorMod(sprite->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture, alpha_byte(alpha));
  apply_blend(sprite->texture);
  SDL_RenderCopyF(renderer_, sprite->texture, &source, &target);
}

void Gfx::fill_polygon(const float* xy, int points) {
  // A convex polygon as a fan of triangles.
  if (points < 3) return;
  const SDL_Color c = sdl_color(color_, alpha_);
  std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) vertices[i] = SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}};
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(points - 2) * 3);
  // Each triangle joins point 0 to one edge: four points give 0-1-2 and 0-2-3, six indices. This
  // covers the shape correctly only if it is convex.
  for (int i = 1; i + 1 < points; ++i) indices.insert(indices.end(), {0, i, i + 1});
  draw_geometry(vertices.data(), points, indices.data(), static_cast<int>(indices.size()));
}

void Gfx::outline_polygon(const float* xy, int points, double width) {
  for (int i = 0; i < points; ++i) {
    // The last point joins back to the first, so a triangle gets the edges 0-1, 1-2 and 2-0.
    const int j = (i + 1) % points;
    draw_line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], width);
  }
}

void Gfx::draw_line(double x1, double y1, double x2, double y2, double width) {
  if (!draws()) return;
  if (keeps_call()) {
    calls_.add(call_of(DrawCall::Kind::line, {x1, y1, x2, y2, width}));
    return;
  }
  const double length = std::hypot(x2 - x1, y2 - y1);
  // A line without length has no direction, and the division below would give NaN corners.
  if (length == 0) return;
  // A quad of the given width centred on the line, with flat ends.
  const double nx = -(y2 - y1) / length * width / 2, ny = (x2 - x1) / length * width / 2;
  // A line from (0, 0) to (10, 0) of width 4 has nx 0 and ny 2, so its corners are (0, 2), (10,
  // 2), (10, -2) and (0, -2).
  const float quad[8] = {static_cast<float>(x1 + nx), static_cast<float>(y1 + ny), static_cast<float>(x2 + nx),
                         static_cast<float>(y2 + ny), static_cast<float>(x2 - nx), static_cast<float>(y2 - ny),
                         static_cast<float>(x1 - nx), static_cast<float>(y1 - ny)};
  fill_polygon(quad, 4);
}

void Gfx::draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (!draws()) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::rectangle, {x1, y1, x2, y2});
    call.outline = outline;
    calls_.add(call);
    return;
  }
  const Box box = box_from_corners(x1, y1, x2, y2);
  const SDL_Color c = sdl_color(color_, alpha_);
  if (software_ && !outline && soft_blend() == Blend::normal) {
    // Our own loop for the commonest shape of all, placed as the software
    // renderer places a rectangle (each of corner and size cut to whole
    // pixels, at least one wide).
    const int left = static_cast<int>(static_cast<float>(box.left));
    const int top = static_cast<int>(static_cast<float>(box.top));
    // Both corners belong to the rectangle, hence the 1 added: from 4 to 7 is four pixels. The
    // `PixelRect` made from it excludes its right and bottom.
    const int width = std::max(static_cast<int>(static_cast<float>(box.width() + 1)), 1);
    const int height = std::max(static_cast<int>(static_cast<float>(box.height() + 1)), 1);
    const PixelRect rect{left, top, left + width, top + height};
    fill_rect_over(canvas(rect), rect, c.r, c.g, c.b, c.a);
    return;
  }
  SDL_Renderer* renderer = shape_renderer();
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  apply_draw_blend();
  const SDL_FRect rect{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.width() + 1),
                       static_cast<float>(box.height() + 1)};
  if (outline)
    SDL_RenderDrawRectF(renderer, &rect);
  else
    SDL_RenderFillRectF(renderer, &rect);
}

namespace {
std::vector<float> ellipse_points(double cx, double cy, double rx, double ry) {
  // One segment for every two pixels of the larger radius, within limits: radius 10 gets 16,
  // radius 100 gets 50 and radius 400 gets 96.
  const int segments = std::clamp(static_cast<int>(std::max(rx, ry) / 2), 16, 96);
  std::vector<float> xy;
  xy.reserve(static_cast<std::size_t>(segments) * 2);
  // The first point is not repeated at the end; the outline and the fan each close the ring
  // themselves.
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * pi * i / segments;
    xy.push_back(static_cast<float>(cx + rx * std::cos(a)));
    xy.push_back(static_cast<float>(cy + ry * std::sin(a)));
  }
  return xy;
}
}  // namespace

void Gfx::draw_circle(double x, double y, double radius, bool outline) {
  if (!draws() || radius <= 0) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::circle, {x, y, radius});
    call.outline = outline;
    calls_.add(call);
    return;
  }
  const auto xy = ellipse_points(x, y, radius, radius);
  if (outline)
    outline_polygon(xy.data(), static_cast<int>(xy.size() / 2), 1);
  else
    fill_polygon(xy.data(), static_cast<int>(xy.size() / 2));
}

void Gfx::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (!draws()) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::triangle, {x1, y1, x2, y2, x3, y3});
    call.outline = outline;
    calls_.add(call);
    return;
  }
  const float xy[6] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                       static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3)};
  if (outline)
    outline_polygon(xy, 3, 1);
  else
    fill_polygon(xy, 3);
}

void Gfx::draw_ellipse_color(double x1, double y1, double x2, double y2, Color centre, Color edge, bool outline) {
  if (!draws()) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::ellipse, {x1, y1, x2, y2});
    call.tint = centre;
    call.edge = edge;
    call.outline = outline;
    calls_.add(call);
    return;
  }
  const Box box = box_from_corners(x1, y1, x2, y2);
  const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const auto xy = ellipse_points(cx, cy, box.width() / 2, box.height() / 2);
  const int points = static_cast<int>(xy.size() / 2);
  if (outline) {
    // `outline_polygon` draws in the state's colour, so the edge colour is lent to it and the
    // caller's colour put back afterwards. The centre colour is not used for an outline.
    const Color saved = color_;
    color_ = edge;
    outline_polygon(xy.data(), points, 1);
    color_ = saved;
    return;
  }
  // The colours sit on the vertices and are blended across each triangle, which makes the gradient
  // from centre to rim.
  const SDL_Color inner = sdl_color(centre, alpha_), outer = sdl_color(edge, alpha_);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(points) + 1);
  vertices.push_back(SDL_Vertex{{static_cast<float>(cx), static_cast<float>(cy)}, inner, {0, 0}});
  for (int i = 0; i < points; ++i) vertices.push_back(SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, outer, {0, 0}});
  std::vector<int> indices;
  // Vertex 0 is the centre and the rim starts at 1. With 16 rim points the last triangle is 0, 16,
  // 1, closing the ring.
  for (int i = 0; i < points; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % points});
  draw_geometry(vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void Gfx::frame_done() {
  // An unseen frame drew nothing and used nothing: nothing ages.
  if (unseen_) return;
  draw_kept_calls();
  // The image is whole by the end of the frame: where nothing drew, the
  // clear lands now.
  land_clear();
  ++frame_;
  // A frame of the last frame's calls used what they used, without looking.
  if (frame_kept_) {
    // The shapes were not looked up in this frame, so they are all marked as used; otherwise a
    // screen standing still would age out the very shapes it shows.
    for (auto& [key, kept] : kept_shapes_) kept.last_used = frame_;
  } else {
    text_cache_.frame_done();
    ++frames_drawn_;
  }
  frame_kept_ = false;
  // A band of the pictures asked for ahead: about a twelfth of a view, not
  // in the frame that asked nor the next (a room's start and its first
  // frame, dear enough).
  if (!ahead_.empty() && frame_ > ahead_asked_ + 2) make_ahead(96 * 1024);
  if (!texts_ahead_.empty()) shape_text_ahead();
  std::erase_if(painted_straight_, [](const auto& made) { return made.this_frame; });
  std::erase_if(waiting_bakes_, [](const auto& made) { return made.this_frame; });
  // Ageing runs once in 60 frames, so a picture can outstay its limit a little: one last used in
  // frame 605 is still kept at 1200 (595 frames) and goes at 1260.
  if (frame_ % 60 != 0) return;
  age_kept_shapes();
  std::erase_if(bake_candidates_, [this](auto& entry) { return frame_ - entry.second > 2; });
  // Prepared pictures not drawn for ten seconds go too.
  std::erase_if(bakes_, [this](auto& entry) {
    if (entry.second.kept || frame_ - entry.second.last_used < 600) return false;
    baked_bytes_ -= entry.second.image.bytes();
    // The dark floor points into the picture about to be erased and would be left dangling.
    if (&entry.second.image == dark_floor_.picture) dark_floor_ = DarkFloor{};
    return true;
  });
}

// ---- layers ----

Layer* Gfx::layer_create(int width, int height) {
  auto layer = std::make_unique<Layer>();
  layer->width = width;
  layer->height = height;
  // The count runs over all layers, so no two states share a number. Kept calls compare it and so
  // notice new contents behind the same address.
  layer->drawn = ++layer_draws_;
  if (renderer_ && software_) {
    layer->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    layer->renderer = layer->surface ? SDL_CreateSoftwareRenderer(layer->surface) : nullptr;
    // A surface made without its renderer is freed here. The layer has not joined the list yet, so
    // null is all the caller sees.
    if (!layer->renderer) {
      free_layer_parts(*layer);
      return nullptr;
    }
    SDL_SetRenderDrawBlendMode(layer->renderer, SDL_BLENDMODE_BLEND);
  } else if (renderer_) {
    layer->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer->texture) return nullptr;
  }
  layers_.push_back(std::move(layer));
  return layers_.back().get();
}

// Compares addresses without reading through the pointer, so an owner may ask about a layer that
// is already gone.
bool Gfx::layer_exists(const Layer* layer) const {
  return layer && std::any_of(layers_.begin(), layers_.end(), [layer](const auto& owned) { return owned.get() == layer; });
}

void Gfx::layer_free(Layer* layer) {
  // Kept calls read a layer's pixels when they are drawn, so they must be drawn while the pixels
  // still exist.
  if (calls_.has_layers()) draw_kept_calls();
  if (target_ == layer) reset_target();
  std::erase_if(layers_, [layer](auto& owned) {
    if (owned.get() != layer) return false;
    free_layer_parts(*owned);
    return true;
  });
}

void Gfx::drop_layers() {
  if (calls_.has_layers()) draw_kept_calls();
  reset_target();
  for (auto& layer : layers_) {
    free_layer_parts(*layer);
    // Kept, so no later layer can take the address of a dropped one and be
    // mistaken for it by an owner that still holds the old pointer.
    dropped_layers_.push_back(std::move(layer));
  }
  layers_.clear();
}

void Gfx::set_target(Layer* layer) {
  if (!renderer_ || !layer_exists(layer)) return;
  // Calls kept that draw a layer draw it as it is now.
  if (calls_.has_layers()) draw_kept_calls();
  target_ = layer;
  // Raised once here to stand for everything drawn into the layer while it is the target.
  layer->drawn = ++layer_draws_;
  if (!software_) SDL_SetRenderTarget(renderer_, layer->texture);
}

// On the GPU, drawing goes back to the view texture, not to the window. The software path has
// nothing to switch, as `target_` alone steers it.
void Gfx::reset_target() {
  target_ = nullptr;
  if (renderer_ && !software_) SDL_SetRenderTarget(renderer_, view_);
}

void Gfx::draw_layer(const Layer* layer, double x, double y, double alpha) {
  if (!draws() || !layer_exists(layer)) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::layer, {x, y, alpha});
    call.thing = layer;
    call.drawn = layer->drawn;
    calls_.add(call);
    return;
  }
  if (software_) {
    // Straight from the layer's pixels onto the picture drawn into.
    if (!layer->surface || layer == target_) return;
    // The pixels are read straight from memory, so whatever the layer's renderer still holds back
    // has to be written first.
    SDL_RenderFlush(layer->renderer);
    const SDL_Surface* onto_surface = target_ ? target_->surface : surface_;
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    // Clips the layer to the picture. A layer 100 wide at x = -20 on a picture 300 wide skips 20
    // columns, and min(100, 320) - 20 = 80 are drawn from column 0.
    const int from_x = std::max(0, -left), from_y = std::max(0, -top);
    const int width = std::min(layer->width, onto_surface->w - left) - from_x;
    const int height = std::min(layer->height, onto_surface->h - top) - from_y;
    if (width <= 0 || height <= 0) return;
    // The night's light multiplied over a floor put off reads the floor
    // where it still waits, and writes the product in its place.
    const bool over_floor = !target_ && floor_owed_ && soft_blend() == Blend::multiply;
    const Canvas onto =
        canvas(PixelRect{left + from_x, top + from_y, left + from_x + width, top + from_y + height}, !over_floor);
    const auto* pixels = static_cast<const std::uint32_t*>(layer->surface->pixels);
    const int layer_pitch = layer->surface->pitch / 4;
    std::uint32_t* image = onto.pixels + static_cast<std::size_t>(top + from_y) * onto.pitch + left + from_x;
    const std::uint32_t* from = pixels + static_cast<std::size_t>(from_y) * layer_pitch + from_x;
    if (over_floor) {
      multiply_over_floor(image, onto.pitch, left + from_x, top + from_y, *layer, from_x, from_y, width, height);
      return;
    }
    if (!layer->clear.active()) {
      compose_layer(image, onto.pitch, from, layer_pitch, width, height, alpha, soft_blend());
      return;
    }
    // Where the layer still holds its cleared colour only in promise, the
    // colour itself is composed, from one row of it.
    thread_local std::vector<std::uint32_t> flat;
    flat.assign(static_cast<std::size_t>(width), layer->clear.colour());
    for (int row = 0; row < height; ++row) {
      const RowSpan real = layer->clear.real(from_y + row);
      // Splits the row into cleared, real and cleared again. With from_x 20, width 100 and real
      // pixels from 50 to 80, a is 30 and b is 60: flat colour to 30, the layer's pixels to 60,
      // flat colour to 100.
      const int a = std::clamp(real.from - from_x, 0, width), b = std::clamp(real.to - from_x, a, width);
      std::uint32_t* out = image + static_cast<std::size_t>(row) * onto.pitch;
      const std::uint32_t* in = from + static_cast<std::size_t>(row) * layer_pitch;
      if (a > 0) compose_layer(out, onto.pitch, flat.data(), 0, a, 1, alpha, soft_blend());
      if (b > a) compose_layer(out + a, onto.pitch, in + a, layer_pitch, b - a, 1, alpha, soft_blend());
      if (width > b) compose_layer(out + b, onto.pitch, flat.data(), 0, width - b, 1, alpha, soft_blend());
    }
    return;
  }
  if (!layer->texture) return;
  SDL_SetTextureColorMod(layer->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer->texture, alpha_byte(alpha));
  apply_blend(layer->texture);
  // The GPU takes fractional positions as they are, while the software path above rounds to whole
  // pixels.
  const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(layer->width),
                         static_cast<float>(layer->height)};
  SDL_RenderCopyF(renderer_, layer->texture, nullptr, &target);
}

void Gfx::layer_capture_view(Layer* layer) {
  if (!renderer_ || !layer_exists(layer) || layer == target_) return;
  // The view is copied one to one without scaling, so a layer of another size is left unchanged.
  if (layer->width != view_width || layer->height != view_height) return;
  draw_kept_calls();
  layer->drawn = ++layer_draws_;
  if (software_) {
    if (!layer->surface) return;
    // A clear nothing has drawn over yet leaves the last frame in the image,
    // which is what a still taken now shows; one that has begun to land
    // lands whole first, as it would have at its first draw.
    if (image_clear_.begun() || floor_owed_) land_clear();
    SDL_RenderFlush(renderer_);
    SDL_RenderFlush(layer->renderer);
    layer->clear.cancel();  // every pixel is overwritten
    // Copied row by row because the two surfaces may pad their rows differently.
    for (int row = 0; row < view_height; ++row)
      std::memcpy(static_cast<std::uint8_t*>(layer->surface->pixels) + static_cast<std::size_t>(row) * layer->surface->pitch,
                  static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(row) * surface_->pitch,
                  static_cast<std::size_t>(view_width) * 4);
    return;
  }
  if (!layer->texture || !view_) return;
  SDL_SetRenderTarget(renderer_, layer->texture);
  // With blending off, the view's colours and opacity replace what the layer held instead of being
  // laid over it.
  SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, view_, nullptr, nullptr);
  // Drawing goes on where it was before the capture, in the current layer or the view.
  SDL_SetRenderTarget(renderer_, target_ ? target_->texture : view_);
}

// ---- the frame ----

std::vector<std::uint32_t> Gfx::read_pixels() {
  std::vector<std::uint32_t> pixels;
  if (!renderer_) return pixels;
  if (software_) {
    // The order counts: the kept calls may start a clear, landing it fills what nothing covered,
    // and the flush writes out what SDL still holds.
    draw_kept_calls();
    land_clear();
    SDL_RenderFlush(renderer_);
    pixels.resize(static_cast<std::size_t>(view_width) * view_height);
    for (int row = 0; row < view_height; ++row)
      std::memcpy(&pixels[static_cast<std::size_t>(row) * view_width],
                  static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(row) * surface_->pitch,
                  static_cast<std::size_t>(view_width) * 4);
    return pixels;
  }
  // SDL reads from the current target, so a layer being drawn into is set aside for the view and
  // made the target again after the read.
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
  // This surface borrows the memory of `pixels` and makes no copy, so it must be freed before the
  // vector goes out of scope.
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

void Gfx::present_on_window_surface() {
  // Asked for anew at each present, because SDL replaces the window's surface when the window
  // changes size and an old pointer would no longer hold.
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown) return;
  draw_kept_calls();
  land_clear();
  SDL_RenderFlush(renderer_);
  if (view_unchanged(shown->w, shown->h)) return;
  // Stays false if the surface cannot be locked below, so the next present compares again instead
  // of taking this frame as shown.
  shown_current_ = false;
  const Letterbox box = fit_letterbox(shown->w, shown->h, view_width, view_height);
  // The edges are rounded, not the size, so view and bars meet without a gap: x 10.4 and width
  // 100.4 give a left of 10 and a right of 111.
  const PixelRect view{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                       static_cast<int>(std::lround(box.x + box.width)), static_cast<int>(std::lround(box.y + box.height))};
  if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return;
  // The bars, then the view.
  const SDL_Rect bars[4] = {{0, 0, shown->w, view.top},
                            {0, view.bottom, shown->w, shown->h - view.bottom},
                            {0, view.top, view.left, view.bottom - view.top},
                            {view.right, view.top, shown->w - view.right, view.bottom - view.top}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, SDL_MapRGB(shown->format, 0, 0, 0));
  draw_scaled_copy(canvas_of(shown), view,
                   static_cast<const std::uint32_t*>(surface_->pixels), surface_->pitch / 4, view_width, view_height);
  // Runs after the scaled copy and over the view alone; the bars are black, which reads the same
  // in either order.
  if (window_swaps_red_blue_) swap_red_blue_opaque(canvas_of(shown), view);
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  show_window_pixels(window_, shown);
  view_shown(shown->w, shown->h);
}

bool Gfx::view_unchanged(int window_w, int window_h) {
  // The pixels are compared as one unbroken run, which needs rows without padding. With padding
  // every frame counts as changed and is shown.
  if (surface_->pitch != view_width * 4) return false;
  // Nothing drawn since the window was shown the image: no need to look.
  if (shown_current_) return shown_frame_.unchanged_again(window_w, window_h);
  shown_current_ = shown_frame_.unchanged(static_cast<const std::uint32_t*>(surface_->pixels),
                                          static_cast<std::size_t>(view_width) * view_height, window_w, window_h);
  return shown_current_;
}

void Gfx::view_shown(int window_w, int window_h) {
  // Set even when the rows are padded; `view_unchanged` tests the padding before it looks at this
  // flag.
  shown_current_ = true;
  if (surface_->pitch != view_width * 4) return;
  shown_frame_.shown(static_cast<const std::uint32_t*>(surface_->pixels),
                     static_cast<std::size_t>(view_width) * view_height, window_w, window_h);
}

void Gfx::present() {
  if (onto_page_canvas_) {
    draw_kept_calls();
    land_clear();
    SDL_RenderFlush(renderer_);
    // Nothing drawn since the page was shown the image, and the page has
    // kept it: nothing to look at or send.
    if (shown_current_ && page_canvas_kept()) return;
    // Takes the result of sending, so a frame that did not reach the page is tried again at the
    // next present.
    shown_current_ = show_on_page_canvas(static_cast<const std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                                         view_width, view_height);
    return;
  }
  if (onto_window_surface_ && window_) {
    present_on_window_surface();
    return;
  }
  if (!window_renderer_ || !window_) return;
  SDL_Renderer* shown = window_renderer_;
  int output_w = 0, output_h = 0;
  // The renderer's output is measured in real pixels, which on a dense screen can be more than the
  // window's own units.
  SDL_GetRendererOutputSize(shown, &output_w, &output_h);
  if (software_) {
    draw_kept_calls();
    land_clear();
    SDL_RenderFlush(renderer_);
    // The size is part of the comparison: a resized window is drawn again even when the image is
    // the same.
    if (view_unchanged(output_w, output_h)) return;
    shown_current_ = false;
    SDL_UpdateTexture(view_, nullptr, surface_->pixels, surface_->pitch);
  }
  SDL_SetRenderTarget(shown, nullptr);
  SDL_SetRenderDrawColor(shown, 0, 0, 0, 255);
  SDL_RenderClear(shown);
  const Letterbox box = fit_letterbox(output_w, output_h, view_width, view_height);
  const SDL_FRect target{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                         static_cast<float>(box.height)};
  // The view replaces what is under it, so opacity left in its pixels cannot let the black of the
  // bars show through.
  SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(shown, view_, nullptr, &target);
  SDL_RenderPresent(shown);
  if (software_) view_shown(output_w, output_h);
  // The window was the target for the copy. Without this the next frame would be drawn straight
  // into the window and miss the view texture.
  if (!software_) SDL_SetRenderTarget(shown, target_ ? target_->texture : view_);
}

}  // namespace platform
