#pragma once
// Showing the view on a web page's canvas at the screen's own pixels: the
// canvas has as many pixels as the screen under it (a phone's 2.625 of them
// to a CSS pixel), and the view is letterboxed into all of them. The window's
// own pixels there count in CSS pixels, which would draw the view small in
// the corner of a dense screen. Elsewhere there is no page: the window shows
// the view itself.
#include <cstdint>

namespace platform {

// The view's 0xAARRGGBB pixels onto the page's canvas, letterboxed. False
// when there is no page canvas, or it has no size yet.
bool show_on_page_canvas(const std::uint32_t* pixels, int pitch_pixels, int width, int height);
// Whether the page's canvas still shows the view it was shown last: it has
// kept the size it had then.
bool page_canvas_kept();

}  // namespace platform
