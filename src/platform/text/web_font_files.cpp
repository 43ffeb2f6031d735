#include <fstream>
#include <string>

#include "platform/text/font_files.h"
#include "platform/text/web_font_table.h"

namespace platform {

// The page packs the fonts with a table beside them, one face a line:
// family TAB style TAB file.
std::string find_font_file(const std::string& family, const std::string& style) {
  std::ifstream table(web_font_table_path);
  std::string line;
  while (std::getline(table, line)) {
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    if (line.compare(0, first, family) == 0 && first == family.size() &&
        line.compare(first + 1, second - first - 1, style) == 0 && second - first - 1 == style.size())
      return line.substr(second + 1);
  }
  return {};
}

}  // namespace platform
