#pragma once
// Letters drawn as strokes, for the few words and numbers that live inside
// pictures (maker's marks, number plates, signs). Capitals, digits and a
// few signs; anything else leaves a gap.
#include <string_view>

#include "assets/canvas.h"

namespace assets {

// Text with its top-left corner at (x, y), letters `height` px tall, strokes
// `weight` px wide. Returns the width drawn.
double stroke_text(canvas& art, std::string_view text, double x, double y, double height, double weight,
                   const brush& ink);
double stroke_text_width(std::string_view text, double height);

}  // namespace assets
