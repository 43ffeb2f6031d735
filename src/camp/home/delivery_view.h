#pragma once
// The delivery screen (`menu_state` "deliv"): the five deliveries of the
// board, a paid shuffle of the board, and "Play >" held to start the chosen
// delivery.
#include <string>
#include <vector>

class draw_camp;

void draw_camp_deliv(draw_camp& camp);

// The lines of a delivery's block on the screen, title first.
std::vector<std::string> delivery_block_lines(int slot);

// Why a delivery cannot start ("Repair sled!", "Not Enough Food!"), or ""
// when it can.
std::string delivery_refusal(int slot);
