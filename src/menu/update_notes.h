#pragma once
// The release notes of this version, shown by the menu's "update" view.
#include <string_view>

inline constexpr std::string_view update_notes_heading = "1.2.6 -- Update Notes";

// One text, one note a line, each line beginning with "-".
std::string_view update_notes_text();
