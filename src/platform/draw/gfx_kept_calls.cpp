// The view's calls kept and drawn at the end of the frame, for `Gfx`, or
// not drawn at all when they are the last frame's again.
#include <algorithm>
#include <utility>

#include "platform/draw/gfx.h"

namespace platform {

namespace {
constexpr std::size_t most_kept_calls = 1 << 16;
}  // namespace

void Gfx::keep_view_calls(bool on) {
  if (!on) draw_kept_calls();
  keep_calls_ = on && software_ && surface_;
}

bool Gfx::keeps_call() {
  if (target_ || replaying_) return false;
  // Calls no frame's end comes to draw are drawn before they pile up.
  if (keeping_ && calls_.size() >= most_kept_calls) draw_kept_calls();
  if (keeping_) return true;
  view_changed();
  return false;
}

DrawCall Gfx::call_of(DrawCall::Kind kind, std::initializer_list<double> values) const {
  DrawCall call;
  call.kind = kind;
  call.blend = blend_;
  call.halign = halign_;
  call.valign = valign_;
  call.color = color_;
  call.alpha = alpha_;
  std::copy_n(values.begin(), std::min<std::size_t>(values.size(), std::size(call.values)), call.values);
  return call;
}

void Gfx::draw_kept_calls() {
  if (!keeping_) return;
  keeping_ = false;
  // The same calls, every picture they drew from still at hand: the image
  // holds their picture already.
  const auto bakes_at_hand = [this] {
    for (const BakeKey& key : last_bakes_drawn_) {
      auto found = bakes_.find(key);
      if (found == bakes_.end()) return false;
      found->second.last_used = frame_;
    }
    return true;
  };
  if (holds_last_calls_ && last_calls_settled_ && calls_ == last_calls_ && bakes_at_hand()) {
    frame_kept_ = true;
    changed_calls_ = 0;
    return;
  }
  ++changed_calls_;
  view_changed();
  // Drawn as they were called, in the state they were called in.
  const Color color = color_;
  const double alpha = alpha_;
  const Font* font = font_;
  const HAlign halign = halign_;
  const VAlign valign = valign_;
  const Blend blend = blend_;
  Layer* target = target_;
  const bool unseen = unseen_;
  target_ = nullptr;
  unseen_ = false;
  replaying_ = true;
  calls_settled_ = true;
  bakes_drawn_.clear();
  for (const DrawCall& call : calls_.calls()) draw_call(calls_, call);
  replaying_ = false;
  target_ = target;
  unseen_ = unseen;
  color_ = color;
  alpha_ = alpha;
  font_ = font;
  halign_ = halign;
  valign_ = valign;
  blend_ = blend;
  std::swap(calls_, last_calls_);
  std::swap(bakes_drawn_, last_bakes_drawn_);
  last_calls_settled_ = calls_settled_;
  holds_last_calls_ = true;
}

void Gfx::draw_call(const DrawCalls& calls, const DrawCall& call) {
  color_ = call.color;
  alpha_ = call.alpha;
  halign_ = call.halign;
  valign_ = call.valign;
  blend_ = call.blend;
  const double* v = call.values;
  switch (call.kind) {
    case DrawCall::Kind::clear: clear(call.tint, v[0]); break;
    case DrawCall::Kind::sprite:
      draw_sprite_ext(static_cast<const Sprite*>(call.thing), v[0], v[1], v[2], v[3], v[4], v[5], call.tint, v[6]);
      break;
    case DrawCall::Kind::sprite_part:
      draw_sprite_part_ext(static_cast<const Sprite*>(call.thing), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                           v[8], call.tint, v[9]);
      break;
    case DrawCall::Kind::line: draw_line(v[0], v[1], v[2], v[3], v[4]); break;
    case DrawCall::Kind::rectangle: draw_rectangle(v[0], v[1], v[2], v[3], call.outline); break;
    case DrawCall::Kind::circle: draw_circle(v[0], v[1], v[2], call.outline); break;
    case DrawCall::Kind::triangle: draw_triangle(v[0], v[1], v[2], v[3], v[4], v[5], call.outline); break;
    case DrawCall::Kind::ellipse: draw_ellipse_color(v[0], v[1], v[2], v[3], call.tint, call.edge, call.outline); break;
    case DrawCall::Kind::text:
      font_ = static_cast<const Font*>(call.thing);
      draw_text_ext_transformed(v[0], v[1], calls.text(call), v[2], v[3], v[4], v[5], v[6]);
      break;
    case DrawCall::Kind::layer: {
      // Drawn only while its pixels are the ones it had when called.
      const Layer* layer = static_cast<const Layer*>(call.thing);
      if (layer_exists(layer) && layer->drawn == call.drawn) draw_layer(layer, v[0], v[1], v[2]);
      break;
    }
  }
}

}  // namespace platform
