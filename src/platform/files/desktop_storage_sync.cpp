#include "platform/files/storage_sync.h"

namespace platform {

// The rename in `Storage` is already made durable with fsync.
void storage_changed() {}

}  // namespace platform
