/*
 * Keeps files in one directory and replaces them through a temporary file. Each operation turns
 * its name into a full path first, and a refused name comes back as an empty path, which ends the
 * operation as a failure. A write runs in two steps, filling the temporary file and then renaming
 * it over the target; a completed rename or removal is then announced through storage_changed.
 */
#include "platform/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage_sync.h"

namespace platform {

Storage::Storage(std::string directory) : directory_(std::move(directory)) {
  // Paths are made by plain joining, so the directory must end in a slash; an empty one stays
  // empty and leaves names relative to the current directory.
  if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
  std::error_code ignored;
  // An error here is not reported; it shows later, when reads and writes fail.
  std::filesystem::create_directories(directory_, ignored);
}

bool Storage::valid_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string Storage::path(std::string_view name) const {
  if (!valid_name(name)) return {};
  return directory_ + std::string(name);
}

bool Storage::exists(std::string_view name) const {
  const std::string full = path(name);
  std::error_code error;
  return !full.empty() && std::filesystem::is_regular_file(full, error);
}

std::optional<std::string> Storage::read(std::string_view name) const {
  const std::string full = path(name);
  if (full.empty()) return std::nullopt;
  std::ifstream file(full, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::vector<std::string> Storage::read_lines(std::string_view name) const {
  std::vector<std::string> lines;
  const auto contents = read(name);
  if (!contents) return lines;
  std::size_t start = 0;
  // "a\r\nb\n" gives "a" and "b": after the last break start equals the size, 5, and the loop ends
  // without an empty line.
  while (start < contents->size()) {
    std::size_t end = contents->find('\n', start);
    if (end == std::string::npos) end = contents->size();
    std::string line = contents->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

namespace {
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take only part of the data, so what it took is dropped from the front and the rest
    // tried again; an interrupted call is simply repeated.
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
}  // namespace

bool Storage::write_temporary(std::string_view name, std::string_view contents, std::string& temporary_path) {
  const std::string full = path(name);
  if (full.empty()) return false;
  temporary_path = full + ".tmp";
  const int fd = ::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The contents must be on disk before the rename, or a power loss could leave the new name on an
  // incomplete file.
  const bool ok = write_all(fd, contents) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) ::unlink(temporary_path.c_str());
  return ok;
}

bool Storage::commit_temporary(const std::string& temporary_path, std::string_view name) {
  const std::string full = path(name);
  if (full.empty() || std::rename(temporary_path.c_str(), full.c_str()) != 0) {
    ::unlink(temporary_path.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so failing to open the directory does not fail the commit.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  storage_changed();
  return true;
}

bool Storage::write(std::string_view name, std::string_view contents) {
  std::string temporary;
  return write_temporary(name, contents, temporary) && commit_temporary(temporary, name);
}

bool Storage::remove(std::string_view name) {
  const std::string full = path(name);
  if (full.empty() || std::remove(full.c_str()) != 0) return false;
  storage_changed();
  return true;
}

}  // namespace platform
