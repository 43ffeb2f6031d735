#include "run/run_pause.h"

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/controls.h"
#include "core/room.h"
#include "platform/draw/gfx.h"
#include "platform/input/input.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

namespace {

constexpr double dim_alpha = 0.6;
constexpr double title_y = room_height * 0.42;
constexpr double hint_y = title_y + 110;

}  // namespace

void run_pause::create() {
  depth = pause_depth;
  runs_when_frozen = true;
}

void run_pause::pause_now() {
  pause_asked = false;
  if (paused) return;
  paused = true;
  paused_frames = 0;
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
    if (input->key_pressed(platform::Key::escape)) pause_asked = true;
    return;
  }
  if (paused_frames > settle_frames && (input->any_key_pressed() || input->pointer_released())) resume();
}

void run_pause::draw() {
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
}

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
  out["run_pause"] = {{"paused", paused}, {"paused_frames", paused_frames}};
}

run_pause* run_pause_instance() {
  const platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<run_pause>() : nullptr;
}
