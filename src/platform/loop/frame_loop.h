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
#include <functional>

namespace platform {

void run_frame_loop(std::function<bool(bool shown)> step, std::function<void()> finish, bool paced);

}  // namespace platform
