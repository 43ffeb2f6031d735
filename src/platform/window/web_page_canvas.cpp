#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/window/letterbox.h"
#include "platform/window/page_canvas.h"
#include "platform/window/page_picture.h"

namespace platform {

namespace {

struct page_canvas {
  PagePicture picture;
  int canvas_w = 0, canvas_h = 0;  // the canvas the picture went onto last
};

page_canvas& shown() {
  static page_canvas instance;
  return instance;
}

}  // namespace

bool show_on_page_canvas(const std::uint32_t* pixels, int pitch_pixels, int width, int height) {
  // The canvas's pixels, as the browser lays them on the screen.
  int canvas_w = 0, canvas_h = 0;
  if (emscripten_get_canvas_element_size("#canvas", &canvas_w, &canvas_h) != EMSCRIPTEN_RESULT_SUCCESS ||
      canvas_w <= 0 || canvas_h <= 0)
    return false;
  page_canvas& page = shown();
  // A canvas given a new size has lost its picture: all of it goes again.
  const bool whole = canvas_w != page.canvas_w || canvas_h != page.canvas_h;
  if (whole) page.picture.forget();
  page.canvas_w = canvas_w;
  page.canvas_h = canvas_h;
  const std::vector<RowBand>& bands = page.picture.take(pixels, pitch_pixels, width, height);
  // Nothing changed: the canvas shows this frame already.
  if (bands.empty()) return true;
  const Letterbox box = fit_letterbox(canvas_w, canvas_h, width, height);
  const int left = static_cast<int>(box.x + 0.5), top = static_cast<int>(box.y + 0.5);
  const int right = static_cast<int>(box.x + box.width + 0.5), bottom = static_cast<int>(box.y + box.height + 0.5);
  EM_ASM({ Module.kivraShowView($0, $1, $2, $3, $4, $5, $6, $7, $8, $9); }, page.picture.rgba(), width, height, left,
         top, right, bottom, bands.data(), static_cast<int>(bands.size()), whole ? 1 : 0);
  return true;
}

bool page_canvas_kept() {
  int canvas_w = 0, canvas_h = 0;
  if (emscripten_get_canvas_element_size("#canvas", &canvas_w, &canvas_h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  const page_canvas& page = shown();
  return canvas_w > 0 && canvas_h > 0 && canvas_w == page.canvas_w && canvas_h == page.canvas_h;
}

}  // namespace platform
