// Fonts and text, for `Gfx`: lines laid out and wrapped at spaces (a word
// wider than the width broken inside it), each line
// rendered once in its colour and kept while it is in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/draw/gfx.h"
#include "platform/draw/sdl_colour.h"
#include "platform/files/bounded_file.h"
#include "platform/loop/sdl_libraries.h"
#include "platform/text/font_files.h"

namespace platform {

const Font* Gfx::load_font(const std::string& family, const std::string& style, int size_px) {
  for (const auto& font : fonts_)
    if (font->family == family && font->style == style && font->size == size_px) return font.get();
  if (!ensure_sdl_ttf()) return nullptr;
  const std::string file = find_font_file(family, style);
  if (file.empty()) {
    report_once(("font:" + family).c_str(), ("kivra: the font '" + family + "' is not installed").c_str());
    return nullptr;
  }
  // The face reads its glyphs from the file's bytes in memory, not through
  // a seek and a read of the file for each (on the web each is a call out
  // to the page's file system); a face of another size shares them.
  std::shared_ptr<const std::string> bytes;
  for (const auto& font : fonts_)
    if (font->file == file && font->bytes) bytes = font->bytes;
  if (!bytes) {
    constexpr std::size_t font_bytes_max = 64u << 20;
    if (auto read = read_bounded(file, font_bytes_max); read && !read->cut && !read->bytes.empty())
      bytes = std::make_shared<const std::string>(std::move(read->bytes));
  }
  TTF_Font* ttf = bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size_px)
                        : TTF_OpenFont(file.c_str(), size_px);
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
  font->bytes = std::move(bytes);
  font->line_skip = TTF_FontLineSkip(ttf);
  font->height = TTF_FontHeight(ttf);
  fonts_.push_back(std::move(font));
  return fonts_.back().get();
}

void Gfx::warm_font(const Font* font, std::string_view letters) {
  // Shaping loads each glyph's metrics and pixels into the font's cache.
  if (font && font->ttf && !letters.empty()) shape_in(font, letters);
}

double Gfx::line_width(std::string_view line) {
  if (!font_ || !font_->ttf || line.empty()) return 0;
  if (const TextShape* shape = text_cache_.find_shape(TextCache::shape_key(font_, line))) return shape->width;
  std::string key(reinterpret_cast<const char*>(&font_), sizeof font_);
  key += line;
  const auto found = width_cache_.find(key);
  if (found != width_cache_.end()) return found->second;
  // Bounded: texts that change every frame (a clock, a count) would grow it.
  constexpr std::size_t widths_kept = 8192;
  if (width_cache_.size() >= widths_kept) width_cache_.clear();
  int w = 0, h = 0;
  TTF_SizeUTF8(font_->ttf, std::string(line).c_str(), &w, &h);
  width_cache_.emplace(std::move(key), w);
  return w;
}

double Gfx::shaped_width(std::string_view line) {
  if (!font_ || !font_->ttf || line.empty()) return 0;
  if (const TextShape* shape = shaped_line(line)) return shape->width;
  return line_width(line);
}

const TextShape* Gfx::shaped_line(std::string_view line) {
  std::string key = TextCache::shape_key(font_, line);
  if (const TextShape* found = text_cache_.find_shape(key)) return found;
  // Rendered in white: SDL_ttf's blended text is the colour in every pixel
  // under a coverage that does not depend on it, so one rendering serves
  // every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_->ttf, std::string(line).c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
  }
  TextShape shape;
  shape.width = argb->w;
  shape.height = argb->h;
  shape.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
  for (int row = 0; row < argb->h; ++row) {
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
    for (int column = 0; column < argb->w; ++column)
      shape.coverage[static_cast<std::size_t>(row) * argb->w + column] = static_cast<std::uint8_t>(from[column] >> 24);
  }
  SDL_FreeSurface(argb);
  return &text_cache_.add_shape(std::move(key), std::move(shape));
}

void Gfx::prepare_text_ahead(const Font* font, std::string line) {
  if (!renderer_ || !font || !font->ttf || line.empty()) return;
  texts_ahead_.push_back(TextAhead{font, std::move(line)});
}

void Gfx::shape_in(const Font* font, std::string_view line) {
  const Font* previous = font_;
  font_ = font;
  shaped_line(line);
  font_ = previous;
}

void Gfx::shape_text_ahead() {
  shape_in(texts_ahead_.front().font, texts_ahead_.front().line);
  texts_ahead_.erase(texts_ahead_.begin());
}

const TextBlock& Gfx::layout(std::string_view text, double wrap_width) {
  std::string key = TextCache::block_key(font_, wrap_width, text);
  if (const TextBlock* block = text_cache_.find_block(key)) return *block;
  return text_cache_.add_block(std::move(key), lay_out(text, wrap_width));
}

namespace {
// Bytes of the UTF-8 character that starts with `lead`.
std::size_t character_bytes(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

std::vector<std::string> Gfx::wrapped_lines(std::string_view text, double wrap_width) {
  std::vector<std::string> lines;
  if (!font_) return lines;
  for (const TextLine& line : layout(text, wrap_width).lines) lines.push_back(line.text);
  return lines;
}

TextBlock Gfx::lay_out(std::string_view text, double wrap_width) {
  // A word wider than the width is cut into pieces that fit, at whole
  // characters, each on a line of its own but the last, which the next
  // words may follow.
  const auto break_word = [this, wrap_width](std::string_view word, std::vector<TextLine>& lines) {
    std::string piece;
    std::size_t at = 0;
    while (at < word.size()) {
      const std::size_t size = std::min(character_bytes(static_cast<unsigned char>(word[at])), word.size() - at);
      const std::string longer = piece + std::string(word.substr(at, size));
      if (!piece.empty() && line_width(longer) > wrap_width) {
        lines.push_back(TextLine{piece, line_width(piece)});
        piece.clear();
        continue;
      }
      piece = longer;
      at += size;
    }
    return piece;
  };
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    // A text drawn unwrapped is shaped whole, once: its width and the
    // pictures of it in every colour come from that one shaping. One to wrap
    // is measured first, as it may not stand as one line.
    if (wrap_width < 0 || line_width(paragraph) <= wrap_width) {
      lines.push_back(TextLine{std::string(paragraph), wrap_width < 0 ? shaped_width(paragraph) : line_width(paragraph)});
    } else {
      // Greedy word wrap at spaces.
      std::string current;
      std::size_t position = 0;
      while (position <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', position);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(position, space - position);
        const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (!current.empty() && line_width(candidate) > wrap_width) {
          lines.push_back(TextLine{current, line_width(current)});
          current = line_width(word) > wrap_width ? break_word(word, lines) : std::string(word);
        } else if (current.empty() && line_width(candidate) > wrap_width) {
          current = break_word(word, lines);
        } else {
          current = candidate;
        }
        position = space + 1;
      }
      lines.push_back(TextLine{current, line_width(current)});
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  TextBlock block;
  for (const TextLine& line : lines) block.widest = std::max(block.widest, line.width);
  block.lines = std::move(lines);
  return block;
}

const TextImage* Gfx::cached_text(const std::string& line) {
  // Painted in its colour: a colour-modulated copy is one of the software
  // renderer's slow paths.
  std::string key = TextCache::image_key(font_, color_.r, color_.g, color_.b, line);
  if (const TextImage* found = text_cache_.find_image(key)) return found;
  const TextShape* shape = shaped_line(line);
  if (!shape) return nullptr;
  // Every pixel is the colour under the line's coverage: one of 256 values.
  const std::uint32_t colour = (std::uint32_t{color_.r} << 16) | (std::uint32_t{color_.g} << 8) | color_.b;
  std::array<std::uint32_t, 256> shade;
  for (std::uint32_t coverage = 0; coverage < 256; ++coverage) {
    shade[coverage] = (coverage << 24) | colour;
    if (software_) shade[coverage] = premultiply(shade[coverage]);
  }
  std::vector<std::uint32_t> pixels(shape->coverage.size());
  for (std::size_t at = 0; at < pixels.size(); ++at) pixels[at] = shade[shape->coverage[at]];
  TextImage cached;
  cached.width = shape->width;
  cached.height = shape->height;
  if (software_) {
    cached.image = SpanImage(std::move(pixels), shape->width, shape->height, 0, 0);
  } else {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), shape->width, shape->height, 32,
                                                              shape->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!cached.texture) return nullptr;
    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
  }
  return &text_cache_.add_image(std::move(key), std::move(cached));
}

double Gfx::text_width(std::string_view text, double /*separation*/, double wrap_width) {
  if (!font_) return 0;
  return layout(text, wrap_width).widest;
}

double Gfx::text_height(std::string_view text, double separation, double wrap_width) {
  if (!font_) return 0;
  const double step = separation < 0 ? font_->line_skip : separation;
  const std::size_t lines = layout(text, wrap_width).lines.size();
  return font_->height + step * static_cast<double>(lines - 1);
}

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
  if (!draws() || !font_ || !font_->ttf || text.empty()) return;
  if (keeps_call()) {
    DrawCall call = call_of(DrawCall::Kind::text, {x, y, separation, wrap_width, xscale, yscale, angle});
    call.thing = font_;
    calls_.add(call, text);
    return;
  }
  const std::vector<TextLine>& lines = layout(text, wrap_width).lines;
  const double step = separation < 0 ? font_->line_skip : separation;
  const double block = font_->height + step * static_cast<double>(lines.size() - 1);
  double top = 0;
  if (valign_ == VAlign::middle) top = -block / 2;
  if (valign_ == VAlign::bottom) top = -block;
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  for (std::size_t i = 0; i < lines.size(); ++i, top += step) {
    if (lines[i].text.empty()) continue;
    const TextImage* cached = cached_text(lines[i].text);
    if (!cached) continue;
    double left = 0;
    if (halign_ == HAlign::center) left = -cached->width / 2.0;
    if (halign_ == HAlign::right) left = -cached->width;
    if (software_) {
      if (ax == 1 && ay == 1 && angle == 0) {
        const int at_x = static_cast<int>(std::lround(x + left)), at_y = static_cast<int>(std::lround(y + top));
        const std::uint32_t fade = alpha_byte(alpha_);
        const Canvas target = canvas_under(cached->image, at_x, at_y, soft_blend(), fade,
                                           PixelRect{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30});
        cached->image.draw(target, at_x, at_y, soft_blend(), fade, target.bounds());
      } else {
        // Turned about the text's anchor point (x, y), as below.
        FrameSource source = cached->image.source();
        source.xorigin = -left;
        source.yorigin = -top;
        const Transform how{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), ax, ay, angle, c_white,
                            alpha_};
        const Canvas target = canvas(transformed_bounds(source, how));
        draw_transformed(target, source, how, soft_blend(), target.bounds());
      }
      continue;
    }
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

}  // namespace platform
