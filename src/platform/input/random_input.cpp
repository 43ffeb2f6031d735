/*
 * Builds a stream of script lines from a seeded generator. When frame is called at or past
 * next_choice_, choose picks one move and queues all of its lines, some for later frames, and
 * frame then hands out those that are due. next_choice_ always lies past the end of the move, so
 * whatever a move presses is released before the next one begins.
 */
#include "platform/input/random_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/draw/gfx.h"

namespace platform {

namespace {

std::string point(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f %.0f", x, y);
  return text;
}

constexpr const char* key_names[] = {"Left", "Right", "Up", "Down", "Backspace", "A", "W", "S", "D", "E",
                                     "R", "Q", "0", "1", "5", "9"};

}  // namespace

void RandomInput::at(std::int64_t frame, std::string line) { queue_.push_back({frame, std::move(line)}); }

void RandomInput::choose(std::int64_t now, const std::vector<Box>& controls) {
  auto somewhere = [&] { return point(real(0, view_width), real(0, view_height)); };
  auto on_control = [&] {
    // Must come first: with no controls the upper bound below would be -1.
    if (controls.empty()) return somewhere();
    const Box& box = controls[static_cast<std::size_t>(whole(0, static_cast<int>(controls.size()) - 1))];
    // Clips the box to the view. One that spans -80 to -20 gives left 0 and right -20, an empty
    // range that cannot be drawn from, so the tap goes anywhere instead.
    const double left = std::max(0.0, box.left), right = std::min<double>(view_width, box.right);
    const double top = std::max(0.0, box.top), bottom = std::min<double>(view_height, box.bottom);
    if (left > right || top > bottom) return somewhere();
    return point(real(left, right), real(top, bottom));
  };
  // Out of 100 picks, 40 are taps, 15 holds, 12 drags, 7 two-finger touches, 16 keys and 10
  // pauses.
  const int pick = whole(0, 99);
  std::int64_t end = now + 1;
  if (pick < 40) {  // a tap on a control
    at(now, "press " + on_control());
    end = now + whole(1, 4);
    at(end, "release");
  } else if (pick < 55) {  // a hold, long enough for a purchase now and then
    at(now, "press " + on_control());
    end = now + whole(20, 140);
    at(end, "release");
  } else if (pick < 67) {  // a drag
    at(now, "press " + somewhere());
    const int steps = whole(3, 30);
    for (int step = 1; step <= steps; ++step) at(now + step, "move " + somewhere());
    end = now + steps + 1;
    at(end, "release");
  } else if (pick < 74) {  // two fingers
    at(now, "press " + on_control());
    // The second finger lands by now + 5 and lifts at now + 5 or later. If both fall on one frame,
    // the press was queued first and stays first.
    at(now + whole(0, 5), "touch2 press " + somewhere());
    end = now + whole(6, 60);
    at(end - 1, "touch2 release");
    at(end, "release");
  } else if (pick < 90) {  // a key, tapped or held
    const std::string name = key_names[whole(0, static_cast<int>(std::size(key_names)) - 1)];
    if (whole(0, 1) == 0) {
      at(now, "key " + name);
      end = now + 2;
    } else {
      at(now, "keydown " + name);
      end = now + whole(5, 90);
      at(end, "keyup " + name);
    }
  } else {  // a pause
    end = now + whole(5, 60);
  }
  next_choice_ = end + whole(1, 8);
}

std::vector<std::string> RandomInput::frame(std::int64_t now, const std::vector<Box>& controls) {
  if (choosing(now)) choose(now, controls);
  std::vector<std::string> lines;
  // Events keep their order within a frame, as the script would replay them.
  std::stable_sort(queue_.begin(), queue_.end(), [](const pending& a, const pending& b) { return a.frame < b.frame; });
  std::size_t taken = 0;
  // Lines carry the frame on which they are handed out, not the one they were queued for: a line
  // queued for 10 and fetched at 12 is written with 12.
  for (; taken < queue_.size() && queue_[taken].frame <= now; ++taken)
    lines.push_back(std::to_string(now) + " " + queue_[taken].line);
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
  return lines;
}

}  // namespace platform
