#pragma once
// The paragraph of the crash screen for each kind of crash.
#include <string>
#include <string_view>

// "broken": a delivery ended by a crash; "scratch": a race abandoned.
// Empty for any other kind.
std::string get_deadstring(std::string_view kind);
