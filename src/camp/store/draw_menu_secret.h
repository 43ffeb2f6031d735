#pragma once
// The store's secret keypad: a title, the last reward's message, the digits
// typed so far, twelve keys (1 to 9, clear, 0, submit) and "Back to Shop".
// The typed digits and the message are the camp controller's `codestring`
// and `responsestring`, so leaving for the store and coming back keeps what
// was typed (the message goes).
class draw_camp;

// Side of a key and the distance between key origins, px.
inline constexpr double keypad_key_size = 180;
inline constexpr double keypad_key_pitch = 252;

void draw_menu_secret(draw_camp& camp);
