/*
 * Keeps named files either in a folder or in a map in memory, and methods that touch files test
 * `memory_` first to choose. On disk a change is written to a temporary, flushed and renamed over
 * the target. A group adds a mark file: once its rename lands, `recover` can finish the group at
 * the next start. Call `claim` first, then `recover`, then read and write, since a folder held
 * elsewhere makes both recovery and writes refuse.
 */
#include "platform/files/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/files/bounded_file.h"

#include "platform/files/storage_sync.h"

namespace platform {

// Runs as the initializer of `identity_`, so a new storage takes the next number while a copy
// keeps the one it has. The first is 1, which leaves 0 unused.
std::uint64_t Storage::next_identity() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// Copies share the map through the pointer, so what one copy writes the others read.
Storage Storage::in_memory() {
  Storage storage;
  storage.memory_ = std::make_shared<std::map<std::string, std::string, std::less<>>>();
  return storage;
}

// The added slash lets `path` simply join: "saves" becomes "saves/", then "saves/item1.txt". A
// folder that cannot be made is not reported here; the first write fails on it instead.
Storage::Storage(std::string directory) : directory_(std::move(directory)) {
  if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
  std::error_code ignored;
  std::filesystem::create_directories(directory_, ignored);
}

// A zero byte is refused because the system calls take C strings: the name would be cut there and
// reach a different file.
bool Storage::valid_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The empty result means refused, and callers must test it before use. Storage in memory has no
// paths at all.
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

// Looks at the entry itself without following a link, so a dangling link is present although
// `exists` denies it.
bool Storage::present(std::string_view name) const {
  if (memory_) return valid_name(name) && memory_->contains(name);
  const std::string full = path(name);
  std::error_code error;
  return !full.empty() && std::filesystem::symlink_status(full, error).type() != std::filesystem::file_type::not_found &&
         !error;
}

// `cut` tells a long file from one that just fits: 1048576 bytes come back whole, one more sets
// it.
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

// Built on first use, so a hook can be set whatever order statics are initialised in.
Storage::fault_hook& hook() {
  static Storage::fault_hook installed;
  return installed;
}

// Asks the test hook about a call; false (with errno set) when it fails it.
bool allowed(storage_call call, const std::string& path) {
  if (!hook()) return true;
  const int error = hook()(call, path);
  if (error == 0) return true;
  errno = error;
  return false;
}

// The system may take fewer bytes than offered: 10 offered and 4 taken leaves 6 for the next
// round. The hook is asked every round, so a test can fail a write halfway. On false, errno holds
// the reason.
bool write_all(int fd, const std::string& path, std::string_view data) {
  while (!data.empty()) {
    if (!allowed(storage_call::write, path)) return false;
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file written whole and flushed to the disk; the error when not (and no
// file left behind).
int write_synced(const std::string& path, std::string_view contents) {
  if (!allowed(storage_call::open, path)) return errno;
  // Truncating clears what an earlier crash may have left under the same temporary name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  // The error is saved before `close` and `unlink` can overwrite errno. The flush has to precede
  // the caller's rename, or a power loss could leave the final name on unwritten contents.
  if (!write_all(fd, path, contents) || !allowed(storage_call::sync, path) || ::fsync(fd) != 0) error = errno;
  ::close(fd);
  if (error != 0) ::unlink(path.c_str());
  return error;
}

int rename_file(const std::string& from, const std::string& to) {
  if (!allowed(storage_call::rename, to)) return errno;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A file already gone counts as removed, so `recover` can repeat a removal that was done before
// the stop.
int remove_file(const std::string& path) {
  if (!allowed(storage_call::remove, path)) return errno;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Makes the renames and removals in the folder last.
void sync_folder(const std::string& directory) {
  // Flushing a file does not cover its name in the folder, hence this separate sync. Its failure
  // is not passed on.
  if (!allowed(storage_call::sync_folder, directory)) return;
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// `recover` deletes every regular file with this ending, so no lasting file may be named so.
constexpr std::string_view temporary_suffix = ".tmp";

}  // namespace

void Storage::set_fault_hook(fault_hook installed) { hook() = std::move(installed); }

bool Storage::write_temporary(std::string_view name, std::string_view contents, std::string& temporary_path) {
  if (memory_) {
    if (!valid_name(name)) return false;
    temporary_path = std::string(name) + ".tmp";
    (*memory_)[temporary_path] = std::string(contents);
    return true;
  }
  const std::string full = path(name);
  if (full.empty() || claimed_elsewhere_) {
    // A refused name is reported ahead of a folder held elsewhere.
    last_error_ = full.empty() ? EINVAL : EBUSY;
    return false;
  }
  temporary_path = full + std::string(temporary_suffix);
  const int error = write_synced(temporary_path, contents);
  if (error != 0) last_error_ = error;
  return error == 0;
}

// On disk a failed commit also deletes the temporary, so the caller must write it again before
// another try.
bool Storage::commit_temporary(const std::string& temporary_path, std::string_view name) {
  if (memory_) {
    const auto found = memory_->find(temporary_path);
    if (found == memory_->end() || !valid_name(name)) return false;
    (*memory_)[std::string(name)] = std::move(found->second);
    memory_->erase(temporary_path);
    return true;
  }
  const std::string full = path(name);
  const int error = full.empty() ? EINVAL : rename_file(temporary_path, full);
  if (error != 0) {
    last_error_ = error;
    ::unlink(temporary_path.c_str());
    return false;
  }
  sync_folder(directory_);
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

// A missing file gives false and leaves `last_error_` as it was.
bool Storage::remove(std::string_view name) {
  if (memory_) {
    const auto found = valid_name(name) ? memory_->find(name) : memory_->end();
    if (found == memory_->end()) return false;
    memory_->erase(found);
    return true;
  }
  const std::string full = path(name);
  if (full.empty() || claimed_elsewhere_ || !exists(name)) return false;
  if (const int error = remove_file(full); error != 0) {
    last_error_ = error;
    return false;
  }
  sync_folder(directory_);
  storage_changed();
  return true;
}

// The mark of a group holds one line a member: "put NAME" for a file whose
// temporary is to be put in place, "remove NAME" for one to go.
bool Storage::write_group(const std::vector<group_member>& members) {
  if (members.empty()) return true;
  // All names are checked before anything changes. The mark's own name is refused because such a
  // member would overwrite the group's record.
  for (const group_member& member : members) {
    if (!valid_name(member.name) || member.name == group_mark) {
      last_error_ = EINVAL;
      return false;
    }
  }
  if (memory_) {
    for (const group_member& member : members) {
      if (member.contents)
        (*memory_)[member.name] = *member.contents;
      else
        memory_->erase(member.name);
    }
    return true;
  }
  if (claimed_elsewhere_) {
    last_error_ = EBUSY;
    return false;
  }
  // Holds paths for members with contents, in member order; the rename loop below relies on that
  // order.
  std::vector<std::string> temporaries;
  const auto drop_temporaries = [&temporaries] {
    for (const std::string& temporary : temporaries) ::unlink(temporary.c_str());
  };
  std::string mark;
  for (const group_member& member : members) {
    if (member.contents) {
      temporaries.push_back(path(member.name) + std::string(temporary_suffix));
      if (const int error = write_synced(temporaries.back(), *member.contents); error != 0) {
        last_error_ = error;
        // `write_synced` has already removed the file that failed, so just the earlier ones are
        // left to drop.
        temporaries.pop_back();
        drop_temporaries();
        return false;
      }
    }
    mark += (member.contents ? "put " : "remove ") + member.name + "\n";
  }
  // A group of one new file needs no mark: its rename alone is whole. A mark
  // still down from a group whose renames failed is replaced, so it cannot
  // put this file's temporary in place before it is whole.
  const bool marked = members.size() > 1 || !members.front().contents || exists(group_mark);
  if (marked) {
    const std::string mark_path = path(group_mark);
    const std::string mark_temporary = mark_path + std::string(temporary_suffix);
    // The mark goes through a temporary too, so `recover` cannot meet half a list.
    int error = write_synced(mark_temporary, mark);
    if (error == 0) error = rename_file(mark_temporary, mark_path);
    if (error != 0) {
      last_error_ = error;
      ::unlink(mark_temporary.c_str());
      drop_temporaries();
      return false;
    }
    // The mark must be on disk before any member changes; otherwise a power loss could keep some
    // changes with nothing to finish the rest.
    sync_folder(directory_);
  }
  // From here the group is decided: what a failure leaves undone, the mark
  // has the next start finish.
  bool whole = true;
  std::size_t next_temporary = 0;
  // Goes on after a failure, so `last_error_` ends with the last one.
  for (const group_member& member : members) {
    const int error = member.contents ? rename_file(temporaries[next_temporary++], path(member.name))
                                      : remove_file(path(member.name));
    if (error != 0) last_error_ = error, whole = false;
  }
  sync_folder(directory_);
  // The mark goes after the members are synced, and stays if one failed, so that `recover` can
  // retry.
  if (marked && whole && remove_file(path(group_mark)) == 0) sync_folder(directory_);
  storage_changed();
  return whole;
}

bool Storage::recover() {
  if (memory_ || claimed_elsewhere_) return false;
  bool finished = false;
  if (exists(group_mark)) {
    const auto mark = read_bounded(path(group_mark), read_bytes_max);
    const std::vector<std::string> lines = mark ? split_lines(mark->bytes, 1000, mark->cut) : std::vector<std::string>{};
    for (const std::string& line : lines) {
      const bool put = line.starts_with("put ");
      const bool gone = line.starts_with("remove ");
      // "put item1.txt" yields "item1.txt"; a line of neither kind yields an empty name, refused
      // below.
      const std::string name = line.substr(put ? 4 : gone ? 7 : line.size());
      if (!valid_name(name) || name == group_mark) continue;
      const std::string temporary = path(name) + std::string(temporary_suffix);
      std::error_code ignored;
      // A missing temporary means its rename was done before the stop, so the file is already the
      // new one.
      if (put && std::filesystem::is_regular_file(temporary, ignored)) rename_file(temporary, path(name));
      if (gone) remove_file(path(name));
    }
    sync_folder(directory_);
    remove_file(path(group_mark));
    finished = true;
  }
  // Whatever temporary is left belongs to a write that never reached its
  // rename, so the file it was for still holds what it held.
  std::error_code error;
  // Collected first and removed afterwards, so the folder does not change while it is being
  // walked.
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (name.ends_with(temporary_suffix) && entry.is_regular_file(ignored)) leftovers.push_back(entry.path().string());
  }
  for (const std::string& leftover : leftovers) remove_file(leftover);
  if (finished || !leftovers.empty()) {
    sync_folder(directory_);
    storage_changed();
  }
  return finished;
}

bool Storage::claim() {
  if (memory_) return true;
  if (lock_) return true;
#ifdef __EMSCRIPTEN__
  // A web page's save folder is the browser's own; two tabs of the page
  // settle between themselves who plays, before the game starts.
  return true;
#endif
  // Cleared so that a later call can succeed once the other process has ended.
  claimed_elsewhere_ = false;
  const std::string full = path(lock_file);
  const int fd = ::open(full.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    last_error_ = errno;
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    last_error_ = errno;
    // Read before `close`, which may change errno.
    claimed_elsewhere_ = errno == EWOULDBLOCK;
    ::close(fd);
    return false;
  }
  // Closing the descriptor lets the lock go; the lock file itself stays in the folder.
  lock_ = std::shared_ptr<const int>(new int(fd), [](const int* held) {
    ::close(*held);
    delete held;
  });
  return true;
}

}  // namespace platform
