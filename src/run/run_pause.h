#pragma once
// The run's pause: the trail stands still under a dimmed "Paused" card until
// the player taps or presses a key. Escape (a pad's Start) pauses the run,
// and so does every return from the background, so a player who comes back
// sees the obstacle in front of the sled before anything moves again.
//
// The world is frozen in the runtime (nothing else steps or draws), and the
// last frame made is kept as a still under the card.
#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

namespace platform {
class Gfx;
struct Layer;
}

class run_pause final : public platform::Instance {
 public:
  // Frames the card ignores input after it shows, so the tap or click that
  // brought the window back does not also end the pause.
  static constexpr int settle_frames = 20;
  // In front of the HUD and everything else in the run.
  static constexpr int pause_depth = -1000000;

  void create() override;
  void step() override;
  void draw() override;
  void focus_lost() override;
  void room_end() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "run_pause"; }

  bool paused = false;
  int paused_frames = 0;  // frames drawn since the pause began

 private:
  // Keeps the view as it stands and freezes the room.
  void pause_now();
  void resume();
  // The dimmed screen with "Paused" and how to go on.
  void draw_card(platform::Gfx& gfx) const;

  bool pause_asked = false;  // Escape this frame: the pause begins once the frame is drawn
  platform::Layer* still = nullptr;
};

// The room's pause object, or null.
run_pause* run_pause_instance();
