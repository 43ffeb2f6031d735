#pragma once
// The game's frame loop. `step` makes one frame and says whether there is a
// next one; `finish` runs once after the last. `paced` holds the loop to 60
// frames a second (a window); otherwise frames follow each other at once
// (headless).
//
// On the desktop this returns after `finish`. In a web page the browser
// drives the frames, one a display frame, and this does not return: the
// caller's locals, which `step` uses, stay where they are.
#include <functional>

namespace platform {

void run_frame_loop(std::function<bool()> step, std::function<void()> finish, bool paced);

}  // namespace platform
