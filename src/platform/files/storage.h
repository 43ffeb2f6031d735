#pragma once
// Plain text files in the game's private working directory. Names are bare
// file names ("item1.txt"); anything with a folder part is refused, so no
// caller can reach outside the working directory.
//
// Every write goes to a temporary file beside the target, is flushed to disk
// and then renamed over the old file, so a crash or power loss mid-write
// leaves either the old file or the new one, never a truncated one.
//
// Reads are bounded: only regular files, at most read_bytes_max bytes each
// (see bounded_file.h). A storage made by `in_memory` keeps its files in
// memory instead, for tools that feed the readers many inputs quickly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system calls by which the storage changes the folder, in the order a
// write makes them; see Storage::set_fault_hook.
enum class storage_call { open, write, sync, rename, sync_folder, remove };

// One member of a group of files written together: the file's new contents,
// or its removal.
struct group_member {
  std::string name;
  std::optional<std::string> contents;  // nothing: the file is removed
};

class Storage {
 public:
  explicit Storage(std::string directory);
  static Storage in_memory();

  // No file is read past this many bytes; a longer one reads as its start.
  static constexpr std::size_t read_bytes_max = std::size_t{1} << 20;

  const std::string& directory() const { return directory_; }
  // Full path of a file in the working directory; empty for a refused name.
  std::string path(std::string_view name) const;

  // A regular file of this name.
  bool exists(std::string_view name) const;
  // Anything at all under this name: a file, a folder, a FIFO.
  bool present(std::string_view name) const;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> read(std::string_view name) const;
  // The file split into lines ("\n" or "\r\n"), at most `max_lines` of
  // them; a final line break adds no empty line. A missing file gives no
  // lines, and a file cut at read_bytes_max loses its broken last line.
  std::vector<std::string> read_lines(std::string_view name, std::size_t max_lines) const;

  // Replaces the file whole. False (and the old file untouched) on failure.
  bool write(std::string_view name, std::string_view contents);
  bool remove(std::string_view name);

  // The first half of `write`: the contents land in the temporary file and
  // nothing else changes. `write` is this followed by `commit_temporary`.
  bool write_temporary(std::string_view name, std::string_view contents, std::string& temporary_path);
  bool commit_temporary(const std::string& temporary_path, std::string_view name);
  // Drops a temporary file that will not be committed.
  void remove_temporary(const std::string& temporary_path);

  // Replaces and removes the files of a group so that it lands whole: after
  // a kill or a power loss at any moment, the next `recover` finds every
  // member as it was before or every member as it is now. Every new file
  // is written to its temporary first; then a mark listing the members goes
  // down (itself written whole), the temporaries are put in place and the
  // removals made, and the mark goes. False, with the folder as it was,
  // when a temporary or the mark cannot be written.
  bool write_group(const std::vector<group_member>& members);
  // At start-up, before anything is read: a group whose mark is down is
  // finished (its members put in place), and every temporary file left in
  // the folder by a write cut short is removed. True when a group was
  // finished.
  bool recover();
  // The folder's name for the mark of a group under way.
  static constexpr std::string_view group_mark = "save-group.txt";

  // Only one process at a time may write a save folder. `claim` takes the
  // folder for this process with an advisory lock on a file in it, which
  // the system lets go when the process ends however it ends. False when
  // another process holds it (`claimed_elsewhere`) or the lock file cannot
  // be made (`last_error` says why). A storage that another process holds
  // writes nothing.
  bool claim();
  bool claimed_elsewhere() const { return claimed_elsewhere_; }
  static constexpr std::string_view lock_file = "kivra.lock";

  static bool valid_name(std::string_view name);

  // Tests stand between the storage and the system: the hook is asked
  // before each call that changes a folder and may fail it with an errno
  // (0 lets it go on), or end the process there. One hook for every
  // storage of the process; an empty one removes it.
  using fault_hook = std::function<int(storage_call call, const std::string& path)>;
  static void set_fault_hook(fault_hook hook);

  // The errno of the last write, temporary file or commit that failed; 0
  // before any failure.
  int last_error() const { return last_error_; }
  // Called when files written whole still could not be made lasting (a web
  // page's copy to the browser's storage failed), with the errno; the next
  // change tries again.
  std::function<void(int)> on_lasting_failure;

  // Different for every storage made (copies share it): what a game layer
  // remembers about the files belongs to one storage.
  std::uint64_t identity() const { return identity_; }

 private:
  Storage() = default;
  std::optional<std::string> read_cut(std::string_view name, bool& cut) const;
  std::string directory_;
  std::shared_ptr<std::map<std::string, std::string, std::less<>>> memory_;
  int last_error_ = 0;
  std::shared_ptr<const int> lock_;  // the lock file's descriptor, closed with the last copy
  bool claimed_elsewhere_ = false;
  std::uint64_t identity_ = next_identity();
  static std::uint64_t next_identity();
};

}  // namespace platform
