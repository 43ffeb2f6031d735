/*
 * Picks the line of advice to show for a given day. The weekday is looked at first, and the tip
 * table is read only when neither the Friday nor the Saturday notice applies. The one-argument
 * form supplies the device's local date and hands over to the dated form.
 */
#include "catalogue/tips.h"

#include <algorithm>
#include <array>

#include "platform/services.h"

namespace {

// The tip about slots is two adjacent literals that join into one entry. A comma lost between two
// tips would join them the same way and leave a null pointer at the end of the array, from which
// no std::string can be built.
constexpr std::array<const char*, tip_count> tips = {
    "Agility lets your dog team move side to side faster. Handy when a moose wanders onto the trail.",
    "Speed gets your team to the village sooner, so you can run more jobs in a day.",
    "Durability lets your team take more hits before the sled gives out.",
    "The dogs for sale in the store change every day. Check back often for a new teammate.",
    "Yellowed, rotten ice breaks easily. Steer around it whenever you can.",
    "Green bills on race trails are extra money. Grab them as you pass!",
    "Buy repair kits in the store, and a crashed run can carry on from where it stopped.",
    "Glowing cargo can hold food, cash, repair kits, sleds or even dogs.",
    "Tap the cargo you recovered on the delivery report to learn more about it.",
    "Swap dogs around in the dog yard to change how your team handles.",
    "The secret keypad in the store takes codes that we post on our social media pages.",
    "Weekly races run every Saturday, and special races come on most holidays.",
    "New sleds arrive in the store every Friday, so bring your wallet.",
    "Swap sleds in the sled yard. Some sleds have special abilities worth having.",
    "Ostra the sled trader sells a few sleds, and on Fridays pays extra for the sleds you no longer want.",
    "Stats are weighted by slot: put your fastest dogs at wheel, your quickest at swing and your smartest in "
    "the lead.",
    "A smart lead dog steers faster and helps the whole team run faster.",
};

// Must match the numbering that `weekday()` returns.
constexpr int friday = 5;
constexpr int saturday = 6;

}  // namespace

std::string get_dailytip(int tip_id, const platform::DateTime& today) {
  const int weekday = today.weekday();
  if (weekday == friday) return "Ostra's Sledstore is open today! Check in the $tore today!";
  if (weekday == saturday) return "Weekly Race is available! Race today for big rewards!";
  // Clamping keeps the index inside the table: -1 gives the first tip and 17 gives the last, index
  // 16.
  return tips[static_cast<std::size_t>(std::clamp(tip_id, 0, tip_count - 1))];
}

std::string get_dailytip(int tip_id) {
  // The clock may be absent, and without a date neither notice can be chosen, so the line below
  // repeats the clamped lookup.
  if (const platform::Clock* clock = platform::services().clock) return get_dailytip(tip_id, clock->local_now());
  return tips[static_cast<std::size_t>(std::clamp(tip_id, 0, tip_count - 1))];
}
