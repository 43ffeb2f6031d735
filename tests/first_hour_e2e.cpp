// A new player's first hour, played the way a person would: a first launch
// with no files, the look chosen, the menu camp, three deliveries (the second
// at night) steered round the obstacles, the third let crash and evacuated,
// a feeding and a repair at the camp. Once with the arrow keys, once with the
// held mouse on a desktop, once with one finger on a phone.
//
// The player looks at the screen through the game itself: each frame it
// finds controls by the names the screens note, and in a run it looks at the
// obstacles ahead of the sled, the way eyes would. Everything it does is
// written down as script lines; at the end the real binary replays that
// script headless from an empty folder and must arrive at the same game,
// with the report reached at the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "camp/draw_camp.h"
#include "camp/team_status.h"
#include "core/game_state.h"
#include "core/room.h"
#include "game.h"
#include "headless_run.h"
#include "menu/draw_menu.h"
#include "platform/draw/gfx.h"
#include "platform/files/config.h"
#include "platform/files/storage.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "platform/system/browser.h"
#include "platform/system/notifications.h"
#include "results/draw_dead.h"
#include "results/draw_report.h"
#include "run/obstacles.h"
#include "run/player.h"
#include "test_support.h"

namespace {

enum class steering { keys, mouse, finger };

constexpr std::uint64_t seed = 11;
constexpr const char* clock_text = "2026-12-22T09:00:00";  // a Tuesday morning
// Frames a run may take at most before the player gives up on this test.
constexpr int run_frame_limit = 6000;

class FirstHour : public test_support::HeadlessRun {
 protected:
  // The game as the binary makes it with `--headless --seed --clock --os`.
  void launch(steering how) {
    how_ = how;
    reset_game_state();
    storage_ = std::make_unique<platform::Storage>(path("data"));
    std::filesystem::create_directories(path("data"));
    notifications_ = std::make_unique<platform::Notifications>(storage_.get());
    gfx_ = platform::Gfx::create_headless();
    ASSERT_NE(gfx_, nullptr);
    clock_ = std::make_unique<platform::FrameClock>(*platform::parse_date_time(clock_text));
    input_.set_android(how == steering::finger);
    platform::services() = platform::Services{&runtime_, gfx_.get(), &input_,  &audio_,  clock_.get(),
                                              storage_.get(), notifications_.get(), &browser_, &config_};
    platform::rng().set_fixed_seed(seed);
    platform::rng().reseed_from_clock();
    assets::load(*gfx_, audio_);
    register_rooms(runtime_, GameStart{});
    runtime_.start();
  }
  ~FirstHour() override { platform::services() = platform::Services{}; }

  // One frame of the binary's loop, with this frame's input written down.
  void frame(const std::vector<std::string>& events = {}) {
    const long number = static_cast<long>(runtime_.frame_number());
    input_.begin_frame();
    for (const std::string& event : events) {
      script_ += std::to_string(number) + " " + event + "\n";
      std::istringstream words(event);
      std::string verb;
      double x = 0, y = 0;
      words >> verb;
      if (verb == "press" && words >> x >> y) input_.touch_press(0, x, y);
      if (verb == "move" && words >> x >> y) input_.touch_move(0, x, y);
      if (verb == "release") input_.touch_release(0);
      std::string key;
      if ((verb == "keydown" || verb == "keyup") && words >> key)
        input_.key_event(*platform::key_from_name(key), verb == "keydown");
    }
    gfx_->reset_target();
    gfx_->clear(runtime_.background());
    runtime_.frame();
    notifications_->take_due(clock_->local_now());
    clock_->frame_done();
    audio_.update(1.0 / 60.0);
    gfx_->frame_done();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // The box of a named control on whatever screen is up, or null.
  const platform::Box* control(const std::string& name) {
    if (draw_camp* camp = runtime_.find_first<draw_camp>()) return camp->control(name);
    if (draw_report* report = runtime_.find_first<draw_report>()) return report->controls.find(name);
    if (draw_dead* dead = runtime_.find_first<draw_dead>()) return dead->controls.find(name);
    if (draw_menu* menu = runtime_.find_first<draw_menu>()) {
      menu_box_ = menu->control_box(name);
      return menu_box_ ? &*menu_box_ : nullptr;
    }
    return nullptr;
  }
  std::string centre(const platform::Box& box) {
    return std::to_string(std::lround((box.left + box.right) / 2)) + " " +
           std::to_string(std::lround((box.top + box.bottom) / 2));
  }
  // A finger down on the control for `held` frames, then up, then a moment
  // to look at what it led to.
  void press(const std::string& name, int held = 1) {
    const platform::Box* box = control(name);
    ASSERT_NE(box, nullptr) << "no \"" << name << "\" in room " << runtime_.room();
    frame({"press " + centre(*box)});
    frames(held - 1);
    frame({"release"});
    frames(5);
  }
  // Drags the page up until the control stands clear of the bottom.
  void bring_into_reach(const std::string& name) {
    for (int drag = 0; drag < 4 && control(name) && control(name)->bottom > 1180; ++drag) {
      frame({"press 700 1000"});
      frame({"move 700 500"});
      frame({"release"});
      frames(5);
    }
  }

  // Steers the run until its room is left. `crash`: steer into trouble.
  std::string drive(bool crash) {
    bool left_down = false, right_down = false, finger_down = false;
    for (int i = 0; i < run_frame_limit && runtime_.room() == "gameplay"; ++i) {
      const int way = crash ? toward_trouble() : away_from_trouble();
      std::vector<std::string> events;
      if (how_ == steering::keys) {
        if ((way < 0) != left_down) events.push_back(std::string(left_down ? "keyup" : "keydown") + " Left");
        if ((way > 0) != right_down) events.push_back(std::string(right_down ? "keyup" : "keydown") + " Right");
        left_down = way < 0;
        right_down = way > 0;
      } else if (const player* sled = find_player()) {
        // One finger: held 150 px to the side the sled should go.
        const std::string at = std::to_string(std::lround(sled->x + 150 * way)) + " 1250";
        if (way != 0) events.push_back((finger_down ? "move " : "press ") + at);
        if (way == 0 && finger_down) events.push_back("release");
        finger_down = way != 0;
      }
      frame(events);
    }
    std::vector<std::string> letting_go;
    if (left_down) letting_go.push_back("keyup Left");
    if (right_down) letting_go.push_back("keyup Right");
    if (finger_down) letting_go.push_back("release");
    frame(letting_go);
    frames(5);
    return runtime_.room();
  }

  // The obstacles that the sled will meet soon, as x ranges it must not be in.
  std::vector<std::pair<double, double>> blocked_ahead(const player& sled) {
    std::vector<std::pair<double, double>> blocked;
    const platform::Box me = sled.bbox();
    const double half = (me.right - me.left) / 2 + 28;
    runtime_.for_each<baddie>([&](baddie& obstacle) {
      const platform::Box box = obstacle.bbox();
      if (box.bottom < me.top - 520 || box.top > me.bottom) return;
      blocked.push_back({box.left - half, box.right + half});
    });
    return blocked;
  }
  static bool free_at(double x, const std::vector<std::pair<double, double>>& blocked) {
    return std::none_of(blocked.begin(), blocked.end(), [x](const auto& b) { return x > b.first && x < b.second; });
  }
  // -1 left, 1 right, 0 stay: toward the nearest free place on the trail.
  int away_from_trouble() {
    const player* sled = find_player();
    if (!sled) return 0;
    const auto blocked = blocked_ahead(*sled);
    if (free_at(sled->x, blocked)) return 0;
    for (double step = 16; step < room_width; step += 16)
      for (const double side : {-1.0, 1.0}) {
        const double x = sled->x + side * step;
        if (x > sled->minx + 24 && x < sled->maxx - 24 && free_at(x, blocked)) return side < 0 ? -1 : 1;
      }
    return 0;
  }
  // Into the nearest obstacle ahead, as a careless player would.
  int toward_trouble() {
    const player* sled = find_player();
    if (!sled) return 0;
    double target = sled->x, best = 1e9;
    runtime_.for_each<baddie>([&](baddie& obstacle) {
      if (obstacle.y > sled->y || std::abs(obstacle.x - sled->x) >= best) return;
      best = std::abs(obstacle.x - sled->x);
      target = obstacle.x;
    });
    return target < sled->x - 8 ? -1 : target > sled->x + 8 ? 1 : 0;
  }

  // The camp's board slot to take: a night delivery when asked for one.
  int pick_delivery(bool night) {
    for (int slot = 0; slot < 5; ++slot)
      if ((global.mission_array[static_cast<std::size_t>(slot)].mission_night == 1) == night) return slot;
    return -1;
  }
  void start_delivery(bool night) {
    press("Start Delivery >");
    ASSERT_NE(runtime_.find_first<draw_camp>(), nullptr);
    ASSERT_EQ(runtime_.find_first<draw_camp>()->menu_state, "deliv");
    for (int shuffles = 0; shuffles < 6 && pick_delivery(night) < 0; ++shuffles) press("Generate New Deliveries: $200", 125);
    const int slot = pick_delivery(night);
    ASSERT_GE(slot, 0) << "no " << (night ? "night" : "day") << " delivery on the board";
    std::vector<std::string> titles;
    for (int other = 0; other < 5; ++other) titles.push_back(global.mission_array[static_cast<std::size_t>(other)].mission_title);
    press(test_support::noted_name(titles, static_cast<std::size_t>(slot)));
    bring_into_reach("Play >");
    press("Play >", 50);
    ASSERT_EQ(runtime_.room(), "gameplay");
    EXPECT_EQ(global.mission_array[static_cast<std::size_t>(slot)].mission_night == 1, night);
  }
  void home_from_report() {
    ASSERT_EQ(runtime_.room(), "report");
    report_frames_.push_back(static_cast<long>(runtime_.frame_number()));
    for (int cards = 0; cards < 8 && !control("Return Home >"); ++cards) {
      if (control("Accept")) press("Accept");
      else if (control("Tap anywhere to close")) press("Tap anywhere to close");
      else frames(30);
    }
    bring_into_reach("Return Home >");
    press("Return Home >", 50);
    ASSERT_EQ(runtime_.room(), "camp");
  }

  static constexpr const char* feed = "Tap here to Feed Dogs!";
  // The dogs eat once the store has room (at most 90 % full), the first time
  // the camp offers it.
  void feed_when_possible() {
    if (fed_) return;
    bring_into_reach(feed);
    if (!control(feed)) return;
    const double before = global.food_player;
    press(feed);
    EXPECT_GT(global.food_player, before);
    fed_ = true;
  }

  void play_the_first_hour(steering how) {
    launch(how);
    // First launch: the home style and the figure are asked for, then "Play".
    frames(5);
    press("Menu!");
    press("Female");
    press("Play");
    ASSERT_EQ(runtime_.room(), "camp");
    ASSERT_EQ(global.camp_new, 0);

    start_delivery(false);
    EXPECT_EQ(drive(false), "report") << "a steered day delivery arrives";
    home_from_report();
    feed_when_possible();

    start_delivery(true);
    EXPECT_EQ(drive(false), "report") << "a steered night delivery arrives";
    home_from_report();
    feed_when_possible();

    start_delivery(false);
    ASSERT_EQ(drive(true), "dead") << "run into everything, the sled breaks";
    press("Evac to Camp ($ 400)", 65);
    ASSERT_EQ(runtime_.room(), "camp");
    ASSERT_EQ(global.durability_player, 0);
    const double money_before_repair = global.money_player;
    ASSERT_NE(runtime_.find_first<draw_camp>(), nullptr);
    const std::string repair = repair_line_text(runtime_.find_first<draw_camp>()->repair_cost);
    bring_into_reach(repair);
    press(repair);
    EXPECT_EQ(global.durability_player, 1);
    EXPECT_LT(global.money_player, money_before_repair);
    feed_when_possible();
    EXPECT_TRUE(fed_) << "the dogs were fed once they could eat";
    ASSERT_GE(report_frames_.size(), 2u);
    replay_in_the_binary();
  }

  // The script the player wrote, replayed by the binary from an empty folder.
  void replay_in_the_binary() {
    const long last = static_cast<long>(runtime_.frame_number());
    std::string outputs;
    for (std::size_t i = 0; i < report_frames_.size(); ++i)
      outputs += std::to_string(report_frames_[i]) + " state report-" + std::to_string(i) + ".json\n";
    outputs += std::to_string(last) + " state end.json\n" + std::to_string(last) + " quit\n";
    write("first-hour.txt", script_ + outputs);
    std::filesystem::remove_all(path("replay"));
    const std::string os = how_ == steering::finger ? "android" : "desktop";
    ASSERT_EQ(kivra("--seed " + std::to_string(seed) + " --clock " + clock_text + " --os " + os +
                    " --data-dir replay --script first-hour.txt"),
              0)
        << read("stderr.txt");
    for (std::size_t i = 0; i < report_frames_.size(); ++i) {
      const auto state = nlohmann::json::parse(read("report-" + std::to_string(i) + ".json"), nullptr, false);
      EXPECT_EQ(state.value("room", ""), "report") << "the replay reaches report " << i;
    }
    const auto end = nlohmann::json::parse(read("end.json"), nullptr, false);
    EXPECT_EQ(end.value("room", ""), "camp");
    EXPECT_EQ(end.value("money_player", -1.0), global.money_player);
    EXPECT_EQ(end.value("food_player", -1.0), global.food_player);
    EXPECT_EQ(end.value("durability_player", -1), global.durability_player);
  }

  platform::Runtime runtime_;
  platform::Input input_;
  platform::SilentAudio audio_;
  platform::Browser browser_{true};
  platform::Config config_;
  std::unique_ptr<platform::Storage> storage_;
  std::unique_ptr<platform::Notifications> notifications_;
  std::unique_ptr<platform::Gfx> gfx_;
  std::unique_ptr<platform::FrameClock> clock_;
  std::optional<platform::Box> menu_box_;
  steering how_ = steering::keys;
  std::string script_;
  std::vector<long> report_frames_;
  bool fed_ = false;
};

TEST_F(FirstHour, WithTheArrowKeysOnADesktop) { play_the_first_hour(steering::keys); }
TEST_F(FirstHour, WithTheMouseOnADesktop) { play_the_first_hour(steering::mouse); }
TEST_F(FirstHour, WithOneFingerOnAPhone) { play_the_first_hour(steering::finger); }

}  // namespace
