#pragma once
// The explorable camp's use prompt: a building near the walker sets it every
// frame, the walker draws it and clears it, so it shows only while something
// keeps asking for it.
#include <string>

// Sets `hud_draw_prompt` to the title and `hud_draw_prompt_sub` to the
// second line.
void set_hudprompt(const std::string& title, const std::string& subtitle);
