#pragma once
// The drawing calls of one frame of the software image, kept instead of
// drawn. A quiet screen makes the very calls of its last frame again; told
// so by comparing the two lists, the image already holds the frame, and
// nothing is drawn, compared pixel by pixel or shown again. A frame whose
// calls differ is drawn from the list, exactly as the calls would have
// drawn it at once.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/geometry.h"

namespace platform {

enum class Blend;
enum class HAlign;
enum class VAlign;

struct DrawCall {
  enum class Kind : std::uint8_t { clear, sprite, sprite_part, line, rectangle, circle, triangle, ellipse, text, layer };
  Kind kind = Kind::clear;
  bool outline = false;
  // The drawing state the call was made in.
  Blend blend{};
  HAlign halign{};
  VAlign valign{};
  Color color, tint, edge;  // tint: a sprite's, the clear's colour, an ellipse's centre
  double alpha = 1;         // the state's opacity
  const void* thing = nullptr;  // the sprite, the font or the layer
  std::uint64_t drawn = 0;      // a layer's pixels, by the count of `Layer::drawn`
  std::uint32_t text_at = 0, text_size = 0;  // in the list's texts
  double values[10] = {};  // the call's numbers, in the order of its arguments
};

class DrawCalls {
 public:
  void clear() {
    calls_.clear();
    texts_.clear();
    has_layers_ = false;
  }
  bool empty() const { return calls_.empty(); }
  std::size_t size() const { return calls_.size(); }
  const std::vector<DrawCall>& calls() const { return calls_; }
  std::string_view text(const DrawCall& call) const { return std::string_view(texts_).substr(call.text_at, call.text_size); }
  // Whether a layer is drawn, whose pixels the list reads when it is drawn.
  bool has_layers() const { return has_layers_; }

  void add(DrawCall call, std::string_view text = {}) {
    call.text_at = static_cast<std::uint32_t>(texts_.size());
    call.text_size = static_cast<std::uint32_t>(text.size());
    texts_.append(text);
    if (call.kind == DrawCall::Kind::layer) has_layers_ = true;
    calls_.push_back(call);
  }

  // The same calls with the same numbers, bit for bit, in the same order.
  bool operator==(const DrawCalls& other) const {
    if (calls_.size() != other.calls_.size() || texts_ != other.texts_) return false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      const DrawCall& a = calls_[i];
      const DrawCall& b = other.calls_[i];
      if (a.kind != b.kind || a.outline != b.outline || a.blend != b.blend || a.halign != b.halign ||
          a.valign != b.valign || !(a.color == b.color) || !(a.tint == b.tint) || !(a.edge == b.edge) ||
          a.thing != b.thing || a.drawn != b.drawn || a.text_at != b.text_at || a.text_size != b.text_size ||
          std::memcmp(&a.alpha, &b.alpha, sizeof a.alpha) != 0 ||
          std::memcmp(a.values, b.values, sizeof a.values) != 0)
        return false;
    }
    return true;
  }

 private:
  std::vector<DrawCall> calls_;
  std::string texts_;
  bool has_layers_ = false;
};

}  // namespace platform
