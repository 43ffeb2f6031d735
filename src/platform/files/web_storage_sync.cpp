#include <emscripten.h>

#include "platform/files/storage_sync.h"

namespace platform {

// The save folder is IndexedDB mounted into the file system (the page's
// start-up script mounts it and reads it in before the game starts). A copy
// to IndexedDB runs in the background; one asked for while another runs is
// made after it, so the last save always reaches the browser's storage.
void storage_changed() {
  EM_ASM({ Module.kivraSaveStorage(); });
}

}  // namespace platform
