#pragma once
// Plain text files in the game's private working directory. Names are bare
// file names ("item1.txt"); anything with a folder part is refused, so no
// caller can reach outside the working directory.
//
// Every write goes to a temporary file beside the target, is flushed to disk
// and then renamed over the old file, so a crash or power loss mid-write
// leaves either the old file or the new one, never a truncated one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Storage {
 public:
  explicit Storage(std::string directory);

  const std::string& directory() const { return directory_; }
  // Full path of a file in the working directory; empty for a refused name.
  std::string path(std::string_view name) const;

  bool exists(std::string_view name) const;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> read(std::string_view name) const;
  // The file split into lines ("\n" or "\r\n"); a final line break adds no
  // empty line. A missing file gives no lines.
  std::vector<std::string> read_lines(std::string_view name) const;

  // Replaces the file whole. False (and the old file untouched) on failure.
  bool write(std::string_view name, std::string_view contents);
  bool remove(std::string_view name);

  // The first half of `write`: the contents land in the temporary file and
  // nothing else changes. `write` is this followed by `commit_temporary`.
  bool write_temporary(std::string_view name, std::string_view contents, std::string& temporary_path);
  bool commit_temporary(const std::string& temporary_path, std::string_view name);

  static bool valid_name(std::string_view name);

 private:
  std::string directory_;
};

}  // namespace platform
