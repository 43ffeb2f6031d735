#include <emscripten.h>

#include <cerrno>

#include "platform/files/storage.h"
#include "platform/files/storage_sync.h"
#include "platform/services.h"

namespace platform {

// The save folder is IndexedDB mounted into the file system (the page's
// start-up script mounts it and reads it in before the game starts). The
// copy to IndexedDB starts once the frame that saved is over, so it never
// meets a temporary file of a save still being made; one asked for while
// another runs is made after it, so the last save always reaches the
// browser's storage.
void storage_changed() {
  EM_ASM({ Module.kivraSaveStorage(); });
}

}  // namespace platform

// The page's copy to the browser's storage failed, even when tried again.
extern "C" EMSCRIPTEN_KEEPALIVE void kivra_storage_failed(int full) {
  platform::Storage* storage = platform::services().storage;
  if (storage && storage->on_lasting_failure) storage->on_lasting_failure(full ? ENOSPC : EIO);
}
