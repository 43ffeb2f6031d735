#pragma once
// Puts a window's own pixels (its surface, drawn into) on the screen.
struct SDL_Surface;
struct SDL_Window;

namespace platform {

void show_window_pixels(SDL_Window* window, SDL_Surface* pixels);

}  // namespace platform
