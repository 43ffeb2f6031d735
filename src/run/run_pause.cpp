/*
 * Freezes the run under a still picture with a card, and releases it on input. A key only raises
 * pause_asked in step(); the next draw() turns that into pause_now(), which captures the view,
 * adds the card and freezes the runtime, while focus_lost() calls it directly. During the pause
 * draw() counts paused_frames, and step() waits on that count before it offers input first to
 * step_quit_hold() and then to resume(). The still layer belongs to this object, which frees it in
 * resume() or room_end().
 */
#include "run/run_pause.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/draw_bar.h"
#include "core/hold_hint.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

constexpr double dim_alpha = 0.6;
constexpr double title_y = room_height * 0.42;
constexpr double hint_y = title_y + 110;
constexpr const char* quit_label = "Hold to Quit Game";
constexpr const char* quit_note = "What was saved stays saved";
constexpr const char* quit_note_keys = "or hold Enter. What was saved stays saved";
constexpr platform::Color quit_back = platform::Color::hex(0x101820);
constexpr platform::Color quit_fill = platform::Color::hex(0xCC0000);

platform::Box quit_row() {
  return {0, run_pause::quit_top, static_cast<double>(room_width), run_pause::quit_top + run_pause::quit_height};
}

bool inside(const platform::Box& box, double x, double y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

}  // namespace

void run_pause::create() {
  depth = pause_depth;
  // The pause freezes the runtime this object lives in; without this flag its own step could not
  // run to end the pause.
  runs_when_frozen = true;
}

void run_pause::pause_now() {
  pause_asked = false;
  // A second request during a pause must stop here: going on would capture the card into the
  // still, dim it again and restart the counters.
  if (paused) return;
  paused = true;
  paused_frames = 0;
  quit_holder = 0;
  quit_hint = 0;
  if (platform::Gfx* gfx = platform::services().gfx) {
    if (!gfx->layer_exists(still)) still = gfx->layer_create(room_width, room_height);
    if (gfx->layer_exists(still)) {
      // The card goes into the still once, so a paused frame is one copy.
      gfx->layer_capture_view(still);
      gfx->set_target(still);
      draw_card(*gfx);
      gfx->reset_target();
    }
  }
  runtime().set_frozen(true);
}

void run_pause::resume() {
  paused = false;
  runtime().set_frozen(false);
  if (platform::Gfx* gfx = platform::services().gfx) {
    if (gfx->layer_exists(still)) gfx->layer_free(still);
  }
  still = nullptr;
  // The key or tap that ended the pause steers nothing.
  clear_pending_input();
}

void run_pause::focus_lost() { pause_now(); }

// Leaving the room does not go through resume(), so the still is freed here too. Clearing the
// pointer keeps a later pause from reusing a freed layer.
void run_pause::room_end() {
  if (platform::Gfx* gfx = platform::services().gfx) {
    if (gfx->layer_exists(still)) gfx->layer_free(still);
  }
  still = nullptr;
}

void run_pause::step() {
  const platform::Input* input = platform::services().input;
  if (!input) return;
  if (!paused) {
    // A game controller's B pauses too: it is not the phone's back button.
    const bool pad_back = input->key_pressed(platform::Key::backspace) && input->key_from_pad(platform::Key::backspace);
    // Only noted here, because the frame is not drawn yet; draw() takes the still once the objects
    // behind this one are in the picture.
    if (input->key_pressed(platform::Key::escape) || pad_back) pause_asked = true;
    return;
  }
  if (quit_hint > 0) --quit_hint;
  // draw() raises the count, the pausing frame being 1. At 20 input is still ignored, so the first
  // step that listens follows the 21st drawn frame.
  if (paused_frames <= settle_frames) return;
  // The quit row comes first: otherwise pressing Enter, or lifting a finger from the row, would
  // also count as the input that resumes the run.
  if (step_quit_hold(*input)) return;
  if (input->any_key_pressed() || input->pointer_released()) resume();
}

// Counts the hold and tells step() whether the input is used up. A finger that slides off the row
// ends the hold and shows the hint; if it is then lifted outside the row in a later frame, that
// release resumes the run.
bool run_pause::step_quit_hold(const platform::Input& input) {
  using platform::Key;
  // A finger on the row, or Enter (a pad's A) held; every other key goes on.
  const bool finger = input.pointer_held() && inside(quit_row(), input.pointer_x(), input.pointer_y());
  const bool keys = input.key_held(Key::enter);
  const bool lifted = (input.pointer_released() && inside(quit_row(), input.pointer_x(), input.pointer_y())) ||
                      input.key_released(Key::enter);
  if (finger || keys) {
    ++quit_holder;
    // The count must pass the limit, so with 60 frames the program ends on the 61st frame held.
    if (quit_holder > quit_hold_frames) {
      if (platform::Runtime* runtime = platform::services().runtime) runtime->game_end();
    }
    return true;
  }
  // Read before the reset, since it is the only sign of a hold that ended by sliding off the row,
  // where no release is seen.
  const bool was_holding = quit_holder > 0;
  quit_holder = 0;
  if (lifted || was_holding) {
    // Let go too soon: the run stays paused, and the card says how it works.
    quit_hint = hold_hint::shown_frames;
    return true;
  }
  // The key that starts a hold is no key to go on with.
  return input.key_pressed(Key::enter);
}

void run_pause::draw() {
  // Pausing from draw() relies on pause_depth: this object is drawn in front of the rest, so the
  // captured view already holds the whole frame.
  if (pause_asked) pause_now();
  if (!paused) return;
  ++paused_frames;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  // The still carries the card already; without it (a lost layer) the
  // card is drawn over whatever the frame holds.
  if (gfx->layer_exists(still))
    gfx->draw_layer(still, 0, 0, 1);
  else
    draw_card(*gfx);
  // Kept out of the still because the bar and the note change while the pause lasts.
  draw_quit_row(*gfx);
}

// Draws the bar around the row's middle, (960 + 1088) / 2 = 1024, and the note 40 px under its
// lower edge, at 1128. Colour and alignment are put back afterwards for whatever draws next.
void run_pause::draw_quit_row(platform::Gfx& gfx) const {
  const platform::Color colour = gfx.color();
  const platform::HAlign halign = gfx.halign();
  const platform::VAlign valign = gfx.valign();
  const platform::Box row = quit_row();
  const double middle = (row.top + row.bottom) / 2;
  bar_result bar;
  draw_bar(bar, 0, middle, 0, room_width, quit_holder, quit_hold_frames, 1, 0.85, quit_fill, quit_back,
           quit_height, 0);
  gfx.set_alpha(1);
  gfx.set_color(platform::c_white);
  gfx.set_halign(platform::HAlign::center);
  gfx.set_valign(platform::VAlign::middle);
  gfx.set_font(assets::font(assets::font_role::menu_item));
  gfx.draw_text(room_width / 2.0, middle, quit_label);
  gfx.set_font(assets::font(assets::font_role::small));
  const platform::Input* input = platform::services().input;
  const char* note = input && input->is_android() ? quit_note : quit_note_keys;
  gfx.draw_text(room_width / 2.0, row.bottom + 40, quit_hint > 0 ? hold_hint_text : note);
  gfx.set_color(colour);
  gfx.set_halign(halign);
  gfx.set_valign(valign);
}

// Used both for the still and straight on the screen, so it sets every colour, font and alignment
// it needs. The alpha goes back to 1 before the text, or the words would be as faint as the
// dimming.
void run_pause::draw_card(platform::Gfx& gfx) const {
  const platform::Color colour = gfx.color();
  const platform::HAlign halign = gfx.halign();
  const platform::VAlign valign = gfx.valign();
  gfx.set_color(platform::c_black);
  gfx.set_alpha(dim_alpha);
  gfx.draw_rectangle(0, 0, room_width, room_height, false);
  gfx.set_alpha(1);
  gfx.set_color(platform::c_white);
  gfx.set_halign(platform::HAlign::center);
  gfx.set_valign(platform::VAlign::middle);
  gfx.set_font(assets::font(assets::font_role::title));
  gfx.draw_text(room_width / 2.0, title_y, "Paused");
  gfx.set_font(assets::font(assets::font_role::hud));
  gfx.draw_text(room_width / 2.0, hint_y, "Tap or press any key to go on");
  gfx.set_color(colour);
  gfx.set_halign(halign);
  gfx.set_valign(valign);
}

void run_pause::dump_state(nlohmann::json& out) const {
  const platform::Box row = quit_row();
  // The row's box is listed under its label, taken from the same quit_row() that the touch test
  // uses, so the reported place matches the one that reacts.
  out["run_pause"] = {{"paused", paused},
                      {"paused_frames", paused_frames},
                      {"quit_holder", quit_holder},
                      {"quit_hint", quit_hint},
                      {"controls", {{quit_label, {row.left, row.top, row.right, row.bottom}}}}};
}

run_pause* run_pause_instance() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<run_pause>() : nullptr;
}
