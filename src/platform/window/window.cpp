#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/draw/gfx.h"
#include "platform/input/input.h"

namespace platform {

namespace {

std::optional<Key> key_from_sdl(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return Key::backspace;  // the device's back button
    case SDLK_F11: return Key::f11;
    case SDLK_TAB: return Key::tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_SPACE: return Key::space;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::shift;
    default: break;
  }
  if (code >= SDLK_a && code <= SDLK_z) return letter_key(static_cast<char>('a' + (code - SDLK_a)));
  if (code >= SDLK_0 && code <= SDLK_9) return digit_key(code - SDLK_0);
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return digit_key(1 + (code - SDLK_KP_1));
  if (code == SDLK_KP_0) return Key::digit0;
  return std::nullopt;
}

}  // namespace

bool Window::display_named([[maybe_unused]] std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Without X11 or Wayland there is nothing to open; say so before SDL's own
  // probes print their noise.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display found";
    return false;
  }
#endif
  return true;
}

bool Window::start_video(bool software, std::string& error) {
  if (!display_named(error)) return false;
  // The software renderer draws into the window's own surface; without this
  // hint SDL would still load the whole GL stack to present it.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  // With no display SDL falls back to a driver that draws nowhere; a window
  // there is no window, unless someone asked for that driver by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

std::unique_ptr<Window> Window::open_empty(const std::string& title, bool software, std::string& error) {
  if (!start_video(software, error)) return nullptr;
  // Fit the portrait view into 90 % of the desktop's usable height.
  int width = view_width / 2, height = view_height / 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    const double scale = std::min({1.0, usable.h * 0.9 / view_height, usable.w * 0.9 / view_width});
    width = static_cast<int>(view_width * scale);
    height = static_cast<int>(view_height * scale);
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, view_width / 4, view_height / 4);
  std::unique_ptr<Window> result(new Window());
  result->window_ = window;
  return result;
}

std::unique_ptr<Window> Window::open(const std::string& title, bool software, std::string& error) {
  std::unique_ptr<Window> result = open_empty(title, software, error);
  if (!result) return nullptr;
  result->gfx_ = Gfx::create_for_window(result->window_, software);
  if (!result->gfx_) {
    error = SDL_GetError();
    return nullptr;
  }
  return result;
}

std::unique_ptr<Window> Window::open_for_image(const std::string& title, std::string& error) {
  std::unique_ptr<Window> result = open_empty(title, true, error);
  if (!result) return nullptr;
  // The window's pixels are made now, while the image fills elsewhere, and
  // touched once, so the first frame shown does not wait for them.
  if (SDL_Surface* shown = SDL_GetWindowSurface(result->window_)) {
    SDL_FillRect(shown, nullptr, 0);
    SDL_UpdateWindowSurface(result->window_);
  }
  return result;
}

bool Window::show(std::unique_ptr<Gfx> image, std::string& error) {
  if (!image || gfx_ || !image->show_in(window_)) {
    error = image ? SDL_GetError() : "no image to show";
    return false;
  }
  gfx_ = std::move(image);
  return true;
}

Window::~Window() {
  gfx_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

Point Window::to_view(double window_x, double window_y) const {
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  return letterbox_to_view(fit_letterbox(window_w, window_h, view_width, view_height), window_x, window_y);
}

int Window::touch_slot(long long finger) const {
  for (int i = 0; i < 2; ++i)
    if (fingers_[i] == finger) return i;
  return -1;
}

void Window::toggle_fullscreen() {
  // On X11 the full screen is a borderless window over the whole display,
  // placed and sized by hand: SDL's own asks the window manager, and with
  // none running the window keeps its place and size while SDL believes it
  // covers the screen, so the picture is drawn off to one side and cut.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!(driver && SDL_strcmp(driver, "x11") == 0)) {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  if (covering_display_) {
    covering_display_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  SDL_Rect display;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  covering_display_ = true;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

void Window::centre() { SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED); }

bool Window::pump(Input& input) {
  SDL_Event event;
  bool open = true;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    // A click whose button comes up before the frame has seen it go down
    // (a touchpad's tap sends both at once) lifts in the next frame, so the
    // game sees the press it ends; the same for a finger and a key.
    if (ends_a_press_of_this_frame(event, input)) break;
    SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    open &= handle(event, input);
  }
  return open;
}

bool Window::ends_a_press_of_this_frame(const SDL_Event& event, const Input& input) const {
  switch (event.type) {
    case SDL_MOUSEBUTTONUP:
      return event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
             input.touch(0).pressed;
    case SDL_FINGERUP: {
      const int slot = touch_slot(event.tfinger.fingerId);
      return slot >= 0 && input.touch(slot).pressed;
    }
    case SDL_KEYUP: {
      if (event.key.repeat) return false;
      const auto key = key_from_sdl(event.key.keysym.sym);
      return key && input.key_pressed(*key);
    }
    default: return false;
  }
}

bool Window::wait(Input& input, int timeout_ms) {
#ifdef __EMSCRIPTEN__
  // A web page's loop is called by the browser once a display frame; a wait
  // here would hold the page's only thread, and no event could come.
  (void)timeout_ms;
  return pump(input);
#endif
  // With a joystick plugged in, SDL's own wait polls every millisecond; a
  // plain sleep is far cheaper for a game that only waits to come back.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) {
    SDL_Delay(static_cast<Uint32>(std::min(timeout_ms, 50)));
    return pump(input);
  }
  SDL_Event event;
  bool open = true;
  if (SDL_WaitEventTimeout(&event, timeout_ms)) open &= handle(event, input);
  return pump(input) && open;
}

void Window::window_event(const SDL_Event& event) {
  const bool was = focused();
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
    case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: has_keyboard_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: has_keyboard_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: shown_ = false; break;
        case SDL_WINDOWEVENT_SHOWN: shown_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
  if (focused() != was && on_focus_change) on_focus_change(focused());
}

bool Window::handle(const SDL_Event& event, Input& input) {
  bool open = true;
  switch (event.type) {
    case SDL_QUIT: open = false; break;
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: window_event(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const auto key = key_from_sdl(event.key.keysym.sym);
      if (!key) break;
      input.key_event(*key, event.type == SDL_KEYDOWN);
      break;
    }
    // A real touch also arrives as a mouse event; it is counted once, as a finger.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const Point p = to_view(event.button.x, event.button.y);
        input.touch_press(0, p.x, p.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        const Point p = to_view(event.button.x, event.button.y);
        input.touch_move(0, p.x, p.y);
        input.touch_release(0);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && fingers_[0] < 0) {
        const Point p = to_view(event.motion.x, event.motion.y);
        input.touch_move(0, p.x, p.y);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // Notches, fractions of one from a smooth touchpad. Left as the system
      // gives them: with natural scrolling chosen, the content follows the fingers.
      input.wheel_event(event.wheel.preciseY);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int window_w = 0, window_h = 0;
      SDL_GetWindowSize(window_, &window_w, &window_h);
      // Finger positions are fractions of the window.
      const Point p = to_view(event.tfinger.x * window_w, event.tfinger.y * window_h);
      int slot = touch_slot(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN && slot < 0) {
        slot = fingers_[0] < 0 ? 0 : (fingers_[1] < 0 ? 1 : -1);
        if (slot < 0) break;
        fingers_[slot] = event.tfinger.fingerId;
        input.touch_press(slot, p.x, p.y);
      } else if (slot >= 0) {
        input.touch_move(slot, p.x, p.y);
        if (event.type == SDL_FINGERUP) {
          input.touch_release(slot);
          fingers_[slot] = -1;
        }
      }
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: gfx_->drop_layers(); break;
    default: break;
  }
  return open;
}

}  // namespace platform
