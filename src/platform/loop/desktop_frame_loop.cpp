/*
 * Runs the start-up slices back to back, then steps the game until `step` returns false, either
 * flat out or sleeping until the pacer's next due time, and calls `finish` once before returning.
 */
#include <chrono>
#include <thread>

#include "platform/loop/frame_loop.h"
#include "platform/loop/frame_pacer.h"

namespace platform {

void run_frame_loop(std::function<bool(bool shown)> step, std::function<void()> finish, bool paced,
                    start_slice before) {
  if (before)
    while (before(std::chrono::steady_clock::now() + std::chrono::milliseconds(10)) < 1) {
    }
  if (!paced) {
    while (step(true)) {
    }
    finish();
    return;
  }
  using steady = std::chrono::steady_clock;
  const auto start = steady::now();
  const auto now_ms = [start] { return std::chrono::duration<double, std::milli>(steady::now() - start).count(); };
  // Made after the start-up slices, so their time is never owed as steps.
  FramePacer pacer(now_ms());
  while (run_owed_steps(pacer, now_ms(), step)) {
    const double wait_ms = pacer.due_ms() - now_ms();
    if (wait_ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait_ms));
  }
  finish();
}

}  // namespace platform
