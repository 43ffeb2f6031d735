#pragma once
// What the sled shows and throws off beyond its own picture: the picture
// roles of team, load and musher, its headlamp at night, the particles of
// its sled and the package it loses, and the objects of the developer keys.
#include <string>
#include <string_view>

#include "platform/loop/instance.h"

// Picture roles. Every run picture faces right (heading 0) and is turned to
// the heading when drawn.
inline constexpr std::string_view dog_legs_role = "dog_legs";          // shared running legs, animated
inline constexpr std::string_view cargo_package_role = "cargo_package";  // one lost-cargo package
inline constexpr std::string_view headlamp_role = "light_headlamp";    // the night light's shape

// "model_musher_0" (no look chosen yet) to "model_musher_3": stacked slices,
// bottom first.
std::string musher_model_role(int player_gender);

// The sled's headlamp with the night lighting: scale 2 by 2, #FFFF00, no
// flicker; and its place each drawn frame (scale 4 by 3, turned to the heading).
class player;
void register_headlamp(player& sled);
void update_headlamp(player& sled, double heading);
// Readies the pictures a night run's first frames draw of the headlamp
// (and of a rival's, which shines the same way), heading straight ahead.
void prepare_headlamp_ahead();

// One call's worth of sled particles (`spawn_particle_multi`): the picture
// role, a direction above 360 for each its own way, scale and spin.
void sled_particles(double x, double y, int count, double direction, double scale, std::string_view picture,
                    double spin);

// A package thrown off the sled; it lands on the trail and can be picked up again.
void throw_package(double x, double y);

// The developer keys' objects.
enum class test_object { lostcargo, food, cash, repairkit, specialcargo, racer };
void spawn_test_object(test_object kind, double x, double y);
