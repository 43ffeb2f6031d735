#pragma once
// A day at the camp through the real binary, step by step. The scripts
// follow the layout wherever it puts things: every control's box comes from
// the screen's own state dump (`controls`). A run with the same seed, clock
// and input is the same run, so the next step is found by replaying the
// visit's script so far with a state dump at its end. A visit that has come
// home ends there; its files are where the next visit opens, as when the
// player closes the game at the camp and starts it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"
#include "test_support.h"

namespace camp_day_support {

using nlohmann::json;

// Controls are brought up above this line before a finger goes to them:
// clear of the bottom edge and of the Back plate, px.
constexpr double reach_line = 1180;
// Where a control may stand at the end of a page, which scrolls no further:
// wholly on the screen, a thumb's width above its bottom edge.
constexpr double room_bottom_reach = 1366 - 96;
// How often the developer key drops a repair kit in front of the sled while a
// run must arrive, frames. A kit more than makes up for a hit.
constexpr long kit_every = 20;

struct box {
  double left = 0, top = 0, right = 0, bottom = 0;
  long centre_x() const { return std::lround((left + right) / 2); }
  long centre_y() const { return std::lround((top + bottom) / 2); }
};

// Controls are named by the text they show; a name may be given by the start
// of that text when the rest changes (a price).
inline std::string full_name(const json& state, const std::string& screen, const std::string& name) {
  if (!state.contains(screen)) return name;
  const json& controls = state[screen]["controls"];
  if (controls.contains(name)) return name;
  for (const auto& [key, value] : controls.items())
    if (key.rfind(name, 0) == 0) return key;
  return name;
}

inline bool has_control(const json& state, const std::string& screen, const std::string& name) {
  return state.contains(screen) && state[screen]["controls"].contains(full_name(state, screen, name));
}

inline box control_box(const json& state, const std::string& screen, const std::string& given) {
  const std::string name = full_name(state, screen, given);
  if (!has_control(state, screen, name)) {
    ADD_FAILURE() << "no control \"" << name << "\" on " << screen << " in room " << state.value("room", "?") << ": "
                  << (state.contains(screen) ? state[screen]["controls"].dump() : "no controller");
    return {};
  }
  const json& b = state[screen]["controls"][name];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

// The text with some of its lines (numbered from 1) replaced.
inline std::string with_lines(const std::string& text, const std::map<int, std::string>& replaced) {
  std::istringstream lines(text);
  std::string out, line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto found = replaced.find(number);
    out += (found == replaced.end() ? line : found->second) + "\n";
  }
  return out;
}

class CampDay : public test_support::HeadlessRun {
 protected:
  // The camp of a first start, with some lines of the player record and the
  // money replaced: the files the first visit opens on.
  void prepare(const std::map<int, std::string>& player_lines, const std::string& money) {
    ASSERT_EQ(kivra("--seed 7 --clock 2026-12-21T09:00:00 --data-dir data --frames 2"), 0) << read("stderr.txt");
    write("data/item2.txt", with_lines(read("data/item2.txt"), player_lines));
    write("data/item1.txt", money);
    std::filesystem::rename(path("data"), path("start"));
  }

  void begin_visit(const std::string& clock, int seed = 7) {
    clock_ = clock;
    seed_ = seed;
    script_.clear();
    next_ = 2;
  }

  // Replays the visit so far on a fresh copy of its start and returns the
  // state at frame `next_`; the data folder then holds the files of that
  // moment. `extra` lines join the script for this replay only.
  json probe(const std::string& extra = "") {
    std::error_code ignored;
    std::filesystem::remove_all(path("data"), ignored);
    std::filesystem::copy(path("start"), path("data"), std::filesystem::copy_options::recursive);
    const std::string at = std::to_string(next_);
    write("play.txt", script_ + extra + at + " state probe.json\n" + at + " quit\n");
    const int status = kivra("--seed " + std::to_string(seed_) + " --clock " + clock_ +
                             " --room camp --data-dir data --script play.txt");
    EXPECT_EQ(status, 0) << read("stderr.txt");
    return json::parse(read("probe.json"), nullptr, false);
  }

  void add(long frame, const std::string& command) { script_ += std::to_string(frame) + " " + command + "\n"; }

  // A finger on the control for one frame (a tap) or for `frames` frames.
  json tap(const json& state, const std::string& screen, const std::string& name) {
    const box target = control_box(state, screen, name);
    add(next_ + 1, "tap " + std::to_string(target.centre_x()) + " " + std::to_string(target.centre_y()));
    next_ += 4;
    return probe();
  }
  json hold(const json& state, const std::string& screen, const std::string& name, int frames) {
    const box target = control_box(state, screen, name);
    add(next_ + 1, "hold " + std::to_string(target.centre_x()) + " " + std::to_string(target.centre_y()) + " " +
                       std::to_string(frames));
    next_ += frames + 4;
    return probe();
  }

  // Drags the content up until the control stands above `reach_line`, as a
  // thumb would before reaching for it, or until the page stops at its end
  // with the control there whole and clear of the bottom edge; returns the
  // state then.
  json reach(json state, const std::string& screen, const std::string& name) {
    bool at_end = false;
    for (int drag = 0; drag < 4 && !at_end && control_box(state, screen, name).bottom > reach_line; ++drag) {
      const double before = control_box(state, screen, name).bottom;
      const double lift = std::min(before - reach_line + 120, 800.0);
      add(next_ + 1, "press 700 1000");
      add(next_ + 2, "move 700 " + std::to_string(std::lround(1000 - lift)));
      add(next_ + 3, "release");
      next_ += 6;
      state = probe();
      at_end = control_box(state, screen, name).bottom > before - lift + 1;
    }
    const double lowest = at_end ? room_bottom_reach : reach_line;
    EXPECT_LE(control_box(state, screen, name).bottom, lowest) << name << " cannot be scrolled into reach";
    EXPECT_GE(control_box(state, screen, name).top, 0) << name;
    return state;
  }

  // Lets the run go on until its room is left, with a repair kit dropped in
  // front of the sled every `kit_every` frames when it must arrive, and
  // returns the first state seen in the next room. Trial replays with state
  // dumps every 10 frames find when, over stretches that double from 600
  // frames up to the time the sled needs for the whole trail at its slowest
  // (8 px a frame, the marker coming down from 128 px above the screen to
  // the sled at 1056). The keys a trial pressed stay in the script. The
  // report and crash screens save nothing until they are touched, so the
  // files the trial left are those of the frame returned.
  json run_until_the_room_changes(bool kits, double distance) {
    const long start = next_;
    const long longest = static_cast<long>(std::ceil((distance + 128 + 1056) / 8)) + 60;
    for (long stretch = kits ? longest : 600;; stretch = std::min(2 * stretch, longest)) {
      std::string keys, dumps;
      for (long frame = start + 1; frame <= start + stretch; ++frame) {
        if (kits && (frame - start) % kit_every == 1) keys += std::to_string(frame) + " key 4\n";
        if ((frame - start) % 10 == 0)
          dumps += std::to_string(frame) + " state trail-" + std::to_string(frame) + ".json\n";
      }
      next_ = start + stretch + 1;
      probe(keys + dumps);
      for (long frame = start + 10; frame <= start + stretch; frame += 10) {
        const json state = json::parse(read("trail-" + std::to_string(frame) + ".json"), nullptr, false);
        if (state.value("room", "") == "gameplay") continue;
        std::istringstream pressed(keys);
        for (std::string line; std::getline(pressed, line);)
          if (std::stol(line) <= frame) script_ += line + "\n";
        next_ = frame;
        return state;
      }
      if (stretch == longest) break;
    }
    ADD_FAILURE() << "the run did not end within " << longest << " frames";
    next_ = start;
    return probe();
  }

  // The files the visit has left become the next visit's start.
  void end_visit() {
    probe();
    std::filesystem::remove_all(path("start"));
    std::filesystem::copy(path("data"), path("start"), std::filesystem::copy_options::recursive);
  }

  // Line `number` (from 1) of a save file of the data folder.
  double saved(const std::string& file, int number) const {
    std::istringstream text(read("data/" + file));
    std::string line;
    for (int i = 0; i < number; ++i)
      if (!std::getline(text, line)) return std::nan("");
    return std::stod(line);
  }
  double saved_money() const { return saved("item1.txt", 1); }
  double saved_durability() const { return saved("item2.txt", 1); }
  double saved_food() const { return saved("item2.txt", 3); }
  double saved_lastfeed() const { return saved("item2.txt", 5); }
  double saved_nextfeed() const { return saved("item2.txt", 6); }
  double saved_raced() const { return saved("item2.txt", 7); }

  std::string clock_;
  int seed_ = 7;
  std::string script_;
  long next_ = 2;
};

// The shortest delivery on the board without ice holes (difficulty below
// 1.3), so that the kits see it home quickly.
inline int shortest_safe_delivery(const json& board) {
  int best = -1;
  for (int slot = 0; slot < 5; ++slot) {
    const json& mission = board[slot];
    if (mission["mission_difficulty"].get<double>() >= 1.3) continue;
    if (best < 0 || mission["mission_distance"].get<double>() < board[best]["mission_distance"].get<double>())
      best = slot;
  }
  return best;
}

// A delivery's entry in the list: its title, told apart from an earlier one
// of the same title by " (2)".
inline std::string delivery_name(const json& board, int slot) {
  std::vector<std::string> titles;
  for (int other = 0; other < 5; ++other) titles.push_back(board[other]["mission_title"].get<std::string>());
  return test_support::noted_name(titles, static_cast<std::size_t>(slot));
}

}  // namespace camp_day_support
