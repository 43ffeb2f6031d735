#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/dog_yard/dog_yard.h"
#include "camp/dog_yard/pen_dog.h"
#include "camp/draw_camp.h"
#include "catalogue/dog_catalogue.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/draw_bar.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/room.h"
#include "effects/particle_spawn.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "team/stat_words.h"
#include "team/team_exchange.h"

namespace {

using assets::font_role;

constexpr double name_top = 10;
constexpr double text_top = 528;  // below the pen
constexpr double add_box_width = 400;
constexpr double assign_box_width = 700;
constexpr double assign_spacing = 96;
constexpr double sale_bar_thickness = 64;
constexpr int sale_hold_frames = 120;
constexpr double kennel_scale = 1.5;
constexpr double word_gap = 6;  // between the lines of a stat or position block, px
// The sale line's box is as wide as this text, whatever the dog is called.
constexpr std::string_view sale_box_text = "Sell -----------------------------------";
constexpr std::string_view sound_cash = "cash_chime";

constexpr platform::Color pen_snow = platform::Color::hex(0xA3B6C7);
constexpr platform::Color pen_shade = platform::Color::hex(0x93A7BA);
constexpr platform::Color fence_wood = platform::Color::hex(0x7A5234);
constexpr platform::Color fence_dark = platform::Color::hex(0x4A2E1A);

// The harness places as the assign lines name them.
struct assign_line {
  team_slot slot;
  const char* label;
};
constexpr assign_line assign_lines[] = {
    {team_slot::lead, "Assign Team Lead"},     {team_slot::lswing, "Assign Left Swing"},
    {team_slot::rswing, "Assign Right Swing"}, {team_slot::lwheel, "Assign Left Wheel"},
    {team_slot::rwheel, "Assign Right Wheel"},
};

// What a team dog's place does to it: the weights the team's stats give
// that place (the lead steers at 1.3, the left wheel dog pulls at 1.1).
struct position_block {
  team_slot slot;
  std::array<const char*, 3> lines;
};
constexpr position_block position_blocks[] = {
    {team_slot::lead, {"Position: Lead Dog", "1.3 x Agility Multiplier", ".9 x Speed Multiplier"}},
    {team_slot::lswing, {"Position: Left Swing Dog", "1.5 x Agility Multiplier", "1 x Speed Multiplier"}},
    {team_slot::rswing, {"Position: Right Swing Dog", "1.5 x Agility Multiplier", "1 x Speed Multiplier"}},
    {team_slot::lwheel, {"Position: Left Wheel Dog", ".9 x Agility Multiplier", "1.1 x Speed Multiplier"}},
    {team_slot::rwheel, {"Position: Right Wheel Dog", ".9 x Agility Multiplier", "1.5 x Speed Multiplier"}},
};

platform::Box one_line_box(double x, const platform::Box& text, double width) {
  return finger_sized(platform::Box{x, text.top, x + width, text.top + camp_line_height(font_role::hud)});
}

// Trodden snow inside a rail fence with a post every so often.
void draw_pen_ground() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->set_alpha(1);
  gfx->set_color(pen_snow);
  gfx->draw_rectangle(pen_left, pen_top, pen_right, pen_bottom, false);
  gfx->set_color(pen_shade);
  gfx->draw_rectangle(pen_left, pen_bottom - 24, pen_right, pen_bottom, false);
  gfx->set_color(fence_dark);
  gfx->draw_rectangle(pen_left - 3, pen_top - 3, pen_right + 3, pen_bottom + 3, true);
  gfx->set_color(fence_wood);
  for (double inset : {0.0, 1.0, 2.0}) {
    gfx->draw_rectangle(pen_left - inset, pen_top - inset, pen_right + inset, pen_bottom + inset, true);
  }
  const auto post = [gfx](double x, double y) {
    gfx->set_color(fence_dark);
    gfx->draw_circle(x, y, 7, false);
    gfx->set_color(fence_wood);
    gfx->draw_circle(x, y, 5, false);
  };
  const int posts_across = 8, posts_down = 4;
  for (int i = 0; i <= posts_across; ++i) {
    const double x = pen_left + (pen_right - pen_left) * i / posts_across;
    post(x, pen_top);
    post(x, pen_bottom);
  }
  for (int i = 1; i < posts_down; ++i) {
    const double y = pen_top + (pen_bottom - pen_top) * i / posts_down;
    post(pen_left, y);
    post(pen_right, y);
  }
  gfx->set_color(platform::c_white);
}

void leave_card(draw_camp& camp) {
  dogyard_close_card(camp);
  camp_sound(sound_menu_tap, 0);
  clear_pending_input();
  pen_dog_remove();
}

// Description, the four stat words with the kennel picture beside them;
// returns the y of the actions.
double draw_card_text(const dog_record& dog) {
  double y = camp_text(camp_margin, text_top, dog.dog_desc, font_role::small).bottom + 32;
  const double words_top = y;
  const std::string words[] = {
      "Speed: " + calc_speedstring(dog.dog_speedmod),
      "Agility: " + calc_agilitystring(dog.dog_agilitymod),
      "Durability: " + calc_durabilitystring(dog.dog_durabilitymod),
      "Intelligence: " + calc_intelstring(dog.dog_int),
  };
  for (const std::string& line : words) y = camp_text(camp_margin, y, line, font_role::small).bottom + word_gap;
  if (!is_empty_picture(dog.dog_kennel)) {
    const platform::Sprite* kennel = assets::sprite(dog.dog_kennel);
    const double middle = (words_top + y) / 2;
    draw_picture_right(dog.dog_kennel, room_width - camp_margin, middle + kennel->height * kennel_scale / 2,
                       kennel_scale, 1);
  }
  return y + spacing_small;
}

// The sale hold: it counts only while the finger is down on the line; a
// finger that slides off keeps what it has while it stays down, and one that
// comes up on the line starts again from nothing. A new touch always starts
// from nothing, so a count left standing never sells on a later short touch.
void update_sale_hold(draw_camp& camp, const platform::Box& box) {
  const platform::Input* input = platform::services().input;
  if (input && input->pointer_pressed()) camp.sellholder.counter = 0;
  if (!cursor_overlaps(box)) return;
  const bool held = input && input->pointer_held();
  if (held && camp.scroll.scrolling == 0)
    camp.sellholder.counter += 1;
  else if (!held)
    camp.sellholder.counter = 0;
}

void sell_the_dog(draw_camp& camp) {
  const double price = dogyard_dog_sell(camp.infocard_count);
  if (price <= 0) return;
  const platform::Input* input = platform::services().input;
  const double x = input ? input->pointer_x() : 0, y = input ? input->pointer_y() : 0;
  spawn_particle_money(x, y, static_cast<int>(std::ceil(price * 0.1)), 32, 1);
  camp_sound(sound_cash, 0);
  dogyard_close_card(camp);
  clear_pending_input();
}

// "Add to Running Team" and the sale line; returns the bottom of the actions.
double draw_spare_actions(draw_camp& camp, const dog_record& dog, double y) {
  const double line = camp_line_height(font_role::hud);
  const double sale_y = y + line + 32;
  const platform::Box add = camp_text(camp_margin, y, "Add to Running Team", font_role::hud);
  platform::Box add_box = one_line_box(camp_margin, add, add_box_width);
  const platform::Box width = camp_text_extent(camp_margin, sale_y, sale_box_text, font_role::hud, -1);
  platform::Box sale_box = one_line_box(camp_margin, width, width.width());
  // The two finger boxes meet halfway between the lines, so a finger is on
  // one or the other.
  if (add_box.bottom > sale_box.top) add_box.bottom = sale_box.top = (add.bottom + sale_y) / 2;
  camp.note_control("Add to Running Team", add_box);
  if (tap_control(add_box, &camp.scroll)) {
    camp.addteam = 1;
    camp_sound(sound_menu_tap, 0);
    clear_pending_input();
  }

  const std::string text = "Sell " + dog.dog_name + " for $" + number_text(dog_sale_price(camp.infocard_id)) + " ?";
  camp.note_control(text, sale_box, control_cost::spends);
  camp.sellholder.maximum = sale_hold_frames;
  update_sale_hold(camp, sale_box);
  const bool sold = camp.sellholder.check();
  camp.sellholder.draw(camp.bar, 0, sale_y + line / 2, 0, room_width, 1, 0.25, camp_yellow, camp_yellow,
                       sale_bar_thickness, 0);
  // A dark copy under the words keeps them readable over the yellow fill.
  camp_text(camp_margin + 2, sale_y + 2, text, font_role::hud, platform::c_black);
  const platform::Box sale = camp_text(camp_margin, sale_y, text, font_role::hud);
  if (sold) sell_the_dog(camp);
  return std::max(sale.bottom, sale_y + line / 2 + sale_bar_thickness / 2);
}

// The five assign lines; returns the bottom of the last. They stand 96 px
// apart, closer (down to a finger's height) where the last would otherwise
// run under the Back plate, since the card does not scroll.
double draw_assign_lines(draw_camp& camp, double y, double back_top) {
  const int gaps = static_cast<int>(std::size(assign_lines)) - 1;
  const double room = back_top - 8 - y - camp_line_height(font_role::hud);
  const double spacing = std::clamp(room / gaps, finger_height, assign_spacing);
  double bottom = y;
  for (const assign_line& line : assign_lines) {
    const std::string text =
        std::string(line.label) + " (Replace " + get_dog(team_slot_dog(line.slot)).dog_name + ")";
    const platform::Box drawn = camp_text(camp_margin, y, text, font_role::hud);
    const platform::Box box = one_line_box(camp_margin, drawn, assign_box_width);
    camp.note_control(line.label, box);
    if (tap_control(box, &camp.scroll) && dogyard_team_exchange(line.slot, camp.infocard_count)) {
      camp_sound(sound_select, 0);
      dogyard_close_card(camp);
      clear_pending_input();
    }
    bottom = drawn.bottom;
    // A line too long for one row takes the room it needs.
    y = std::max(y + spacing, drawn.bottom + 16);
  }
  return bottom;
}

// The place of a team dog and "Swap Dog >"; returns the bottom of the actions.
double draw_team_actions(draw_camp& camp, double y) {
  const std::optional<team_slot> slot = team_slot_holding(camp.infocard_id);
  if (slot) {
    camp.position = std::string(team_slot_key(*slot));
    camp.oldog = team_slot_dog(*slot);
    for (const char* line : dog_position_lines(*slot))
      y = camp_text(camp_margin, y, line, font_role::small).bottom + word_gap;
  }
  y += 32;
  const platform::Box swap = camp_text(camp_margin, y, "Swap Dog >", font_role::menu_item);
  const platform::Box swap_box = finger_sized(platform::Box{swap.left, swap.top, swap.right + 64, swap.bottom});
  if (slot) {
    camp.note_control("Swap Dog >", swap_box);
    if (tap_control(swap_box, &camp.scroll)) {
      camp.dogyard_state = 2;
      camp.scroll.originy = 0;
      camp_sound(sound_menu_tap, 0);
      clear_pending_input();
      pen_dog_remove();
    }
  }
  return swap.bottom;
}

}  // namespace

std::array<const char*, 3> dog_position_lines(team_slot slot) {
  for (const position_block& block : position_blocks)
    if (block.slot == slot) return block.lines;
  return {"", "", ""};
}

void draw_dogyard_card(draw_camp& camp) {
  camp.scroll.scrollable = 0;

  // 6. Back first, so its tap never reaches an action beneath its plate; the
  // card is still drawn whole in this frame and closes after.
  camp.note_control("Back to Dog Yard", camp_back_box("Back to Dog Yard"));
  const bool leave = camp_back_tapped(camp, "Back to Dog Yard") || dogyard_back_key();
  if (leave) clear_pending_input();

  // 1. The name and the pen with its dog.
  const dog_record& dog = get_dog(camp.infocard_id);
  camp_text(camp_margin, name_top, dog.dog_name, font_role::hud);
  draw_pen_ground();
  if (camp.dogyard_state == 1) pen_dog_ensure();

  // 2. What the dog is like, then 3 to 5. what can be done with it.
  const double actions = draw_card_text(dog);
  double bottom = actions;
  if (camp.onteam == 1)
    bottom = draw_team_actions(camp, actions);
  else if (camp.addteam == 1)
    bottom = draw_assign_lines(camp, actions, camp_back_box("Back to Dog Yard").top);
  else
    bottom = draw_spare_actions(camp, dog, actions);
  camp.scroll.scrollbar_boty = bottom;

  draw_camp_back("Back to Dog Yard");
  if (leave) leave_card(camp);
}
