#include "platform/files/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

int open_regular_file(const std::string& path) {
  if (path.empty()) return -1;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  // Regular files never block; reads go back to the ordinary mode.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<bounded_text> read_bounded(const std::string& path, std::size_t max_bytes) {
  const int fd = open_regular_file(path);
  if (fd < 0) return std::nullopt;
  bounded_text text;
  // Room grows with what is read, never past one byte beyond the cap (which
  // tells whether the file went on), whatever size the file claims.
  std::size_t have = 0;
  bool failed = false;
  while (have <= max_bytes) {
    if (have == text.bytes.size()) text.bytes.resize(std::min(max_bytes + 1, std::max<std::size_t>(4096, have * 2)));
    const ssize_t got = ::read(fd, text.bytes.data() + have, text.bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  text.cut = have > max_bytes;
  text.bytes.resize(std::min(have, max_bytes));
  return text;
}

std::vector<std::string> split_lines(std::string_view text, std::size_t max_lines, bool cut) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < max_lines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (cut) break;
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace platform
