/*
 * Names a screenshot after the local time and has the graphics service write it where storage
 * says.
 */
#include "core/screenshot.h"

#include <cmath>

#include "platform/draw/gfx.h"
#include "platform/files/storage.h"
#include "platform/services.h"

std::string screenshot_name(const platform::DateTime& when) {
  // The fraction is cut off, not rounded: 59.9 gives 59, never 60.
  const int second = static_cast<int>(std::floor(when.second));
  return "screenshot--" + std::to_string(when.year) + "-" + std::to_string(when.month) + "-" +
         std::to_string(when.day) + std::to_string(second) + ".png";
}

void screenshot() {
  const platform::Services& services = platform::services();
  if (!services.gfx || !services.clock || !services.storage) return;
  const std::string path = services.storage->path(screenshot_name(services.clock->local_now()));
  // With an empty path nothing is written.
  if (!path.empty()) services.gfx->save_png(path);
}
