/*
 * Finds pictures and sounds for the effects by role, through lookups that can be swapped or, where
 * none is set, the asset registry.
 */
#include "effects/effect_art.h"

#include <utility>

#include "assets/registry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/rng.h"

namespace {

struct effect_art_lookups {
  effect_sprite_lookup sprites;
  effect_sound_lookup sounds;
};

// Built on first use, so it is ready however early it is called.
effect_art_lookups& lookups() {
  static effect_art_lookups table;
  return table;
}

}  // namespace

void set_effect_art(effect_sprite_lookup sprites, effect_sound_lookup sounds) {
  lookups().sprites = std::move(sprites);
  lookups().sounds = std::move(sounds);
}

const platform::Sprite* effect_sprite(std::string_view role) {
  // A lookup that is set replaces the registry entirely: its answer is returned even when null.
  if (lookups().sprites) return lookups().sprites(role);
  return assets::sprite(role);
}

const platform::Sprite* effect_sprite_if_any(std::string_view role) {
  if (lookups().sprites) return lookups().sprites(role);
  return assets::has_sprite(role) ? assets::sprite(role) : nullptr;
}

int effect_sound(std::string_view role) {
  if (lookups().sounds) return lookups().sounds(role);
  return assets::sound(role);
}

int random_frame(const platform::Sprite* sprite) {
  // A missing or single-frame sprite gives 0 without using up a random number.
  if (!sprite || sprite->frame_count <= 1) return 0;
  return static_cast<int>(platform::rng().random_int(0, sprite->frame_count - 1));
}
