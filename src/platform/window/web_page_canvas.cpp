#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <vector>

#include "platform/window/letterbox.h"
#include "platform/window/page_canvas.h"

namespace platform {

bool show_on_page_canvas(const std::uint32_t* pixels, int pitch_pixels, int width, int height) {
  // The canvas's pixels, as the browser lays them on the screen.
  int canvas_w = 0, canvas_h = 0;
  if (emscripten_get_canvas_element_size("#canvas", &canvas_w, &canvas_h) != EMSCRIPTEN_RESULT_SUCCESS ||
      canvas_w <= 0 || canvas_h <= 0)
    return false;
  // The page's image data is red, green, blue, opacity in byte order.
  static std::vector<std::uint32_t> rgba;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint32_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      *out++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
  const Letterbox box = fit_letterbox(canvas_w, canvas_h, width, height);
  const int left = static_cast<int>(box.x + 0.5), top = static_cast<int>(box.y + 0.5);
  const int right = static_cast<int>(box.x + box.width + 0.5), bottom = static_cast<int>(box.y + box.height + 0.5);
  EM_ASM({ Module.kivraShowView($0, $1, $2, $3, $4, $5, $6); }, rgba.data(), width, height, left, top, right,
         bottom);
  return true;
}

}  // namespace platform
