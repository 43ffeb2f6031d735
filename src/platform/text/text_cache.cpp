/*
 * Keeps laid-out blocks, line shapes and line images in three maps under binary string keys. A
 * text's key is built first, then looked up, and the finished value is added on a miss; both
 * finding and adding stamp the entry with the current frame. Ending a frame advances that counter
 * and evicts by the stamps. One byte total spans the three maps, so whatever inserts, replaces or
 * erases an entry must adjust it. Image textures are owned here and have to be released by hand
 * before their entry goes.
 */
#include "platform/text/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

void append_bytes(std::string& key, const void* data, std::size_t size) {
  key.append(static_cast<const char*>(data), size);
}

}  // namespace

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
  // Erasing an entry does not free its texture, so this must run while the renderer that made the
  // textures still exists.
  for (auto& [key, entry] : images_) release(entry.value);
  images_.clear();
  blocks_.clear();
  shapes_.clear();
  bytes_ = 0;
}

// The fixed-size parts lead, so keys of different kinds or fonts never
// collide however the strings run.
std::string TextCache::block_key(const void* font, double wrap_width, std::string_view text) {
  std::string key;
  key.reserve(1 + sizeof font + sizeof wrap_width + text.size());
  key += 'b';
  append_bytes(key, &font, sizeof font);
  // The raw bytes of the width are compared, so two widths differing in the last bit get separate
  // blocks.
  append_bytes(key, &wrap_width, sizeof wrap_width);
  key += text;
  return key;
}

std::string TextCache::image_key(const void* font, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                 std::string_view line) {
  std::string key;
  // Four single bytes: the kind letter and the three colour channels.
  key.reserve(4 + sizeof font + line.size());
  key += 'i';
  append_bytes(key, &font, sizeof font);
  key += static_cast<char>(r);
  key += static_cast<char>(g);
  key += static_cast<char>(b);
  key += line;
  return key;
}

std::string TextCache::shape_key(const void* font, std::string_view line) {
  std::string key;
  key.reserve(1 + sizeof font + line.size());
  key += 's';
  append_bytes(key, &font, sizeof font);
  key += line;
  return key;
}

template <class T>
const T* TextCache::find_in(std::unordered_map<std::string, Entry<T>>& entries, const std::string& key) {
  auto found = entries.find(key);
  if (found == entries.end()) return nullptr;
  // A lookup alone renews an entry, which keeps a text drawn each frame from going idle.
  found->second.last_used = frame_;
  return &found->second.value;
}

template <class T>
const T& TextCache::add_to(std::unordered_map<std::string, Entry<T>>& entries, std::string key, T value) {
  // Measured before the key and value are moved from; the same figure is stored in the entry, so
  // eviction subtracts exactly what was added.
  const std::size_t bytes = bytes_of(key, value);
  bytes_ += bytes;
  auto found = entries.find(key);
  if (found != entries.end()) {
    // An existing key has its value replaced in place: the old bytes leave the total, and the old
    // texture is destroyed before the assignment would lose its pointer.
    bytes_ -= found->second.bytes;
    release(found->second.value);
    found->second = Entry<T>{std::move(value), bytes, frame_};
    return found->second.value;
  }
  // References into an unordered_map survive rehashing, so later adds leave this one valid.
  return entries.emplace(std::move(key), Entry<T>{std::move(value), bytes, frame_}).first->second.value;
}

const TextBlock* TextCache::find_block(const std::string& key) { return find_in(blocks_, key); }

const TextImage* TextCache::find_image(const std::string& key) { return find_in(images_, key); }

const TextShape* TextCache::find_shape(const std::string& key) { return find_in(shapes_, key); }

std::size_t TextCache::bytes_of(const std::string& key, const TextShape& shape) {
  return key.size() + sizeof(TextShape) + shape.coverage.size();
}

std::size_t TextCache::bytes_of(const std::string& key, const TextBlock& block) {
  std::size_t bytes = key.size() + sizeof(TextBlock);
  for (const TextLine& line : block.lines) bytes += sizeof(TextLine) + line.text.size();
  return bytes;
}

// A 200 by 30 texture adds 24,000 bytes to the key, the struct and the runs.
std::size_t TextCache::bytes_of(const std::string& key, const TextImage& image) {
  // A texture holds its pixels on the device, four bytes each.
  const std::size_t pixels = image.texture ? static_cast<std::size_t>(image.width) * image.height * 4 : 0;
  return key.size() + sizeof(TextImage) + image.image.bytes() + pixels;
}

void TextCache::release(TextImage& image) {
  if (image.texture) SDL_DestroyTexture(image.texture);
  image.texture = nullptr;
}

const TextBlock& TextCache::add_block(std::string key, TextBlock block) {
  ++blocks_made_;
  return add_to(blocks_, std::move(key), std::move(block));
}

const TextImage& TextCache::add_image(std::string key, TextImage image) {
  ++images_made_;
  return add_to(images_, std::move(key), std::move(image));
}

const TextShape& TextCache::add_shape(std::string key, TextShape shape) {
  ++shapes_made_;
  return add_to(shapes_, std::move(key), std::move(shape));
}

void TextCache::frame_done() {
  ++frame_;
  // The idle sweep once a second; entries only go between frames, so what a
  // frame was handed stays valid to its end.
  if (frame_ % 60 == 0) {
    const auto idle = [this](auto& entry) {
      // Because sweeps fall on multiples of 60, an entry last used at frame 300 goes at 600, while
      // one from 301 stays until 660.
      if (frame_ - entry.second.last_used < max_idle_frames) return false;
      bytes_ -= entry.second.bytes;
      return true;
    };
    std::erase_if(blocks_, idle);
    std::erase_if(shapes_, idle);
    // Images need their texture released before the erase, so they get a loop of their own instead
    // of the shared predicate.
    for (auto it = images_.begin(); it != images_.end();) {
      if (frame_ - it->second.last_used < max_idle_frames) {
        ++it;
        continue;
      }
      bytes_ -= it->second.bytes;
      release(it->second.value);
      it = images_.erase(it);
    }
  }
  // Checked at the end of every frame, after any sweep, so idle entries make room first.
  if (bytes_ > budget_bytes_) trim();
}

void TextCache::trim() {
  // Least recently used first, blocks and images alike, until the cache fits.
  enum class kind { block, image, shape };
  struct Aged {
    std::uint64_t last_used;
    kind of;
    const std::string* key;
  };
  std::vector<Aged> aged;
  aged.reserve(blocks_.size() + images_.size() + shapes_.size());
  // The key pointers stay good while other entries are erased, since the map's nodes do not move.
  for (const auto& [key, entry] : blocks_) aged.push_back({entry.last_used, kind::block, &key});
  for (const auto& [key, entry] : images_) aged.push_back({entry.last_used, kind::image, &key});
  for (const auto& [key, entry] : shapes_) aged.push_back({entry.last_used, kind::shape, &key});
  std::sort(aged.begin(), aged.end(), [](const Aged& a, const Aged& b) { return a.last_used < b.last_used; });
  for (const Aged& oldest : aged) {
    // When one frame's texts alone exceed the budget, entries used in that frame go too.
    if (bytes_ <= budget_bytes_) break;
    // Copied because the pointer leads into the entry about to be erased.
    const std::string key = *oldest.key;
    if (oldest.of == kind::image) {
      auto found = images_.find(key);
      bytes_ -= found->second.bytes;
      release(found->second.value);
      images_.erase(found);
    } else if (oldest.of == kind::shape) {
      auto found = shapes_.find(key);
      bytes_ -= found->second.bytes;
      shapes_.erase(found);
    } else {
      auto found = blocks_.find(key);
      bytes_ -= found->second.bytes;
      blocks_.erase(found);
    }
  }
}

}  // namespace platform
