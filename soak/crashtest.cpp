// Kills the game with SIGKILL at random moments, then checks what it left:
// every save file reads, a clean restart works, and a "Reset Player Data"
// cut short opens either on the old camp or on a whole new one.
//
//   kivra_crashtest KIVRA KILLS [JOBS] [SEED] [PLAY_SECONDS]
//
// Half the kills fall during random play (--random-input), half during a
// reset driven through the options screen. A failing round keeps its folder
// and prints it; the exit status is 0 only when no round failed.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// Set once in main before the workers fork, so each worker process inherits the value.
std::string kivra;
// Goes in front of the arguments of each run. With the game's seed and clock fixed, runs differ by
// their script or input seed, their folder and the moment of the kill.
const std::vector<std::string> common = {"--headless", "--seed", "1", "--clock", "2026-12-26T10:00:00"};

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, which the JSON parse then turns into a
// value that is not an object.
std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The camp a reset starts from; nothing in it matches a new game.
void write_old_game(const fs::path& dir) {
  fs::create_directories(dir);
  write(dir / "item1.txt", "12345");
  write(dir / "item2.txt", "7\n9\n40\n80\n100\n10900\n1\n4\n3\n5\n2\n6\n1\n");
  write(dir / "item3.txt", "12\n0\n13\n0\n14\n0\n15\n0\n16\n0\n40\n41\n");
  write(dir / "item4.txt", "3\n4\n");
  write(dir / "rd.txt", "4242\n");
  write(dir / "launched.txt", "1");
  write(dir / "settings.txt", "0\n0\n0\n0\n1\n0\n2\n");  // a look chosen: the main screen opens
}

// Launches the game on dir and returns at once; the caller must pass the pid to finish. The log
// goes beside the data folder, not into it. If exec fails the child exits with 127, which run and
// check see as a failed run.
pid_t start(const fs::path& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), common.begin(), common.end());
  arguments.insert(arguments.begin(), kivra);
  arguments.push_back("--data-dir");
  arguments.push_back(dir.string());
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string out = (dir.parent_path() / (dir.filename().string() + ".log")).string();
    // Each start on the same folder truncates the log, so after a round it holds the restart made
    // by check, not the killed run.
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(out.c_str(), "a", stderr);
    // These pointers borrow the strings in arguments, which must not change again before execv;
    // the closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(kivra.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

// Blocks until the child is gone and reaps it. A death by signal maps above 128, so SIGKILL (9)
// gives 137 and cannot pass for a clean exit.
int finish(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int run(const fs::path& dir, const std::vector<std::string>& arguments) { return finish(start(dir, arguments)); }

// Runs a script that must itself write its state to the .json path built here, as the callers'
// scripts do. The old dump is removed first, so a run that writes none cannot return an earlier
// one. Failures come back as a value for which is_object() is false.
nlohmann::json dump_after(const fs::path& dir, const std::string& script_text) {
  const fs::path script = dir.parent_path() / (dir.filename().string() + ".script");
  const fs::path state = dir.parent_path() / (dir.filename().string() + ".json");
  write(script, script_text);
  fs::remove(state);
  if (run(dir, {"--script", script.string()}) != 0) return nullptr;
  return nlohmann::json::parse(read(state), nullptr, false);
}

// The box of a control the screen drew, by its name. Each screen controller
// lists its controls under "controls", at the dump's top or in the object it
// dumps under its own name ("draw_menu": {...}); null when none is named so.
nlohmann::json control_box(const nlohmann::json& dump, const std::string& control) {
  const auto in = [&control](const nlohmann::json& object) -> nlohmann::json {
    const auto controls = object.find("controls");
    if (controls == object.end() || !controls->is_object() || !controls->contains(control)) return nullptr;
    return (*controls)[control];
  };
  if (nlohmann::json box = in(dump); !box.is_null()) return box;
  for (const auto& value : dump)
    if (value.is_object())
      if (nlohmann::json box = in(value); !box.is_null()) return box;
  return nullptr;
}

// The centre of the named control as script coordinates; "" when the screen
// drew no such control.
std::string centre(const nlohmann::json& dump, const std::string& control) {
  const nlohmann::json box = control_box(dump, control);
  if (!box.is_array() || box.size() != 4) return {};
  return std::to_string(std::lround((box[0].get<double>() + box[2].get<double>()) / 2)) + " " +
         std::to_string(std::lround((box[1].get<double>() + box[3].get<double>()) / 2));
}

// What a restart shows after the kill; "" when all is well, else why not.
std::string check(const fs::path& dir, bool reset_round) {
  const fs::path state = dir.parent_path() / (dir.filename().string() + ".json");
  fs::remove(state);
  const int status = run(dir, {"--room", "camp", "--frames", "30", "--state-out", state.string()});
  if (status != 0) return "the restart exited with " + std::to_string(status);
  const auto dump = nlohmann::json::parse(read(state), nullptr, false);
  if (!dump.is_object()) return "the restart's state dump does not parse";
  for (const char* name : {"item1.txt", "item2.txt", "item3.txt", "item4.txt"})
    if (!fs::is_regular_file(dir / name)) return std::string(name) + " is gone";
  // The restart finished or dropped whatever the kill cut short.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp") || name == "save-group.txt") return name + " is left over";
  }
  const double money = dump["money_player"].get<double>();
  const int level = dump["level_player"].get<int>();
  if (!std::isfinite(money) || level < 1 || level > 6) return "a value out of range";
  if (!reset_round) return {};
  const bool old_game = money == 12345 && dump["sledyard_size"] == 2 && dump["dogyard_size"] == 2 &&
                        dump["redeemed_array"].size() == 1 && level == 4 && dump["dog_lead_id"] == 12;
  const bool new_game = money == 500 && dump["sledyard_size"] == 0 && dump["dogyard_size"] == 0 &&
                        dump["redeemed_array"].empty() && level == 1 && dump["dog_lead_id"] != 12 &&
                        !fs::exists(dir / "reset.txt");
  return old_game || new_game ? std::string() : "a mix of the old camp and a new one";
}

// Counts for one worker or for the whole run. A worker whose preparation fails returns {0, 1}: no
// kills and one failure, enough to make the exit status nonzero.
struct tally {
  int kills = 0, failures = 0, old_games = 0, new_games = 0;
};

// The longest stretch of random play before a kill, in seconds.
double play_seconds_max = 3.0;

tally work(const fs::path& root, int worker, int kills, std::uint64_t seed) {
  tally result;
  std::mt19937_64 random(seed * 1000 + static_cast<std::uint64_t>(worker));
  const fs::path base = root / ("w" + std::to_string(worker));

  // Where the options and the reset control are, and how long a whole
  // reset run takes.
  const fs::path probe = base / "probe";
  write_old_game(probe);
  const auto menu = dump_after(probe, "5 state " + (base / "probe.json").string() + "\n6 quit\n");
  if (!menu.is_object()) return {0, 1};
  const std::string options = centre(menu, "Options");
  if (options.empty()) {
    std::printf("crashtest: the main menu's state dump names no \"Options\" control\n");
    return {0, 1};
  }
  const auto options_view =
      dump_after(probe, "5 tap " + options + "\n20 state " + (base / "probe.json").string() + "\n21 quit\n");
  if (!options_view.is_object()) return {0, 1};
  const std::string reset_control = centre(options_view, "Reset Player Data");
  if (reset_control.empty()) {
    std::printf("crashtest: the options' state dump names no \"Reset Player Data\" control\n");
    return {0, 1};
  }
  const std::string reset_script = "5 tap " + options + "\n20 press " + reset_control + "\n160 release\n400 quit\n";
  const fs::path script = base / "reset.script";
  write(script, reset_script);
  const fs::path cache = probe / "art-cache.bin";
  write_old_game(base / "timed");
  if (fs::exists(cache)) fs::copy_file(cache, base / "timed" / "art-cache.bin", fs::copy_options::overwrite_existing);
  const auto began = clock_type::now();
  run(base / "timed", {"--script", script.string()});
  const double reset_seconds = std::chrono::duration<double>(clock_type::now() - began).count();
  // Left alone, the script resets the camp.
  if (check(base / "timed", true) != "" ||
      nlohmann::json::parse(read(base / "timed.json"), nullptr, false).value("money_player", 0.0) != 500) {
    std::printf("crashtest: the reset script did not reset the camp\n");
    return {0, 1};
  }

  const fs::path play = base / "play";
  for (int round = 0; round < kills; ++round) {
    const bool reset_round = round % 2 == 0;
    fs::path dir = reset_round ? base / "reset" : play;
    double delay = 0;
    pid_t child = 0;
    if (reset_round) {
      fs::remove_all(dir);
      write_old_game(dir);
      if (fs::exists(cache)) fs::copy_file(cache, dir / "art-cache.bin");
      delay = std::uniform_real_distribution<double>(0, reset_seconds)(random);
      child = start(dir, {"--script", script.string()});
    } else {
      fs::create_directories(dir);
      if (fs::exists(cache) && !fs::exists(dir / "art-cache.bin")) fs::copy_file(cache, dir / "art-cache.bin");
      delay = std::uniform_real_distribution<double>(0.05, play_seconds_max)(random);
      child = start(dir, {"--random-input", std::to_string(random()), "--frames", "1000000"});
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    ::kill(child, SIGKILL);
    finish(child);
    ++result.kills;
    const std::string problem = check(dir, reset_round);
    if (!problem.empty()) {
      ++result.failures;
      const fs::path kept = base / ("failed-" + std::to_string(round));
      fs::rename(dir, kept);
      std::printf("crashtest: %s round %d, killed after %.3f s: %s (kept in %s)\n", reset_round ? "reset" : "play",
                  round, delay, problem.c_str(), kept.c_str());
      std::fflush(stdout);
    } else if (reset_round) {
      const auto dump = nlohmann::json::parse(read(dir.parent_path() / (dir.filename().string() + ".json")));
      ++(dump["money_player"] == 12345 ? result.old_games : result.new_games);
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kivra_crashtest KIVRA KILLS [JOBS] [SEED] [PLAY_SECONDS]\n");
    return 2;
  }
  kivra = fs::absolute(argv[1]).string();
  const int kills = std::atoi(argv[2]);
  const int jobs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const std::uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
  if (argc > 5) play_seconds_max = std::max(0.1, std::atof(argv[5]));
  std::string pattern = (fs::temp_directory_path() / "kivra-crashtest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;

  std::vector<pid_t> workers;
  for (int worker = 0; worker < jobs; ++worker) {
    const int share = kills / jobs + (worker < kills % jobs ? 1 : 0);
    const pid_t child = ::fork();
    if (child == 0) {
      const tally t = work(root, worker, share, seed);
      write(root / ("w" + std::to_string(worker) + ".tally"),
            std::to_string(t.kills) + " " + std::to_string(t.failures) + " " + std::to_string(t.old_games) + " " +
                std::to_string(t.new_games));
      ::_exit(0);
    }
    workers.push_back(child);
  }
  tally total;
  for (std::size_t worker = 0; worker < workers.size(); ++worker) {
    finish(workers[worker]);
    std::istringstream in(read(root / ("w" + std::to_string(worker) + ".tally")));
    tally t{0, 1};
    in >> t.kills >> t.failures >> t.old_games >> t.new_games;
    total.kills += t.kills, total.failures += t.failures, total.old_games += t.old_games,
        total.new_games += t.new_games;
  }
  std::printf("crashtest: %d kills, %d failures; resets cut short opened %d times on the old camp and %d on a new one\n",
              total.kills, total.failures, total.old_games, total.new_games);
  if (total.failures == 0) fs::remove_all(root);
  else std::printf("crashtest: folders kept in %s\n", root.c_str());
  return total.failures == 0 ? 0 : 1;
}
