#pragma once
// The SDL satellite libraries are started on first use, once per process.

namespace platform {

bool ensure_sdl_image();
bool ensure_sdl_ttf();
// Writes a message to standard error the first time this key is seen.
void report_once(const char* key, const char* message);

}  // namespace platform
