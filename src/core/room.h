#pragma once
// The size of every room: the portrait view of the phone, in px. Screens lay
// out full-width rows, dividers and the scroll thumb against these edges.
#include "platform/draw/gfx.h"

inline constexpr int room_width = platform::view_width;
inline constexpr int room_height = platform::view_height;
