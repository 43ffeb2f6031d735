#pragma once
// Fitting the portrait view into a window of any shape: the largest scale at
// which the whole view fits, centred, with bars on the other axis.
#include <algorithm>

#include "platform/draw/geometry.h"

namespace platform {

struct Letterbox {
  double x = 0, y = 0;           // top-left of the view in output pixels
  double width = 0, height = 0;  // size of the view in output pixels
  double scale = 1;              // output pixels per view pixel
};

inline Letterbox fit_letterbox(double output_width, double output_height, double view_w, double view_h) {
  Letterbox box;
  if (output_width <= 0 || output_height <= 0) return box;
  box.scale = std::min(output_width / view_w, output_height / view_h);
  box.width = view_w * box.scale;
  box.height = view_h * box.scale;
  box.x = (output_width - box.width) / 2;
  box.y = (output_height - box.height) / 2;
  return box;
}

// An output position in view pixels. Positions on the bars map outside the
// view (below 0 or past its size), as the pointer really is there.
inline Point letterbox_to_view(const Letterbox& box, double output_x, double output_y) {
  if (box.scale <= 0) return {};
  return Point{(output_x - box.x) / box.scale, (output_y - box.y) / box.scale};
}

}  // namespace platform
