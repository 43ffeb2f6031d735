#pragma once
// The dogs seen from above: one body per dog id (ids 11 and 74 share one),
// the shared running-legs animation drawn under every body, and the two
// animated overlays. All face right in a 64 x 32 frame with the origin in
// the middle; the run turns them to the heading.
#include <vector>

#include "assets/picture.h"

namespace assets {

inline constexpr int dog_frame_width = 64;
inline constexpr int dog_frame_height = 32;
// Frames of the running legs, and so of every overlay drawn with them.
inline constexpr int dog_leg_frames = 8;

// The ids that have a body picture of their own: 1 to 81 but 74, and 224 to 227.
std::vector<int> dog_body_ids();

void paint_dog_bodies(const picture_sink& sink);  // dog_body_<id>
void paint_dog_legs(const picture_sink& sink);    // dog_legs
void paint_dog_overlays(const picture_sink& sink);  // dog_overlay_36, dog_overlay_225

}  // namespace assets
