#pragma once
// The game's icon, for the desktop entry, the installed package and the web
// page: a sled dog running over the snow under the northern lights and the
// moon, on a rounded square of night sky. The full-bleed shape fills its
// whole square and keeps the scene inside the middle 80 %, so a phone may
// cut it to a circle or any rounded shape of its own.
#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int icon_size = 256;  // px each way, the desktop's
inline constexpr int icon_size_min = 16;
inline constexpr int icon_size_max = 1024;

enum class icon_shape { rounded, full_bleed };

// 0xAARRGGBB, straight alpha, size × size (clamped to the bounds above);
// rounded: clear outside the square's rounded corners.
std::vector<std::uint32_t> paint_icon(int size = icon_size, icon_shape shape = icon_shape::rounded);

}  // namespace assets
