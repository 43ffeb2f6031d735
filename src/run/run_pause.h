#pragma once
// The run's pause: the trail stands still under a dimmed "Paused" card until
// the player taps or presses a key. Escape (a pad's Start) or a pad's B
// pauses the run, and so does every return from the background, so a player
// who comes back sees the obstacle in front of the sled before anything
// moves again. The card also offers the way out that the phone's back button
// takes in a run, the program's end (what was saved stays saved), behind a
// hold, so a stray touch cannot end a run.
//
// The world is frozen in the runtime (nothing else steps or draws), and the
// last frame made is kept as a still under the card.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

namespace platform {
class Gfx;
class Input;
struct Layer;
}

class run_pause final : public platform::Instance {
 public:
  // Frames the card ignores input after it shows, so the tap or click that
  // brought the window back does not also end the pause.
  static constexpr int settle_frames = 20;
  // In front of the HUD and everything else in the run.
  static constexpr int pause_depth = -1000000;
  // Frames the quit row must be held; the program ends once they are passed.
  static constexpr int quit_hold_frames = 60;
  // The quit row across the card, px.
  static constexpr double quit_top = 960, quit_height = 128;

  void create() override;
  void step() override;
  void draw() override;
  void focus_lost() override;
  void room_end() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "run_pause"; }

  bool paused = false;
  int paused_frames = 0;  // frames drawn since the pause began
  int quit_holder = 0;    // frames the quit row has been held
  int quit_hint = 0;      // frames left of "Hold to confirm" after a hold let go early

 private:
  // Keeps the view as it stands and freezes the room.
  void pause_now();
  void resume();
  // The dimmed screen with "Paused" and how to go on.
  void draw_card(platform::Gfx& gfx) const;
  // The quit row with its hold's progress, over the card every frame.
  void draw_quit_row(platform::Gfx& gfx) const;
  // The quit row's hold, while paused; true once the card has dealt with
  // this frame's touch or key.
  bool step_quit_hold(const platform::Input& input);

  bool pause_asked = false;  // Escape this frame: the pause begins once the frame is drawn
  platform::Layer* still = nullptr;
};

// The room's pause object, or null.
run_pause* run_pause_instance();
