#pragma once
// The menu room as the game runs it (the start-up object, then the menu's
// controller and cursor), headless, with input fed by hand, a browser that
// records, silent audio and a data directory of its own. Controls are found
// by the label the controller hit-tested them under, so a test taps what the
// view really drew.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/registry.h"
#include "core/game_state.h"
#include "helpers_support.h"
#include "menu/draw_menu.h"
#include "platform/files/config.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/system/browser.h"
#include "startup.h"
#include "test_support.h"

namespace menu_support {

class startup_object final : public platform::Instance {
 public:
  void create() override { baseline(); }
};

inline constexpr const char* test_config = R"({
  "urls": {
    "credit_design": "https://people.example/nika",
    "credit_art": "https://people.example/tove",
    "credit_assets": "https://people.example/reuben",
    "studio_site": "https://falvoro.example/",
    "association_site": "https://makers.example/",
    "studio_twitter": "https://twitter.example/falvoro",
    "studio_facebook": "https://facebook.example/falvoro",
    "chat_server": "https://discord.example/dozorodu",
    "review_page": "https://play.example/kivra"
  }
})";

// A Wednesday: the tip of the day is a plain one.
inline constexpr platform::DateTime wednesday{2026, 12, 23, 18, 0, 0};

class MenuRoom : public ::testing::Test {
 protected:
  MenuRoom() : clock(wednesday), audio(std::vector<double>{}), browser(true), config(platform::Config::from_text(test_config)) {
    reset_game_state();
    platform::Services& table = platform::services();
    previous = table;
    table.runtime = &runtime;
    table.input = &input;
    table.browser = &browser;
    table.config = &config;
    assets::load(gfx.gfx(), audio.audio);
    runtime.add_room("menu", [](platform::Runtime& rt) {
      rt.instance_create<startup_object>(0, 0);
      start_menu_room(rt);
    });
    runtime.add_room("camp", nullptr);
  }
  ~MenuRoom() override {
    platform::Services& table = platform::services();
    table.runtime = previous.runtime;
    table.input = previous.input;
    table.browser = previous.browser;
    table.config = previous.config;
    reset_game_state();
  }

  // Starts the game: start-up runs and the menu opens; one frame draws it.
  void launch() {
    runtime.start();
    frame();
  }
  // Every restart runs start-up again, as the R key and the reset do.
  void restart() {
    runtime.game_restart();
    frame();
    frame();
  }

  void frame() {
    runtime.frame();
    input.begin_frame();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  draw_menu* menu() const { return runtime.find_first<draw_menu>(); }
  std::string view() const { return menu() ? menu()->menu_state : std::string("(no menu)"); }

  // The box the view drew the control under this label in the last frame.
  platform::Box box_of(const std::string& label) const {
    const std::optional<platform::Box> box = menu() ? menu()->control_box(label) : std::nullopt;
    if (!box) ADD_FAILURE() << "no control \"" << label << "\" in view \"" << view() << "\"";
    return box.value_or(platform::Box{-1000, -1000, -1000, -1000});
  }

  // Press and release without moving, then let the cursor park again.
  void tap_at(double x, double y) {
    input.touch_press(0, x, y);
    frame();
    input.touch_release(0);
    frame();
    frames(5);
  }
  void tap(const std::string& label) {
    const platform::Box box = box_of(label);
    tap_at((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
  void key(platform::Key which) {
    input.key_event(which, true);
    frame();
    input.key_event(which, false);
    frame();
  }

  // Goes straight to a view, as its control would, and draws it once.
  void show(const std::string& view_name) {
    menu()->menu_state = view_name;
    frame();
  }

  test_support::scoped_storage files;
  test_support::scoped_clock clock;
  helpers_support::scoped_gfx gfx;
  helpers_support::scoped_audio audio;
  platform::Browser browser;
  platform::Config config;
  platform::Input input;
  platform::Runtime runtime;

 private:
  platform::Services previous;
};

}  // namespace menu_support
