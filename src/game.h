#pragma once
// What the loop needs of the game: its rooms and its state dump.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/geometry.h"

namespace platform {
class Runtime;
}

struct GameStart {
  std::string room;  // go straight to this room after start-up ("" for the menu)
  int mission = 0;   // the board slot that `--room gameplay` starts
};

// The five rooms; the menu room first.
void register_rooms(platform::Runtime& runtime, const GameStart& start);

// The whole game state, the frame and room, and the fields of the room's
// controllers and of the sled while they exist, under their own names.
nlohmann::json game_state_dump(platform::Runtime& runtime);

// The boxes of the controls the screens drew in the last frame, for random
// play to aim at.
std::vector<platform::Box> drawn_controls(platform::Runtime& runtime);
