// The frame loop in a web page: the browser calls back once a display frame
// and the game steps at most once in each, 60 steps a second. The page can
// read how long the frames take (`Module.kivraTiming`), hold the loop and
// step it frame by frame (the browser test), and stops it while the page is
// hidden.
#include <SDL.h>
#include <emscripten.h>

#include "platform/loop/frame_loop.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace platform {

namespace {

constexpr double frame_ms = 1000.0 / 60.0;

struct web_loop {
  std::function<bool()> step;
  std::function<void()> finish;
  double next_ms = 0;
  bool held = false;
  bool hidden = false;
  bool ended = false;
};

web_loop& loop() {
  static web_loop instance;
  return instance;
}

// One frame, timed; the figures go to the page. False after the last.
bool timed_step() {
  web_loop& l = loop();
  if (l.ended) return false;
  const double start = emscripten_get_now();
  const bool more = l.step();
  const double end = emscripten_get_now();
  EM_ASM({ Module.kivraFrameDone($0, $1); }, start, end);
  if (!more) {
    l.ended = true;
    emscripten_cancel_main_loop();
    l.finish();
    EM_ASM({ Module.kivraEnded = true; });
  }
  return more;
}

void on_display_frame() {
  web_loop& l = loop();
  if (l.held || l.hidden) return;
  const double now = emscripten_get_now();
  // A display faster than 60 Hz calls more often; those calls wait. A few ms
  // of slack keeps a 60 Hz display from skipping on jitter.
  if (now < l.next_ms - 4.0) return;
  l.next_ms += frame_ms;
  if (now - l.next_ms > frame_ms * 15) l.next_ms = now;
  timed_step();
}

// After a stop the loop starts again from now, not with a burst of frames.
void update_running() {
  web_loop& l = loop();
  if (!l.held && !l.hidden) l.next_ms = emscripten_get_now();
}

}  // namespace

void run_frame_loop(std::function<bool()> step, std::function<void()> finish, bool /*paced*/) {
  web_loop& l = loop();
  l.step = std::move(step);
  l.finish = std::move(finish);
  l.next_ms = emscripten_get_now();
  // A page opened with ?hold=1 (the browser test) makes frames only when stepped.
  l.held = EM_ASM_INT({ return Module.kivraStartHeld ? 1 : 0; }) != 0;
  EM_ASM({ Module.kivraLoopStarted(); });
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
  while (made < frames && platform::timed_step()) ++made;
  return made;
}

}
