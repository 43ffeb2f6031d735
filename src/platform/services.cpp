/*
 * Keeps the table in a function-local static, built on first call.
 */
#include "platform/services.h"

namespace platform {

Services& services() {
  static Services table;
  return table;
}

}  // namespace platform
