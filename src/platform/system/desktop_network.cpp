/*
 * Reports the network as present every time it is asked.
 */
#include "platform/system/network.h"

namespace platform {

bool network_online() { return true; }

}  // namespace platform
