#include "platform/files/cache_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {
// A relative value is ignored, as the XDG rules ask: it would put the cache
// wherever the program happened to be started.
std::string absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}
}  // namespace

std::string user_cache_dir(std::string_view program) {
  std::string base = absolute_variable("XDG_CACHE_HOME");
  if (base.empty()) {
    const std::string home = absolute_variable("HOME");
    if (home.empty()) return {};
    base = home + "/.cache";
  }
  return base + "/" + std::string(program);
}

bool make_folder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

}  // namespace platform
