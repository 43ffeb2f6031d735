#pragma once
// Where a font's file is: by family and style ("Regular", "Bold"). On the
// desktop fontconfig answers; in the web page a table packed with the fonts
// at build time does. Empty when the family is not there (a stand-in of
// another family does not count).
#include <string>

namespace platform {

std::string find_font_file(const std::string& family, const std::string& style);

}  // namespace platform
