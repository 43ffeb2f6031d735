/*
 * Wraps finished canvases as pictures for a sink, and keeps the list of painters, which callers
 * can run in turn or pick from by position.
 */
#include "assets/picture.h"

#include "assets/cargo_art.h"
#include "assets/dog_art.h"
#include "assets/model_art.h"
#include "assets/ui_art.h"
#include "assets/particle_art.h"
#include "assets/village_art.h"
#include "assets/sled_art.h"
#include "assets/title_art.h"
#include "assets/trail_art.h"

namespace assets {

void emit(const picture_sink& sink, std::string role, const canvas& art, double xorigin, double yorigin,
          std::optional<platform::Box> bbox) {
  picture made;
  made.role = std::move(role);
  made.width = art.width();
  made.height = art.height();
  made.frames = art.frames();
  made.pixels = art.argb();
  made.xorigin = xorigin;
  made.yorigin = yorigin;
  made.bbox = bbox;
  sink(std::move(made));
}

// The registry numbers its cache sections by place in this list, after the sound groups, so
// adding, removing or moving a painter changes which section belongs to which.
const std::vector<picture_painter>& picture_painters() {
  static const std::vector<picture_painter> painters = {
      paint_dog_bodies, paint_dog_legs, paint_dog_overlays, paint_sleds, paint_maker_marks, paint_trail,
      paint_particles, paint_villages, paint_races, paint_cargo, paint_models, paint_title_night, paint_title_day, paint_interface,
  };
  return painters;
}

void paint_all_pictures(const picture_sink& sink) {
  for (picture_painter painter : picture_painters()) painter(sink);
}

}  // namespace assets
