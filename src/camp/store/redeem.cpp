/*
 * Turns a typed code into a reward, at most once per code. `redeem` drives it: a code not yet in
 * `global.redeemed_array` is looked up by `find_reward`, which names the kind of reward and its
 * row, and `grant` then changes the player's state, saves it, sets the message and starts the
 * burst. Only after that is the code recorded as used and the record saved. The sound and the
 * refusal's sparks depend on the one `success` flag.
 */
#include "camp/store/redeem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "assets/registry.h"
#include "camp/store/reward_codes.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "platform/loop/rng.h"
#include "team/dog_yard.h"
#include "team/sled_yard.h"

namespace {

constexpr int launchday_sled_id = 104;
constexpr int bethel_sled_id = 14;
// `grant` spells this amount out in its message as plain text, so the two must change together.
constexpr double cash_reward = 4510;
constexpr double shared_cash = 2500;
constexpr double village_cash = 1000;
constexpr int food_reward = 500;
constexpr int repair_kit_reward = 3;
constexpr std::string_view food_picture = "food";

// Same order as `reward_dog_names`, since one index picks the code, the dog id and the message.
constexpr std::array<std::string_view, reward_dogs> dog_messages = {
    "Mik Joins the Battle!", "Grace still runs!", "PENNY! COME!! C'MERE!!", "LUKE! Cmere dog."};

// `none` is the default of `reward_match`, so an empty match means a refusal.
enum class reward_kind { none, cash, launchday_sled, shared, bethel_sled, village, food, dog, repair_kits };

struct reward_match {
  reward_kind kind = reward_kind::none;
  int index = 0;  // the village or the dog
};

// Compares whole texts and returns the first row that fits. In a table that passed
// `read_reward_codes` all codes are distinct and none is empty, so the order of the tests does not
// matter there and an empty line matches nothing.
reward_match find_reward(const reward_codes& codes, const std::string& code) {
  if (code == codes.cash) return {reward_kind::cash};
  if (code == codes.launchday_sled) return {reward_kind::launchday_sled};
  if (std::find(codes.shared.begin(), codes.shared.end(), code) != codes.shared.end()) return {reward_kind::shared};
  if (code == codes.bethel_sled) return {reward_kind::bethel_sled};
  for (int i = 0; i < reward_villages; ++i)
    if (code == codes.villages[static_cast<std::size_t>(i)]) return {reward_kind::village, i};
  if (code == codes.food) return {reward_kind::food};
  for (int i = 0; i < reward_dogs; ++i)
    if (code == codes.dogs[static_cast<std::size_t>(i)]) return {reward_kind::dog, i};
  if (code == codes.repair_kits) return {reward_kind::repair_kits};
  return {};
}

void money_burst(double x, double y) { spawn_particle_money(x, y, 15, 32, 2); }
void heart_burst(double x, double y) { spawn_particle_love(x, y, 15, 32, 2); }
// Five of the picture flying apart, all turning at one random rate.
void picture_burst(double x, double y, std::string_view role) {
  const double spin = platform::rng().random_real(-4, 4);
  spawn_particle_multi(x, y, 5, 400, 1, assets::sprite(role), spin);
}

void give_sled(int sled_id, double x, double y) {
  sledyard_sled_add(sled_id);
  io_export_sleds();
  picture_burst(x, y, get_sled(sled_id).sled_sprite);
}

// Food to the brim and some cash: the shared codes and the village codes.
void fill_up(double cash) {
  // Sets the food to the maximum rather than adding to it. Food and money are saved by separate
  // calls, so both exports are needed.
  global.food_player = global.food_player_max;
  global.money_player += cash;
  io_export_money();
  io_export_player();
}

void grant(const reward_match& match, const std::string& code, std::string& responsestring, double x, double y) {
  switch (match.kind) {
    case reward_kind::cash:
      global.money_player += cash_reward;
      io_export_money();
      responsestring = "I'm SHOCKED (have $4,510)";
      money_burst(x, y);
      break;
    case reward_kind::launchday_sled:
      give_sled(launchday_sled_id, x, y);
      responsestring = "LAUNCH DAY!!";
      break;
    case reward_kind::shared:
      // Looks the code up again in the same active table and does the whole grant itself, message
      // and bursts included. The result can be ignored, because `find_reward` has just found the
      // code there.
      twittercodes(code, responsestring, x, y);
      break;
    case reward_kind::bethel_sled:
      give_sled(bethel_sled_id, x, y);
      responsestring = "Welcome to B-Town";
      break;
    case reward_kind::village:
      fill_up(village_cash);
      responsestring = "Thank You " + std::string(reward_village_names[static_cast<std::size_t>(match.index)]) + "!";
      heart_burst(x, y);
      money_burst(x, y);
      break;
    case reward_kind::food:
      // On top of whatever is there: this one may pass the store's maximum.
      global.food_player += food_reward;
      io_export_player();
      responsestring = "FOOD!!";
      heart_burst(x, y);
      break;
    case reward_kind::dog: {
      // Dog ids run on from `dog_reward_first` in table order: index 1 is Grace, dog 225, with the
      // message "Grace still runs!".
      const int dog_id = dog_reward_first + match.index;
      dogyard_dog_add(dog_id);
      io_export_dogs();
      responsestring = std::string(dog_messages[static_cast<std::size_t>(match.index)]);
      picture_burst(x, y, get_dog(dog_id).dog_sprite);
      break;
    }
    case reward_kind::repair_kits:
      global.repairkits_player += repair_kit_reward;
      io_export_player();
      responsestring = "Have some Repair Kits";
      heart_burst(x, y);
      break;
    // `redeem` does not call `grant` for this kind; the case is here so that the switch covers the
    // whole enum.
    case reward_kind::none:
      break;
  }
}

void play(std::string_view role) { sound_play_level(assets::sound(role), global.volume_sfx, 0); }

}  // namespace

int check_redeemed(const std::string& code) {
  const auto& redeemed = global.redeemed_array;
  return std::find(redeemed.begin(), redeemed.end(), code) == redeemed.end() ? 1 : 0;
}

void add_redeemed(const std::string& code) { global.redeemed_array.push_back(code); }

// Does not record the code as used; on the keypad's path `redeem` does that after `grant` returns.
bool twittercodes(const std::string& code, std::string& responsestring, double x, double y) {
  const reward_codes* codes = active_reward_codes();
  if (!codes || std::find(codes->shared.begin(), codes->shared.end(), code) == codes->shared.end()) return false;
  fill_up(shared_cash);
  responsestring = "Have some Food and Cash!";
  picture_burst(x, y, food_picture);
  money_burst(x, y);
  return true;
}

bool redeem(const std::string& code, std::string& responsestring, const platform::Box& submit_key) {
  // Cleared before `code` is read, so the two arguments must not be the same string.
  responsestring.clear();
  // Stays false on three paths that all end in the same refusal: the code was used before, there
  // is no active table, or no row matches.
  bool success = false;
  if (check_redeemed(code) == 1) {
    const reward_codes* codes = active_reward_codes();
    const reward_match match = codes ? find_reward(*codes, code) : reward_match{};
    if (match.kind != reward_kind::none) {
      grant(match, code, responsestring, (submit_key.left + submit_key.right) / 2, (submit_key.top + submit_key.bottom) / 2);
      success = true;
      // Recorded after `grant` has saved the reward, so a stop between the two leaves the player
      // with the reward and the code unspent.
      add_redeemed(code);
    }
    io_export_redeemed();
  }
  if (success) {
    play("reward");
  } else {
    play("refusal");
    spawn_particle_generic(submit_key.left, submit_key.top, 15, 400, 2, keypad_refusal_red);
  }
  return success;
}
