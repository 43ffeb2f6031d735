/*
 * Keeps a single process-wide page cover that the setter overwrites whole and the getter returns
 * by reference.
 */
#include "platform/system/page_cover.h"

namespace platform {

namespace {
PageCover& current() {
  static PageCover cover;
  return cover;
}
}  // namespace

const PageCover& page_cover() { return current(); }
void set_page_cover(const PageCover& cover) { current() = cover; }

}  // namespace platform
