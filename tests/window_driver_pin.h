#pragma once
// Keeps the libraries a window's driver has loaded with thread-local storage
// (the GL driver's dispatch and the software GL behind the offscreen window)
// loaded until the process ends. The driver unloads them when its window
// goes, and the leak checker, scanning every thread's storage at the end,
// can then follow a stale entry into memory that is gone and crash, however
// cleanly the test ran. Call it once a window is open.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace window_driver_pin {

inline void keep_loaded() {
  std::vector<std::string> with_storage;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) -> int {
        if (!info->dlpi_name || !*info->dlpi_name) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i)
          if (info->dlpi_phdr[i].p_type == PT_TLS) {
            static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            break;
          }
        return 0;
      },
      &with_storage);
  // Loaded already: opened once more, never to be closed, and kept.
  for (const std::string& path : with_storage) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace window_driver_pin
