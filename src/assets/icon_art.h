#pragma once
// The game's icon, for the desktop entry and the installed package: a sled
// dog running over the snow under the northern lights and the moon, on a
// rounded square of night sky.
#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int icon_size = 256;  // px each way

// 0xAARRGGBB, straight alpha, icon_size × icon_size; clear outside the square.
std::vector<std::uint32_t> paint_icon();

}  // namespace assets
