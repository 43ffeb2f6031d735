#pragma once
// How to steer, shown over the first three seconds of a player's first run
// ever: the arrow keys or the mouse on a desktop, one finger beside the sled
// or two on the screen's halves on a phone, in the chosen scheme. A small
// file of the game's own beside the saves remembers that it was shown.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

inline constexpr const char* steering_hint_file = "steering-hint.txt";

class steering_hint final : public platform::Instance {
 public:
  static constexpr int shown_frames = 180;  // three seconds
  static constexpr int fade_frames = 30;

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "steering_hint"; }

  int frames_left = shown_frames;
};

// The lines of the hint for this device and scheme.
std::string steering_hint_text();

// Creates the hint in the run's first frame unless the player has seen it.
void show_steering_hint_once();
// Lays the hint's lines out ahead, in the camp, when it is still to be shown.
void prepare_steering_hint_ahead();
