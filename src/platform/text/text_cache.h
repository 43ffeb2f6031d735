#pragma once
// Texts prepared once and kept while they are drawn. Shaping a line and
// rasterising its glyphs costs far more than copying the result, and a
// screen draws the same texts frame after frame, so both steps are kept:
// - a block: a text laid out in a font at a wrap width, its lines and their
//   widths, which also answer `text_width` and `text_height`;
// - a line shape: one line shaped and rasterised in a font, its coverage
//   (one byte a pixel) and size, whatever the colour: the line's width comes
//   from it, and each colour's image is painted from it without shaping the
//   line again;
// - a line image: one line rendered in a font and colour, as a texture on
//   the GPU or as runs on the software image.
// Entries not used for `max_idle_frames` go; beyond the byte budget the
// least recently used go first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/software/software_canvas.h"

struct SDL_Texture;

namespace platform {

struct TextLine {
  std::string text;
  double width = 0;  // px
};

struct TextBlock {
  std::vector<TextLine> lines;
  double widest = 0;  // px
};

struct TextShape {
  std::vector<std::uint8_t> coverage;  // width x height, row after row
  int width = 0, height = 0;
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // on the GPU (owned)
  SpanImage image;                 // on the software image
  int width = 0, height = 0;
};

class TextCache {
 public:
  // Five seconds at 60 frames a second.
  static constexpr std::uint64_t max_idle_frames = 300;
  static constexpr std::size_t default_budget_bytes = std::size_t{16} << 20;

  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The keys name everything the entry depends on: font, wrap width, colour,
  // string (see `block_key` and `image_key`).
  static std::string block_key(const void* font, double wrap_width, std::string_view text);
  static std::string image_key(const void* font, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::string_view line);
  static std::string shape_key(const void* font, std::string_view line);

  // The entry under the key, marked as used in this frame; null when absent.
  const TextBlock* find_block(const std::string& key);
  const TextImage* find_image(const std::string& key);
  const TextShape* find_shape(const std::string& key);
  const TextBlock& add_block(std::string key, TextBlock block);
  const TextImage& add_image(std::string key, TextImage image);
  const TextShape& add_shape(std::string key, TextShape shape);

  // Ends a frame: entries idle for too long go, then the oldest until the
  // cache fits its budget.
  void frame_done();
  void set_budget(std::size_t bytes) { budget_bytes_ = bytes; }
  // Forgets everything (the textures' renderer is about to go).
  void clear();

  std::size_t blocks() const { return blocks_.size(); }
  std::size_t images() const { return images_.size(); }
  std::size_t shapes() const { return shapes_.size(); }
  std::size_t bytes() const { return bytes_; }
  // How many blocks were laid out and lines rendered since the cache began:
  // what a frame of texts seen before should leave unchanged.
  std::uint64_t blocks_made() const { return blocks_made_; }
  std::uint64_t images_made() const { return images_made_; }
  // How many lines were shaped: once a line, whatever its colours.
  std::uint64_t shapes_made() const { return shapes_made_; }

 private:
  template <class T>
  struct Entry {
    T value;
    std::size_t bytes = 0;
    std::uint64_t last_used = 0;
  };
  static std::size_t bytes_of(const std::string& key, const TextBlock& block);
  static std::size_t bytes_of(const std::string& key, const TextImage& image);
  static std::size_t bytes_of(const std::string& key, const TextShape& shape);
  static void release(TextImage& image);
  // Blocks and shapes hold nothing of the renderer's.
  template <class T>
  static void release(T&) {}
  template <class T>
  const T* find_in(std::unordered_map<std::string, Entry<T>>& entries, const std::string& key);
  template <class T>
  const T& add_to(std::unordered_map<std::string, Entry<T>>& entries, std::string key, T value);
  void trim();

  std::unordered_map<std::string, Entry<TextBlock>> blocks_;
  std::unordered_map<std::string, Entry<TextImage>> images_;
  std::unordered_map<std::string, Entry<TextShape>> shapes_;
  std::size_t bytes_ = 0;
  std::size_t budget_bytes_ = default_budget_bytes;
  std::uint64_t frame_ = 0;
  std::uint64_t blocks_made_ = 0, images_made_ = 0, shapes_made_ = 0;
};

}  // namespace platform
