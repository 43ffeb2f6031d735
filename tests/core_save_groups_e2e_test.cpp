// The game killed at every call by which it changes the save folder during
// a repair, a feeding, a purchase, a sale and a reset, each driven through
// its screen by the names of its controls: the next start finds money,
// player record, team, yards and codes all as before or all as after,
// never a mix. The kill is placed by the game's fault-injecting build.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/files/storage.h"
#include "platform/services.h"
#include "startup.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const group_files[] = {"item1.txt", "item2.txt", "item3.txt", "item4.txt", "rd.txt"};

// A camp in the middle of a game: worn sled, hungry dogs, money to spend.
void write_old_game(const fs::path& dir) {
  fs::create_directories(dir);
  const auto put = [&dir](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  put("item1.txt", "12345");
  put("item2.txt", "3\n9\n40\n80\n100\n10900\n0\n4\n3\n5\n2\n6\n1\n");
  put("item3.txt", "12\n0\n13\n0\n14\n0\n15\n0\n16\n0\n40\n41\n");
  put("item4.txt", "3\n4\n");
  put("rd.txt", "4242\n");
  put("launched.txt", "3");
  put("settings.txt", "0\n0\n0\n0\n1\n0\n2\n");
}

std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One step of an action: a control named by the text the player reads (or
// by the start of it), tapped or held for `hold` frames.
struct step {
  std::string control;
  int hold = 0;
};

struct action {
  const char* name;
  const char* room;  // "" for the main menu
  std::vector<step> steps;
};

void PrintTo(const action& shown, std::ostream* out) { *out << shown.name; }

class CoreSaveGroups : public ::testing::TestWithParam<action> {
 protected:
  CoreSaveGroups() {
    std::string pattern = (fs::temp_directory_path() / "kivra-groups-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~CoreSaveGroups() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // The fault-injecting game on `dir`; its exit status (-1 when killed).
  int play(const fs::path& dir, const std::string& script, const std::string& fault) const {
    const fs::path base = dir.parent_path() / dir.filename();
    const fs::path script_file = base.string() + ".script", out = base.string() + ".out", err = base.string() + ".err";
    std::ofstream(script_file) << script;
    const std::string room = GetParam().room[0] ? std::string(" --room ") + GetParam().room : std::string();
    const std::string command = "KIVRA_STORAGE_FAULT='" + fault + "' '" KIVRA_FAULTS_BINARY
                                "' --headless --seed 1 --clock 2026-12-22T10:00:00 --cache-dir '" +
                                (root / "cache").string() + "' --data-dir '" + dir.string() + "'" + room +
                                " --script '" + script_file.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // The shell reports a child killed by SIGKILL as 128 + 9.
    return WIFEXITED(status) && WEXITSTATUS(status) != 128 + SIGKILL ? WEXITSTATUS(status) : -1;
  }

  // The script of the action, found a step at a time: each control's box
  // comes from the state dump of the screen that shows it.
  std::string action_script() {
    const fs::path probe = root / "probe";
    std::string script;
    int frame = 5;
    for (const step& next : GetParam().steps) {
      fs::remove_all(probe);
      write_old_game(probe);
      const std::string state = (root / "probe.json").string();
      play(probe, script + std::to_string(frame) + " state " + state + "\n" + std::to_string(frame + 1) + " quit\n",
           "");
      const json box = find_control(json::parse(read(state), nullptr, false), next.control);
      if (!box.is_array()) {
        ADD_FAILURE() << "no control \"" << next.control << "\" on the screen at frame " << frame;
        return {};
      }
      const std::string at = std::to_string((box[0].get<double>() + box[2].get<double>()) / 2) + " " +
                             std::to_string((box[1].get<double>() + box[3].get<double>()) / 2);
      if (next.hold > 0) {
        script += std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + next.hold) + " release\n";
        frame += next.hold + 15;
      } else {
        script += std::to_string(frame) + " tap " + at + "\n";
        frame += 15;
      }
    }
    return script + std::to_string(frame + 30) + " quit\n";
  }

  static json find_control(const json& dump, const std::string& name) {
    if (!dump.is_object()) return nullptr;
    const auto in = [&name](const json& object) -> json {
      const auto controls = object.find("controls");
      if (controls == object.end() || !controls->is_object()) return nullptr;
      for (const auto& [control, box] : controls->items())
        if (control.rfind(name, 0) == 0) return box;
      return nullptr;
    };
    if (json box = in(dump); !box.is_null()) return box;
    for (const auto& value : dump)
      if (value.is_object())
        if (json box = in(value); !box.is_null()) return box;
    return nullptr;
  }

  // What the next start of the game finds in the folder: it finishes or
  // drops a group cut short, finishes a reset, and then the group's files.
  static std::map<std::string, std::string> next_start(const fs::path& dir) {
    platform::Storage storage(dir.string());
    platform::Services& table = platform::services();
    platform::Storage* previous = table.storage;
    table.storage = &storage;
    if (storage.claim()) storage.recover();
    reset_game_state();
    baseline();
    table.storage = previous;
    std::map<std::string, std::string> found;
    for (const char* name : group_files) found[name] = storage.read(name).value_or("<missing>");
    return found;
  }

  fs::path root;
};

TEST_P(CoreSaveGroups, AKillAtAnyCallLeavesTheGroupBeforeOrAfterNeverMixed) {
  const std::string script = action_script();
  ASSERT_FALSE(script.empty());
  const fs::path dir = root / "data";
  write_old_game(dir);
  const auto before = next_start(dir);

  fs::remove_all(dir);
  write_old_game(dir);
  ASSERT_EQ(play(dir, script, "count"), 0) << read(root / "data.err");
  const std::string counted = read(root / "data.err");
  const std::size_t at = counted.find("storage calls: ");
  ASSERT_NE(at, std::string::npos) << counted;
  const long calls = std::atol(counted.c_str() + at + 15);
  const auto after = next_start(dir);
  ASSERT_NE(before, after) << GetParam().name << " changed nothing";

  // Four kills at a time, each in a folder of its own.
  constexpr long at_once = 4;
  int found_after = 0;
  for (long first = 1; first <= calls; first += at_once) {
    std::vector<std::future<int>> runs;
    for (long kill_at = first; kill_at < first + at_once && kill_at <= calls; ++kill_at) {
      const fs::path slot = root / ("kill-" + std::to_string(kill_at - first));
      fs::remove_all(slot);
      write_old_game(slot);
      runs.push_back(std::async(std::launch::async, [this, slot, &script, kill_at] {
        return play(slot, script, "kill " + std::to_string(kill_at));
      }));
    }
    for (long kill_at = first; kill_at < first + at_once && kill_at <= calls; ++kill_at) {
      const fs::path slot = root / ("kill-" + std::to_string(kill_at - first));
      EXPECT_EQ(runs[static_cast<std::size_t>(kill_at - first)].get(), -1) << "not killed at call " << kill_at;
      const auto found = next_start(slot);
      EXPECT_TRUE(found == before || found == after)
          << GetParam().name << " killed before call " << kill_at << " of " << calls << ": item1 "
          << found.at("item1.txt") << ", item2 " << found.at("item2.txt");
      found_after += found == after ? 1 : 0;
      for (const auto& entry : fs::directory_iterator(slot))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path().filename() << " left over";
    }
  }
  EXPECT_GT(found_after, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CoreSaveGroups,
    ::testing::Values(action{"repair", "camp", {{"Repair Sled"}}}, action{"feeding", "camp", {{"Tap here to Feed Dogs!"}}},
                      action{"purchase", "camp", {{"$tore >"}, {"Pack of 3 Repair Kits", 150}}},
                      action{"sale", "camp", {{"$tore >"}, {"Resell Food", 70}}},
                      action{"reset", "", {{"Options"}, {"Reset Player Data", 160}}}),
    [](const ::testing::TestParamInfo<action>& info) { return std::string(info.param.name); });

}  // namespace
