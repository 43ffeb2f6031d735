// The start line of the day's race: it stands in the camp only on a race
// day whose race has not been run, drawn as the race's own picture.
#include <algorithm>

#include "assets/registry.h"
#include "camp/camp_controls.h"
#include "camp/draw_camp.h"
#include "camp/walk/realcamp_buildings.h"
#include "core/game_state.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

namespace {

constexpr realcamp_sign racestart_sign{"realcamp_racestart",
                                       300,
                                       320,
                                       "model_race_start",
                                       "",
                                       "Tap anywhere to access race menu",
                                       "race",
                                       false};

const mission_record& todays_race() { return global.mission_array[race_slot]; }

}  // namespace

realcamp_racestart::realcamp_racestart() : realcamp_building(racestart_sign) {}

double realcamp_racestart::lowest_drawn_y() const {
  const platform::Sprite* picture = assets::sprite(todays_race().villagesprite);
  if (!picture) return realcamp_building::lowest_drawn_y();
  return std::max(realcamp_building::lowest_drawn_y(), y + (picture->height - picture->yorigin) * scale);
}

std::string realcamp_racestart::label() const { return todays_race().mission_title + " Starting Line"; }

void realcamp_racestart::make_prompt(std::string& title, std::string& text) const {
  title = todays_race().mission_title + " Starting Line";
  text = sign().text;
}

void realcamp_racestart::use(draw_camp& camp) {
  // The keypad's click, left alone while it still sounds.
  camp_sound("keypad_click", 1);
  camp.go_to(sign().opens);
}

void realcamp_racestart::draw() {
  platform::Gfx* gfx = platform::services().gfx;
  if (!gfx) return;
  gfx->draw_sprite_ext(assets::sprite(todays_race().villagesprite), 0, x, y, scale, scale, 0, platform::c_white, 1);
  draw_label();
}
