#pragma once
// The game's frame loop. `step(shown)` makes one frame and says whether
// there is a next one; with `shown` false the frame is stepped but neither
// drawn nor shown (a step a late display frame still owed, see
// frame_pacer.h). `finish` runs once after the last. `paced` holds the game
// to 60 steps a second of real time (a window); otherwise frames follow each
// other at once, every one stepped and drawn (headless).
//
// On the desktop this returns after `finish`. In a web page the browser
// drives the frames, from its display frames, and this does not return: the
// caller's locals, which `step` uses, stay where they are.
//
// `before`, when given, is start-up work made in slices before the first
// frame: each call works until the deadline it is given and returns the
// share of the work done, 1 once all of it is. In a web page each slice is
// a task of its own, so the page draws (its loading bar, showing the share)
// and answers between them; on the desktop the slices follow each other.
#include <chrono>
#include <functional>

namespace platform {

using start_slice = std::function<double(std::chrono::steady_clock::time_point deadline)>;

void run_frame_loop(std::function<bool(bool shown)> step, std::function<void()> finish, bool paced,
                    start_slice before = {});

}  // namespace platform
