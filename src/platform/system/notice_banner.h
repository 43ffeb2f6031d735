#pragma once
// On-screen notices: a reminder that comes due while the game runs, or a save
// that failed, is shown as a banner across the top of the view for a few
// seconds, one at a time.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

class Gfx;

class NoticeBanner {
 public:
  static constexpr int frames_shown = 240;
  // Texts past these are cut (at a whole UTF-8 character): a notice is a line
  // or two, whatever a file handed in.
  static constexpr std::size_t title_bytes_max = 120;
  static constexpr std::size_t text_bytes_max = 300;
  // Notices waiting past this many are dropped, so a flood cannot pile up.
  static constexpr std::size_t queue_max = 8;

  void show(const std::string& title, const std::string& text);
  // A notice that stays until the program ends, in place of every other.
  void show_lasting(const std::string& title, const std::string& text);
  // Draws the current notice (if any) over the frame and ages it.
  void draw(Gfx& gfx);
  bool showing() const { return !queue_.empty(); }
  // The titles waiting and showing, the current one first.
  std::vector<std::string> titles() const;

 private:
  struct Notice {
    std::string title, text;
    // Wrapped once, when the notice first shows.
    std::vector<std::string> title_lines, text_lines;
    bool laid_out = false;
    bool lasting = false;
  };
  std::deque<Notice> queue_;
  int age_ = 0;
};

// The text cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string cut_text(const std::string& text, std::size_t bytes);

}  // namespace platform
