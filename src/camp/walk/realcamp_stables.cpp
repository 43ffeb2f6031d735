// The stables: the dog yard's building. The dogs bark and howl at a walker
// within hearing, louder the closer it comes, and more often while they
// are hungry.
#include <string>

#include <nlohmann/json.hpp>

#include "assets/fonts.h"
#include "assets/registry.h"
#include "camp/feeding.h"
#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_player.h"
#include "core/game_state.h"
#include "core/sound_level.h"
#include "platform/draw/gfx.h"
#include "platform/loop/rng.h"
#include "platform/services.h"

namespace {

// The fenced run before the doghouses is as solid as the walls.
constexpr realcamp_sign stables_sign{"realcamp_stables", 300,   320, "model_stables", "Dog Yard",
                                     "Tap anywhere to manage dogs", "dogyard", false, "", "stables_run_mask"};
constexpr int bark_sounds = 7;
constexpr platform::Color dev_red = platform::Color::hex(0xFF0000);

}  // namespace

realcamp_stables::realcamp_stables() : realcamp_building(stables_sign) {}

void realcamp_stables::step() {
  realcamp_building::step();
  const double distance = distance_to_walker();
  if (distance <= hearing) {
    bark_countdown -= 1;
    if (bark_countdown < 0) {
      platform::Rng& generator = platform::rng();
      last_bark = assets::sound("bark_stables_" + std::to_string(generator.random_int(1, bark_sounds)));
      sound_play_level(last_bark, global.volume_sfx * (hearing - distance) / hearing, 0);
      // Seconds to the next call: hungry dogs call more often.
      const long long seconds = feeding_possible() ? generator.random_int(2, 6) : generator.random_int(6, 15);
      bark_countdown = static_cast<int>(seconds * 60);
    }
  } else if (last_bark >= 0) {
    sound_set_level(last_bark, 0);
  }
}

void realcamp_stables::draw() {
  realcamp_building::draw();
  if (global.dev_mode == 0) return;
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->set_color(dev_red);
  gfx->set_alpha(1);
  gfx->draw_circle(x, y, hearing, true);
  gfx->set_font(assets::font(assets::font_role::small));
  gfx->set_halign(platform::HAlign::center);
  gfx->set_valign(platform::VAlign::top);
  gfx->draw_text(x, y + 24, std::to_string(bark_countdown));
  gfx->set_halign(platform::HAlign::left);
  gfx->set_color(platform::c_white);
}

void realcamp_stables::dump_state(nlohmann::json& out) const {
  realcamp_building::dump_state(out);
  out["realcamp"]["realcamp_stables"]["bark_countdown"] = bark_countdown;
}
