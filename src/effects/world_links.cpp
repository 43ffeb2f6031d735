/*
 * Keeps one table of callbacks through which the effects reach the sled, the walker and the pen
 * dog. Setters replace a whole entry; getters call the stored finder anew each time and treat a
 * destroyed object as absent, so callers need only test for an empty answer.
 */
#include "effects/world_links.h"

#include <utility>

namespace {

struct links {
  trail_sled_link sled;
  camp_walker_link walker;
  std::function<const platform::Instance*()> pen_dog;
};

// At namespace scope, not a function's static: every snow clump and fleck
// of the trail reaches it several times a frame, and nothing links before
// main.
links all_links;

links& table() { return all_links; }

}  // namespace

void set_trail_sled_link(trail_sled_link link) { table().sled = std::move(link); }

platform::Instance* trail_sled() {
  const trail_sled_link& link = table().sled;
  if (!link.find) return nullptr;
  platform::Instance* sled = link.find();
  return sled && !sled->destroyed() ? sled : nullptr;
}

double trail_scroll_speed() {
  platform::Instance* sled = trail_sled();
  if (!sled || !table().sled.finalspeed) return 0;
  return table().sled.finalspeed(*sled);
}

// Works on the sled the caller already holds, without looking it up again; does nothing when no
// callback is linked.
void trail_sled_regain_package(platform::Instance& sled) {
  if (table().sled.regain_package) table().sled.regain_package(sled);
}

void set_camp_walker_link(camp_walker_link link) { table().walker = std::move(link); }

std::optional<camp_walker_motion> camp_walker() {
  const camp_walker_link& link = table().walker;
  if (!link.find) return std::nullopt;
  const platform::Instance* walker = link.find();
  if (!walker || walker->destroyed()) return std::nullopt;
  camp_walker_motion motion;
  // A missing callback leaves its field at 0. A walker at speed 0 still yields a value:
  // `particle_multiple` then sets its speed to 0, whereas with no walker it keeps its last
  // movement.
  if (link.heading) motion.heading = link.heading(*walker);
  if (link.speed) motion.speed = link.speed(*walker);
  return motion;
}

void set_pen_dog_link(std::function<const platform::Instance*()> find_first) {
  table().pen_dog = std::move(find_first);
}

const platform::Instance* first_pen_dog() {
  if (!table().pen_dog) return nullptr;
  const platform::Instance* dog = table().pen_dog();
  // When the finder returns a destroyed dog the answer is null; no other dog is looked for.
  return dog && !dog->destroyed() ? dog : nullptr;
}

void clear_world_links() {
  table().sled = {};
  table().walker = {};
  table().pen_dog = {};
}
