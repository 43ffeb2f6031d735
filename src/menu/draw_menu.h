#pragma once
// The main menu's controller, the one screen object of the menu room. It
// shows one of eight views, chosen by `menu_state`, and draws and tests the
// controls of that view in its draw pass:
//   "main"           title, tip of the day, Play / Options / Credits / Quit
//   "options"        settings, the developer switch, Reset Player Data
//   "credits"        the people and tools behind the game (scrolls)
//   "links"          the studio's pages and the players' chat server
//   "update"         this version's release notes (scrolls)
//   "review ui"      the request for a store review, after a few starts
//   "camp mode"      first-run choice of the home camp's style
//   "gender select"  first-run choice of the musher's figure
// Every setting it changes is saved the moment it changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/screen_controller.h"
#include "platform/draw/geometry.h"

namespace platform {
class Runtime;
}

// The view a new controller opens on, from the launch count that start-up
// has just kept and the figure chosen so far: the review request on the
// fifth start after a figure was chosen, the home-style choice on the first
// (and while no figure is chosen at all), the main view otherwise.
std::string first_menu_state(int launched, int player_gender);

// The settings' words, as the options show them after their labels.
std::string control_style_word(int control_style);
std::string notifications_word(int notification_disabled);
std::string camp_screen_word(int camp_new);
std::string gender_word(int player_gender);  // "OOPS" for a value that is no figure

class draw_menu : public screen_controller {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "draw_menu"; }

  std::string menu_state = "main";
  int reset_holder = 0;       // frames "Reset Player Data" has been held
  int reset_holder_max = 120;  // the reset fires once the hold passes this
  // Taps on the options title; kept while this controller lives, so visits
  // to other views do not lose the count, and forgotten with the room.
  int dev_tapper = 0;
  int artpiece = 1;      // which title picture, 1 or 2
  int tipid = 0;         // which tip of the day, 0 to 16
  double itemrot = 270;  // degrees; the turning figures of the figure choice

  // The box of the named control in the last draw pass.
  std::optional<platform::Box> control_box(std::string_view name) const;
  std::string screen_view() const override { return menu_state; }

 private:
  void draw_main_view();
  void draw_options_view();
  void draw_credits_view();
  void draw_links_view();
  void draw_update_view();
  void draw_review_view();
  void draw_campmode_view();
  void draw_genderselect_view();

  // A tap control named for the developer outlines. `scroll_aware` controls
  // also wait for the drag to be over.
  bool tap(std::string_view name, const platform::Box& box, bool scroll_aware);
  // A hold control's box, recorded the same way.
  void note_control(std::string_view name, const platform::Box& box);
  // Changes the view: `originy` back to 0 where asked, pending input cleared
  // so the next view does not see the same release.
  void change_view(std::string_view next, bool reset_origin);
  // "Back" at the bottom-right corner (over the footer strip in the views
  // that scroll), and, where
  // `backspace` is true, the Backspace key: view "main" with the tap sound.
  void draw_back_control(bool backspace, bool scroll_aware);
  // The fixed strip at the bottom that "Back" stands on in the views that
  // scroll; their content passes under it.
  void draw_footer();
};

// The menu room's objects, created right after the start-up object: the
// controller, then the room's cursor.
void start_menu_room(platform::Runtime& runtime);
