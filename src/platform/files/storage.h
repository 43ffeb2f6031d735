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

class Storage {
 public:
  explicit Storage(std::string directory);
  static Storage in_memory();

  // No file is read past this many bytes; a longer one reads as its start.
  static constexpr std::size_t read_bytes_max = std::size_t{1} << 20;

  const std::string& directory() const { return directory_; }
  // Full path of a file in the working directory; empty for a refused name.
  std::string path(std::string_view name) const;

  bool exists(std::string_view name) const;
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

  static bool valid_name(std::string_view name);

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
  std::uint64_t identity_ = next_identity();
  static std::uint64_t next_identity();
};

}  // namespace platform
