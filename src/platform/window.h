#pragma once
// The game window: a resizable window sized to fit the desktop, the view
// letterboxed into it, F11 for fullscreen, and the SDL event pump that turns
// mouse, touch and keys into the game's `Input` in view pixels.
#include <memory>
#include <string>

#include "platform/letterbox.h"

struct SDL_Window;

namespace platform {

class Gfx;
class Input;

class Window {
 public:
  // Null with `error` set when there is no display or no renderer.
  // `software`: draw with the same software renderer as the headless image
  // (quick to start, light on memory, identical pictures); otherwise the GPU.
  static std::unique_ptr<Window> open(const std::string& title, bool software, std::string& error);
  ~Window();

  Gfx& gfx() { return *gfx_; }
  // Reads every pending event into the input. False when the window was closed.
  bool pump(Input& input);
  void toggle_fullscreen();
  // Centres the window on its desktop.
  void centre();

 private:
  Window() = default;
  Point to_view(double window_x, double window_y) const;
  int touch_slot(long long finger);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Gfx> gfx_;
  long long fingers_[2] = {-1, -1};
};

}  // namespace platform
