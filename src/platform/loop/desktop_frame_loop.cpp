#include <chrono>
#include <thread>

#include "platform/loop/frame_loop.h"

namespace platform {

void run_frame_loop(std::function<bool()> step, std::function<void()> finish, bool paced) {
  using steady = std::chrono::steady_clock;
  const auto frame_length = std::chrono::microseconds(16667);
  auto next_frame = steady::now();
  while (step()) {
    if (!paced) continue;
    // A fixed 60 steps a second; after a long stall the loop picks up from now.
    next_frame += frame_length;
    const auto now = steady::now();
    if (now < next_frame)
      std::this_thread::sleep_until(next_frame);
    else if (now - next_frame > frame_length * 15)
      next_frame = now;
  }
  finish();
}

}  // namespace platform
