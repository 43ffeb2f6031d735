#include "platform/files/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files/bounded_file.h"

#include "platform/files/storage_sync.h"

namespace platform {

std::uint64_t Storage::next_identity() {
  static std::uint64_t counter = 0;
  return ++counter;
}

Storage Storage::in_memory() {
  Storage storage;
  storage.memory_ = std::make_shared<std::map<std::string, std::string, std::less<>>>();
  return storage;
}

Storage::Storage(std::string directory) : directory_(std::move(directory)) {
  if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
  std::error_code ignored;
  std::filesystem::create_directories(directory_, ignored);
}

bool Storage::valid_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string Storage::path(std::string_view name) const {
  if (!valid_name(name) || memory_) return {};
  return directory_ + std::string(name);
}

bool Storage::exists(std::string_view name) const {
  if (memory_) return valid_name(name) && memory_->contains(name);
  const std::string full = path(name);
  std::error_code error;
  return !full.empty() && std::filesystem::is_regular_file(full, error);
}

std::optional<std::string> Storage::read_cut(std::string_view name, bool& cut) const {
  cut = false;
  if (memory_) {
    const auto found = valid_name(name) ? memory_->find(name) : memory_->end();
    if (found == memory_->end()) return std::nullopt;
    cut = found->second.size() > read_bytes_max;
    return found->second.substr(0, read_bytes_max);
  }
  const std::string full = path(name);
  auto text = read_bounded(full, read_bytes_max);
  if (!text) return std::nullopt;
  cut = text->cut;
  return std::move(text->bytes);
}

std::optional<std::string> Storage::read(std::string_view name) const {
  bool cut = false;
  return read_cut(name, cut);
}

std::vector<std::string> Storage::read_lines(std::string_view name, std::size_t max_lines) const {
  bool cut = false;
  const auto contents = read_cut(name, cut);
  if (!contents) return {};
  return split_lines(*contents, max_lines, cut);
}

namespace {
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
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
  if (memory_) {
    if (!valid_name(name)) return false;
    temporary_path = std::string(name) + ".tmp";
    (*memory_)[temporary_path] = std::string(contents);
    return true;
  }
  const std::string full = path(name);
  if (full.empty()) {
    last_error_ = EINVAL;
    return false;
  }
  temporary_path = full + ".tmp";
  const int fd = ::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    last_error_ = errno;
    return false;
  }
  const bool ok = write_all(fd, contents) && ::fsync(fd) == 0;
  if (!ok) last_error_ = errno;
  ::close(fd);
  if (!ok) ::unlink(temporary_path.c_str());
  return ok;
}

bool Storage::commit_temporary(const std::string& temporary_path, std::string_view name) {
  if (memory_) {
    const auto found = memory_->find(temporary_path);
    if (found == memory_->end() || !valid_name(name)) return false;
    (*memory_)[std::string(name)] = std::move(found->second);
    memory_->erase(temporary_path);
    return true;
  }
  const std::string full = path(name);
  if (full.empty() || std::rename(temporary_path.c_str(), full.c_str()) != 0) {
    last_error_ = full.empty() ? EINVAL : errno;
    ::unlink(temporary_path.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  storage_changed();
  return true;
}

void Storage::remove_temporary(const std::string& temporary_path) {
  if (memory_)
    memory_->erase(temporary_path);
  else
    ::unlink(temporary_path.c_str());
}

bool Storage::write(std::string_view name, std::string_view contents) {
  std::string temporary;
  return write_temporary(name, contents, temporary) && commit_temporary(temporary, name);
}

bool Storage::remove(std::string_view name) {
  if (memory_) {
    const auto found = valid_name(name) ? memory_->find(name) : memory_->end();
    if (found == memory_->end()) return false;
    memory_->erase(found);
    return true;
  }
  const std::string full = path(name);
  if (full.empty() || std::remove(full.c_str()) != 0) return false;
  storage_changed();
  return true;
}

}  // namespace platform
