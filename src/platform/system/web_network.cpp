/*
 * Counts as online unless the browser's navigator.onLine is exactly false; an undefined value
 * means online.
 */
#include <emscripten.h>

#include "platform/system/network.h"

namespace platform {

bool network_online() {
  return EM_ASM_INT({ return navigator.onLine === false ? 0 : 1; }) != 0;
}

}  // namespace platform
