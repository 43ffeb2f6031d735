#pragma once
// The card over a page that cannot be played just now: "Turn your phone
// upright to play" on a phone held sideways, "KIVRA is open in another tab"
// with its "Play here" where another tab keeps the saves. It lies over a
// still of the last frame, dimmed, as the run's pause card does; the game
// stands under it.
#include <nlohmann/json.hpp>

#include "platform/draw/geometry.h"

namespace platform {
class Gfx;
class Input;
struct PageCover;
struct Layer;
}  // namespace platform

class page_card {
 public:
  // One frame under the cover: the card drawn, and its control tapped.
  // `over_game`: a frame of the game is on the view to lie over.
  void frame(const platform::PageCover& cover, platform::Gfx& gfx, const platform::Input& input, bool over_game);
  // The cover is gone: the still goes with it.
  void lift(platform::Gfx& gfx);
  bool shown() const { return shown_; }
  // The card's words and its control, as the state dump lists a screen's.
  nlohmann::json dump() const;

 private:
  void lay_out();
  void draw(platform::Gfx& gfx, bool pressed) const;
  platform::Layer* still_ = nullptr;
  bool shown_ = false;
  bool sideways_ = false;
  bool laid_out_ = false;
  platform::Box card_{}, play_here_{};
  double title_top_ = 0, text_top_ = 0;
};

// The one card of the page.
page_card& the_page_card();
