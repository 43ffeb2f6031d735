#pragma once
// The one place the rooms get their pictures, fonts and sounds, by role.
// Nothing else loads a file or builds a picture. `load` paints every picture
// and synthesises every sound once at start-up; afterwards each lookup is a
// table read.
//
// An unknown picture role gives a magenta box, an unknown sound role gives
// -1 (which plays nothing); each unknown role is reported once on standard
// error. The sprites belong to the Gfx they were loaded into, so `load`
// must run again after that Gfx is replaced.
#include <string>
#include <string_view>
#include <vector>

#include "assets/fonts.h"

namespace platform {
class Gfx;
class Audio;
struct Sprite;
struct Font;
}  // namespace platform

namespace assets {

void load(platform::Gfx& gfx, platform::Audio& audio);
bool loaded();

// Never null once loaded: the picture of the role, the blank picture for
// "empty" or "", and the magenta placeholder for a role nobody drew.
const platform::Sprite* sprite(std::string_view role);
bool has_sprite(std::string_view role);
const platform::Sprite* placeholder_sprite();

// The face of a font role; null only when no font at all is installed.
const platform::Font* font(font_role role);

// The sound number of a role, or -1 for an unknown role.
int sound(std::string_view role);

// Every role, in the order they were made.
std::vector<std::string> sprite_roles();
std::vector<std::string> sound_roles();

// Milliseconds the last `load` took: until every picture was painted and
// handed to the graphics layer (the sounds are synthesised meanwhile), then
// handing the sounds to the audio layer, then opening the fonts.
struct load_timing {
  double pictures_ms = 0, sounds_ms = 0, fonts_ms = 0;
};
load_timing last_load_timing();

}  // namespace assets
