#include "platform/window/page_canvas.h"

namespace platform {

// A desktop window shows the view itself; there is no page.
bool show_on_page_canvas(const std::uint32_t*, int, int, int) { return false; }
bool page_canvas_kept() { return false; }

}  // namespace platform
