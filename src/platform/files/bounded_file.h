#pragma once
// Reading a file that came from outside the program without trusting it: only
// a regular file is read (a FIFO, a device or a directory would block the
// frame loop or never end), it is opened without blocking, and no more than
// `max_bytes` of it are read, however large it claims to be.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct bounded_text {
  std::string bytes;
  bool cut = false;  // the file held more than was read
};

// The file's first `max_bytes` bytes; nothing when it is missing, not a
// regular file or unreadable.
std::optional<bounded_text> read_bounded(const std::string& path, std::size_t max_bytes);

// An open descriptor of a regular file for reading, or -1; the same checks
// as `read_bounded`, for readers that stream a file (the art cache).
int open_regular_file(const std::string& path);

// The text split into lines ("\n" or "\r\n"); a final line break adds no
// empty line. At most `max_lines` lines are made, so a file of line breaks
// costs no more than a short one. When `cut`, the last line is dropped as
// the broken end of a longer file.
std::vector<std::string> split_lines(std::string_view text, std::size_t max_lines, bool cut = false);

}  // namespace platform
