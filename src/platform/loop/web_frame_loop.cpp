// The frame loop in a web page: the browser calls back once a display frame,
// and each runs the game steps real time owes by then (see frame_pacer.h),
// drawing once, so the game keeps 60 steps a second on a display or a phone
// too slow to draw 60 frames. The page can read how long the frames take
// (`Module.kivraTiming`), hold the loop and step it frame by frame (the
// browser test), and stops it while the page is hidden.
#include <SDL.h>
#include <emscripten.h>

#include "platform/loop/frame_loop.h"
#include "platform/loop/frame_pacer.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace platform {

namespace {

struct web_loop {
  std::function<bool(bool)> step;
  std::function<void()> finish;
  start_slice before;  // until it is done, the loop runs its slices instead of frames
  bool slicing = false;
  FramePacer pacer{0};
  bool held = false;
  bool hidden = false;
  bool ended = false;
};

web_loop& loop() {
  static web_loop instance;
  return instance;
}

// The steps of one display frame, or one held step, timed together; the
// figures go to the page. False after the last.
bool timed_steps(double now) {
  web_loop& l = loop();
  if (l.ended) return false;
  int made = 0;
  const double start = emscripten_get_now();
  const bool more = run_owed_steps(l.pacer, now, [&](bool shown) {
    ++made;
    return l.step(shown);
  });
  const double end = emscripten_get_now();
  if (made) EM_ASM({ Module.kivraFrameDone($0, $1, $2); }, start, end, made);
  if (!more) {
    l.ended = true;
    emscripten_cancel_main_loop();
    l.finish();
    EM_ASM({ Module.kivraEnded = true; });
  }
  return more;
}

// The start-up's slices run back to back, each in a task of its own (the
// loop's timing switched to the browser's next task rather than its next
// display frame); a slice passing a few ms would count as a long task on a
// phone 4x slower. Then the frames begin, paced from now.
constexpr auto slice_length = std::chrono::milliseconds(6);

void start_slice_task() {
  web_loop& l = loop();
  if (!l.slicing) {
    l.slicing = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  }
  const double share = l.before(std::chrono::steady_clock::now() + slice_length);
  EM_ASM({ if (Module.kivraStartProgress) Module.kivraStartProgress($0); }, share);
  if (share < 1) return;
  l.before = nullptr;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  l.pacer.restart(emscripten_get_now());
  EM_ASM({ Module.kivraLoopStarted(); });
}

// A display faster than 60 Hz calls more often than a step falls due; those
// calls make nothing.
void on_display_frame() {
  web_loop& l = loop();
  if (l.before) {
    start_slice_task();
    return;
  }
  if (l.held || l.hidden) return;
  timed_steps(emscripten_get_now());
}

// A held step: one step, drawn, whatever the time.
bool held_step() {
  web_loop& l = loop();
  if (l.before) return false;  // the start is not made yet
  l.pacer.restart(0);
  return timed_steps(0);
}

// After a stop the loop starts again from now, not with a burst of frames.
void update_running() {
  web_loop& l = loop();
  if (!l.held && !l.hidden) l.pacer.restart(emscripten_get_now());
}

}  // namespace

void run_frame_loop(std::function<bool(bool shown)> step, std::function<void()> finish, bool /*paced*/,
                    start_slice before) {
  web_loop& l = loop();
  l.step = std::move(step);
  l.finish = std::move(finish);
  l.before = std::move(before);
  l.pacer.restart(emscripten_get_now());
  // A page opened with ?hold=1 (the browser test) makes frames only when stepped.
  l.held = EM_ASM_INT({ return Module.kivraStartHeld ? 1 : 0; }) != 0;
  if (!l.before) EM_ASM({ Module.kivraLoopStarted(); });
  // Does not return: the caller's frame stays as it is for `step`.
  emscripten_set_main_loop(on_display_frame, 0, 1);
}

}  // namespace platform

extern "C" {

// The page is hidden (another tab, the phone locked) or shown again. While
// hidden the game stands still and is silent, as a window in the background
// does: the runtime's pause holds the sounds, and a run comes back under its
// pause card.
EMSCRIPTEN_KEEPALIVE void kivra_page_visible(int visible) {
  platform::loop().hidden = !visible;
  if (platform::Runtime* runtime = platform::services().runtime) runtime->set_focus(visible != 0);
  platform::update_running();
}

// The browser test holds the loop and steps it itself, so a frame number
// means the same input and the same picture as in a headless run.
EMSCRIPTEN_KEEPALIVE void kivra_hold(int held) {
  platform::loop().held = held != 0;
  platform::update_running();
}

// Makes up to `frames` frames at once; the number made.
EMSCRIPTEN_KEEPALIVE int kivra_step(int frames) {
  int made = 0;
  while (made < frames && platform::held_step()) ++made;
  platform::update_running();
  return made;
}

}
