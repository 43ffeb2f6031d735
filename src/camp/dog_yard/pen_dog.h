#pragma once
// The pen dog `dogger`: while a dog's card is open in the dog yard, that dog
// walks about in a small pen above the card's text with a food bowl, a bed
// and a hidden digging spot. It roams and barks, begs and eats when the
// player fills the bowl, sleeps, digs, and stands still to be petted. It is
// pure presentation: nothing it does changes the game state.
#include <array>
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/instance.h"

class pen_furniture;
namespace platform {
struct Sprite;
}

// The pen, in screen px (the card does not scroll).
inline constexpr double pen_left = 32, pen_right = 736, pen_top = 64, pen_bottom = 432;
inline constexpr double pen_centre_x = 384, pen_centre_y = 216;
// The dog house stands in the pen's top right corner, whole on the screen,
// its door turned to the pen; a new dog comes out of that door.
inline constexpr double doghouse_x = pen_right - 92, doghouse_y = pen_top + 92;
inline constexpr double doghouse_angle = 220;
inline constexpr double doghouse_door_reach = 56;  // px from the house's middle

// The moods of the pen dog.
enum pen_mood : int { mood_roaming = 0, mood_hungry = 1, mood_sleepy = 2, mood_settled = 3, mood_digging = 4 };

// Each list is drawn from with equal chance per entry, so a mood listed
// three times has three chances. Digging comes only with a new dog: no later
// draw offers it.
inline constexpr std::array<int, 6> moods_at_creation = {mood_roaming, mood_roaming, mood_roaming,
                                                         mood_hungry,  mood_sleepy,  mood_digging};
inline constexpr std::array<int, 3> moods_after_eating = {mood_roaming, mood_sleepy, mood_settled};
inline constexpr std::array<int, 2> moods_after_sleep = {mood_roaming, mood_hungry};
inline constexpr std::array<int, 3> moods_after_digging = {mood_roaming, mood_hungry, mood_sleepy};
// Every `moodchange_period` frames, whatever the dog is doing.
inline constexpr std::array<int, 3> moods_on_change = {mood_roaming, mood_hungry, mood_sleepy};

// Frames.
inline constexpr int eat_period = 90;
inline constexpr int sleep_period = 900;
inline constexpr int first_dig_period = 300;
inline constexpr int dig_period = 900;
inline constexpr int moodchange_period = 900;
inline constexpr int petting_period = 30;
// px.
inline constexpr double eat_reach = 64;      // from a full bowl
inline constexpr double settle_reach = 16;   // from the bed or the dig spot
inline constexpr double petting_reach = 96;  // from the pointer
inline constexpr double dig_legs_reach = 32; // the legs show the digging this close to the spot

class dogger final : public platform::Instance {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "dogger"; }

  int dogid = 0;  // the dog shown: the card's `infocard_id` when the dog was made
  double xscale_base = 3, yscale_base = 3;  // three times the dog's catalogue scale
  double dogspeed = 4;                      // 4 + the dog's speed modifier, px per frame
  int mood = mood_roaming;
  double spd = 0;  // px per frame
  double dir = 0;  // degrees
  int wander_waiter = 0;  // frames to the next change of direction
  int bark_waiter = 0;    // frames to the next bark
  int eat_timer = eat_period;
  int sleeptimer = sleep_period;
  int digtimer = first_dig_period;
  int moodchange = moodchange_period;
  int lovetimer = 0;   // frames of petting since the last hearts
  // How far its body reaches from its middle, px: it keeps its middle this
  // far inside the fence, so no paw or tail stands over it.
  double body_reach = 0;
  int snoresound = -1;
  double framer = 0;   // frame of the legs and the decoration
  double scalerx = 1, scalery = 1;  // 0.9 while curled up in bed or digging

 private:
  void roam_or_beg(bool begging);
  void behave_hungry();
  void behave_sleepy();
  void behave_digging();
  void dig_once();
  // Heads for the spot at the speed while more than `settle_reach` away;
  // closer, lies down on it, turned its way and curled up. True once down.
  bool settle_at(const pen_furniture* spot, double approach_speed);
};

// How far a body picture reaches from its middle at the scales, turned any
// way, px: the longest of its box's four sides from the origin.
double pen_dog_body_reach(const platform::Sprite* body, double xscale, double yscale);

// Draws one entry of the list, each entry with equal chance.
int pen_mood_draw(std::span<const int> moods);

// The dog in the pen, or null.
dogger* pen_dog();
// Makes the pen dog at its house's door, inside the pen, unless one exists.
void pen_dog_ensure();
// Removes every pen dog; its furniture follows in the next frame.
void pen_dog_remove();
