// The shape of the source tree: includes point down the layers only, only the
// platform and main.cpp speak SDL, the game reaches the platform through its
// small set of service headers, and a screen or service folder is entered
// only through the headers it offers the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. Files at the top of src/ (main.cpp, the rooms, start-up) are
// the game itself. Folders of one rank may not include each other.
const std::map<std::string, int> layer_rank = {
    {"platform", 0}, {"assets", 1},  {"catalogue", 1}, {"core", 2},    {"effects", 3}, {"team", 4},
    {"missions", 5}, {"run", 6},     {"results", 7},   {"camp", 8},    {"menu", 9},    {"", 10},
};

// What the game (everything above the platform) may include of it.
const std::set<std::string> platform_for_game = {
    "platform/services.h",           "platform/draw/gfx.h",           "platform/draw/geometry.h",
    "platform/draw/sprite.h",        "platform/input/input.h",        "platform/sound/audio.h",
    "platform/loop/runtime.h",       "platform/loop/instance.h",      "platform/loop/clock.h",
    "platform/loop/rng.h",           "platform/loop/threads.h",       "platform/files/storage.h",
    "platform/files/config.h",       "platform/files/bounded_file.h", "platform/files/decimal.h",
    "platform/system/browser.h",     "platform/system/notifications.h", "platform/system/notice_banner.h",
    "platform/system/page_cover.h",
};
// And what main.cpp, which picks the backends, may include besides.
const std::set<std::string> platform_for_main = {
    "platform/window/window.h",    "platform/input/gamepad.h", "platform/input/script.h",
    "platform/input/random_input.h", "platform/loop/frame_loop.h", "platform/loop/options.h",
    "platform/files/cache_dir.h",  "platform/draw/png_file.h",
};

// The headers a screen or service folder offers to files outside it; every
// other header in it is the folder's own. A folder's own files and those of
// the folders inside it include whatever they need.
const std::map<std::string, std::set<std::string>> offered = {
    {"camp/home", {"home_view.h", "delivery_view.h", "race_view.h"}},
    {"camp/dog_yard", {"dog_yard.h"}},
    {"camp/store", {"store_view.h", "reward_codes.h"}},
    {"camp/sled_yard", {"sled_yard_view.h", "sled_card.h", "sled_deals.h"}},
    {"camp/walk", {"realcamp_active.h", "realcamp_world.h"}},
    {"platform/draw", {"gfx.h", "geometry.h", "sprite.h", "png_file.h"}},
    {"platform/draw/software", {"software_canvas.h", "pending_clear.h", "shown_frame.h", "pixel_rows.h"}},
    {"platform/text", {"text_cache.h", "font_files.h"}},
    {"platform/window", {"window.h", "letterbox.h", "page_canvas.h"}},
    {"platform/input", {"input.h", "gamepad.h", "script.h", "random_input.h"}},
    {"platform/sound", {"audio.h"}},
    {"platform/files", {"storage.h", "bounded_file.h", "config.h", "cache_dir.h", "decimal.h"}},
    {"platform/system", {"browser.h", "notifications.h", "notice_banner.h", "page_cover.h"}},
    {"platform/loop",
     {"runtime.h", "instance.h", "frame_loop.h", "clock.h", "rng.h", "threads.h", "sdl_libraries.h", "options.h"}},
};

struct include_line {
  std::string file;  // relative to src/
  int line = 0;
  std::string target;  // as written: "camp/draw_camp.h" or <SDL.h>
  bool system = false;
};

std::vector<include_line> source_includes() {
  std::vector<include_line> found;
  const fs::path src = fs::path(KIVRA_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      if (text.rfind("#include ", 0) != 0) continue;
      const std::string rest = text.substr(9);
      if (rest.size() < 2) continue;
      const char close = rest[0] == '"' ? '"' : '>';
      const std::size_t end = rest.find(close, 1);
      if (end == std::string::npos) continue;
      found.push_back({fs::relative(entry.path(), src).generic_string(), number, rest.substr(1, end - 1), close == '>'});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const include_line& a, const include_line& b) { return a.file < b.file || (a.file == b.file && a.line < b.line); });
  return found;
}

// "camp/home/home_view.cpp" -> "camp"; "main.cpp" -> "".
std::string top_folder(const std::string& path) {
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string folder_of(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

bool inside(const std::string& folder, const std::string& outer) {
  return folder == outer || folder.rfind(outer + "/", 0) == 0;
}

std::string where(const include_line& include) {
  return include.file + ":" + std::to_string(include.line) + " includes " + include.target;
}

TEST(SourceLayers, IncludesPointDownTheLayersOnly) {
  std::vector<std::string> faults;
  for (const include_line& include : source_includes()) {
    if (include.system) continue;
    const std::string from = top_folder(include.file);
    const std::string to = top_folder(include.target);
    if (!layer_rank.count(from) || !layer_rank.count(to)) {
      faults.push_back(where(include) + " (a folder with no layer)");
      continue;
    }
    if (from == to) continue;
    if (layer_rank.at(to) >= layer_rank.at(from)) faults.push_back(where(include));
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(SourceLayers, OnlyThePlatformAndMainSpeakSdl) {
  std::vector<std::string> faults;
  for (const include_line& include : source_includes())
    if (include.system && include.target.rfind("SDL", 0) == 0 && top_folder(include.file) != "platform" &&
        include.file != "main.cpp")
      faults.push_back(where(include));
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(SourceLayers, TheGameUsesThePlatformsServiceHeadersOnly) {
  std::vector<std::string> faults;
  for (const include_line& include : source_includes()) {
    if (include.system || top_folder(include.target) != "platform" || top_folder(include.file) == "platform") continue;
    if (platform_for_game.count(include.target)) continue;
    if (include.file == "main.cpp" && platform_for_main.count(include.target)) continue;
    faults.push_back(where(include));
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(SourceLayers, NoFolderIncludesAnothersOwnFiles) {
  std::vector<std::string> faults;
  for (const include_line& include : source_includes()) {
    if (include.system) continue;
    const std::string target_folder = folder_of(include.target);
    const auto listed = offered.find(target_folder);
    if (listed == offered.end()) continue;
    if (inside(folder_of(include.file), target_folder)) continue;
    if (!listed->second.count(fs::path(include.target).filename().string())) faults.push_back(where(include));
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

  // Every screen and service folder says what it offers, so a new one cannot
  // slip past the rule.
  const fs::path src = fs::path(KIVRA_SOURCE_DIR) / "src";
  for (const char* subsystem : {"camp", "platform"})
    for (const auto& entry : fs::recursive_directory_iterator(src / subsystem))
      if (entry.is_directory())
        EXPECT_TRUE(offered.count(fs::relative(entry.path(), src).generic_string()))
            << entry.path().filename() << " lists nothing it offers";
}

}  // namespace
