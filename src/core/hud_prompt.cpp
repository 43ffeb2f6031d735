/*
 * Copies both prompt lines into the shared state, overwriting earlier ones.
 */
#include "core/hud_prompt.h"

#include "core/game_state.h"

void set_hudprompt(const std::string& title, const std::string& subtitle) {
  global.hud_draw_prompt = title;
  global.hud_draw_prompt_sub = subtitle;
}
