#pragma once
// Where particles, decorations and weather get their pictures and sounds:
// the asset registry, by role. A room that wants other art (a test with
// pictures of known size, a sound table of its own) stands its lookups in
// front of the registry; an empty lookup falls back to the registry again.
//
// The roles the effects use:
//   pictures  particle_generic, particle_snow, particle_boost, cargo_package,
//             particle_heart, particle_money, particle_sleep, bird,
//             snow_clump, snowfall, floor; snowfall_shadow where the art
//             has it
//   sounds    snow_crunch_1 to snow_crunch_5, pickup_cargo
#include <functional>
#include <string_view>

namespace platform {
struct Sprite;
}

using effect_sprite_lookup = std::function<const platform::Sprite*(std::string_view role)>;
using effect_sound_lookup = std::function<int(std::string_view role)>;

void set_effect_art(effect_sprite_lookup sprites, effect_sound_lookup sounds);

// The picture of a role (null only while nothing is loaded) and the sound
// number of a role (-1, which plays nothing, for an unknown one).
const platform::Sprite* effect_sprite(std::string_view role);
int effect_sound(std::string_view role);
// The picture of a role that the art may lack: null when it has none, so
// the caller can make do without it.
const platform::Sprite* effect_sprite_if_any(std::string_view role);

// A random frame of the picture, 0 for none.
int random_frame(const platform::Sprite* sprite);
