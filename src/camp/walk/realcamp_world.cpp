/*
 * Turns a camp part and a position into a live instance of the matching class, and registers that
 * maker along with the walker's type. Nothing is created at registration; instances appear only
 * when the maker is called.
 */
#include "camp/walk/realcamp_world.h"

#include "camp/walk/realcamp_active.h"
#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_floor.h"
#include "camp/walk/realcamp_overlay.h"
#include "camp/walk/realcamp_player.h"
#include "core/instance_create.h"
#include "effects/world_links.h"

namespace {

platform::Instance* make_part(realcamp_part part, double x, double y) {
  switch (part) {
    case realcamp_part::player: {
      realcamp_player* walker = instance_create<realcamp_player>(x, y);
      // The overlay is tied to its walker by id, so the walker must exist first; if none was
      // created, no overlay is made and null is returned.
      if (walker) instance_create<realcamp_overlay>(0, 0, walker->id());
      return walker;
    }
    case realcamp_part::stables: return instance_create<realcamp_stables>(x, y);
    case realcamp_part::dogfeeder: return instance_create<realcamp_dogfeeder>(x, y);
    case realcamp_part::dogfeeder_extra: return instance_create<realcamp_dogfeeder_extra>(x, y);
    case realcamp_part::deliverystation: return instance_create<realcamp_deliverystation>(x, y);
    case realcamp_part::store: return instance_create<realcamp_store>(x, y);
    case realcamp_part::workshop: return instance_create<realcamp_workshop>(x, y);
    case realcamp_part::racestart: return instance_create<realcamp_racestart>(x, y);
    case realcamp_part::floor: return instance_create<realcamp_floor>(x, y);
  }
  // Reached only by a value outside the cases above; the caller then gets null.
  return nullptr;
}

}  // namespace

void install_realcamp() {
  set_realcamp_maker(make_part);
  link_camp_walker<realcamp_player>();
}
