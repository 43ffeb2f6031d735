#pragma once
// Writing a picture in memory as a PNG file, opacity and all.
#include <cstdint>
#include <string>

namespace platform {

// `pixels` are 0xAARRGGBB, straight alpha, row after row. False when the
// file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::uint32_t* pixels);

}  // namespace platform
