#pragma once
// The game window: a resizable window sized to fit the desktop, the view
// letterboxed into it, F11 for fullscreen, and the SDL event pump that turns
// mouse, touch and keys into the game's `Input` in view pixels.
#include <functional>
#include <memory>
#include <string>

#include "platform/window/letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Gfx;
class Input;

class Window {
 public:
  // Null with `error` set when there is no display or no renderer.
  // `software`: draw with the same software renderer as the headless image
  // (quick to start, light on memory, identical pictures); otherwise the GPU.
  static std::unique_ptr<Window> open(const std::string& title, bool software, std::string& error);
  // A window for a software image made apart from it (from
  // `Gfx::create_headless`), so the image can fill with pictures on another
  // thread while the window opens; `show` then hands it over. Until then the
  // window has no `gfx()`.
  static std::unique_ptr<Window> open_for_image(const std::string& title, std::string& error);
  bool show(std::unique_ptr<Gfx> image, std::string& error);
  // False, with `error` set, when the environment names no display at all:
  // a window cannot open, and there is no need to try.
  static bool display_named(std::string& error);
  // SDL's video set up for a window of the kind, as the first step of
  // opening one (later steps skip it); false, with `error` set, when there is
  // no display to show a window on. SDL adds to its hints here, which it
  // does not guard: no other thread may read them meanwhile (SDL's sound
  // loading does).
  static bool start_video(bool software, std::string& error);
  ~Window();

  Gfx& gfx() { return *gfx_; }
  // Reads every pending event into the input. False when the window was closed.
  bool pump(Input& input);
  // For a game in the background, which draws nothing: sleeps until an
  // event comes (at most `timeout_ms`), then reads like `pump`.
  bool wait(Input& input, int timeout_ms);
  // The game has the player's attention: the window has the keyboard, is
  // shown and not minimised, and the app is not in the background.
  bool focused() const { return has_keyboard_ && shown_ && !minimised_ && !background_; }
  // Called whenever `focused()` changes, with its new value.
  std::function<void(bool)> on_focus_change;
  void toggle_fullscreen();
  // Centres the window on its desktop.
  void centre();

 private:
  Window() = default;
  // The window alone, with no image to show yet.
  static std::unique_ptr<Window> open_empty(const std::string& title, bool software, std::string& error);
  Point to_view(double window_x, double window_y) const;
  int touch_slot(long long finger) const;
  // Whether the event lifts a button, finger or key that went down in this
  // frame's events.
  bool ends_a_press_of_this_frame(const SDL_Event& event, const Input& input) const;
  // One event into the input; false for the window's close.
  bool handle(const SDL_Event& event, Input& input);
  void window_event(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Gfx> gfx_;
  long long fingers_[2] = {-1, -1};
  // The X11 full screen: whether the window covers its display, and where
  // and how large it stood before, to go back to.
  bool covering_display_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
  bool has_keyboard_ = true, shown_ = true, minimised_ = false, background_ = false;
};

}  // namespace platform
