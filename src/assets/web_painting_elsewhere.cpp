// The web page's side of painting in a worker (web/painter.js): the page
// runs a second instance of this program's wasm there, which paints a
// section with `kivra_paint_section`; the bytes come back to the main
// thread into the stepped load through `kivra_section_room` and
// `kivra_section_arrived`.
#include <emscripten.h>

#include <cstdint>

#include "assets/art_cache.h"
#include "assets/painting_elsewhere.h"

namespace assets {

namespace {
stepped_load* receiving = nullptr;
}

cache::section_bytes& last_painted() {
  static cache::section_bytes made;
  return made;
}

bool paint_elsewhere(stepped_load& load, const std::vector<std::size_t>& sections) {
  receiving = &load;
  std::vector<int> indices(sections.begin(), sections.end());
  return EM_ASM_INT({
           if (!Module.kivraPaintElsewhere) return 0;
           return Module.kivraPaintElsewhere(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1))) ? 1 : 0;
         },
         indices.data(), static_cast<int>(indices.size())) != 0;
}

}  // namespace assets

extern "C" {

// In the painting worker: one section made afresh, and its size; its bytes
// stay until the next is made.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kivra_paint_section(int index) {
  assets::last_painted() = {};
  if (index >= 0) assets::make_section(static_cast<std::size_t>(index), assets::last_painted());
  return assets::last_painted().bytes().data();
}

EMSCRIPTEN_KEEPALIVE int kivra_painted_size() { return static_cast<int>(assets::last_painted().bytes().size()); }

// On the main thread: where a section painted in the worker goes, and that it is there.
EMSCRIPTEN_KEEPALIVE std::uint8_t* kivra_section_room(int index, int size) {
  if (!assets::receiving || index < 0 || size < 0) return nullptr;
  return assets::receiving->room(static_cast<std::size_t>(index), static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE void kivra_section_arrived(int index) {
  if (assets::receiving && index >= 0) assets::receiving->arrived(static_cast<std::size_t>(index));
}

// The worker failed: the main thread makes what did not come.
EMSCRIPTEN_KEEPALIVE void kivra_paint_here() {
  if (assets::receiving) assets::receiving->make_here();
}
}
