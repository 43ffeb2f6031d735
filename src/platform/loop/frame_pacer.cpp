#include "platform/loop/frame_pacer.h"

#include <cmath>

namespace platform {

int FramePacer::steps_due(double now_ms) {
  const double late_ms = now_ms - due_ms_ + early_ms;
  if (late_ms < 0) return 0;
  const double owed = std::floor(late_ms / step_ms) + 1;
  if (owed > most_steps) {
    // Too far behind: what is past the cap is let go, and the next step
    // falls due one step from now.
    due_ms_ = now_ms + step_ms;
    return most_steps;
  }
  due_ms_ += owed * step_ms;
  return static_cast<int>(owed);
}

bool run_owed_steps(FramePacer& pacer, double now_ms, const std::function<bool(bool shown)>& step) {
  const int steps = pacer.steps_due(now_ms);
  for (int made = 1; made <= steps; ++made)
    if (!step(made == steps)) return false;
  return true;
}

}  // namespace platform
