#pragma once
// Review sheets of the whole art and sound set: every picture frame drawn
// with its role onto 768 x 1366 PNG sheets, and every sound as a WAV file
// named by its role.
#include <string>

namespace platform {
class Gfx;
}

namespace assets {

// Loads nothing: call after `load` on the same Gfx. Draws into the Gfx's
// view and saves it; with more than one sheet the files are FILE-1.png,
// FILE-2.png... (FILE being the path without ".png"). False when a file
// cannot be written.
bool write_contact_sheet(platform::Gfx& gfx, const std::string& path);

// Writes DIR/<role>.wav for every sound, making DIR if needed.
bool write_sound_sheet(const std::string& directory);

}  // namespace assets
