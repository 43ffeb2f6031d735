#pragma once
// On-screen notices: a reminder that comes due while the game runs is shown
// as a banner across the top of the view for a few seconds, one at a time.
#include <deque>
#include <string>

namespace platform {

class Gfx;

class NoticeBanner {
 public:
  static constexpr int frames_shown = 240;

  void show(const std::string& title, const std::string& text);
  // Draws the current notice (if any) over the frame and ages it.
  void draw(Gfx& gfx);
  bool showing() const { return !queue_.empty(); }

 private:
  struct Notice {
    std::string title, text;
  };
  std::deque<Notice> queue_;
  int age_ = 0;
};

}  // namespace platform
