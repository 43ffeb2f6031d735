#pragma once
// The user's cache folder: where a program keeps what it can make again
// (prepared pictures and sounds), apart from the files it must never lose.
#include <string>
#include <string_view>

namespace platform {

// $XDG_CACHE_HOME/<program>, else $HOME/.cache/<program>; empty when neither
// variable gives an absolute folder.
std::string user_cache_dir(std::string_view program);

// Makes the folder and its parents; true when it exists afterwards.
bool make_folder(const std::string& folder);

}  // namespace platform
