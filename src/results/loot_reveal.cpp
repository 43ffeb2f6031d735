// The reveal of a run's loot: what the glowing cargo held, or the race's
// prize, shown alone on black before the report. It is granted by "Accept",
// the only way out, so no report is ever left with its loot unclaimed.
#include <algorithm>
#include <string>

#include "assets/fonts.h"
#include "core/controls.h"
#include "core/cursor.h"
#include "core/game_state.h"
#include "core/room.h"
#include "effects/particle_spawn.h"
#include "missions/loot.h"
#include "platform/loop/runtime.h"
#include "results/draw_report.h"

namespace {

using assets::font_role;
using platform::HAlign;
namespace look = results_look;

constexpr double any_direction = 400;
constexpr double reveal_top = room_height * 0.15;  // the tag's top, px
constexpr double accept_centre_y = room_height - 128;
// "Accept" answers this far beside and above or below its text, px.
constexpr double accept_reach_x = 128;
constexpr double accept_reach_y = 32;
constexpr double rays_spin = 0.4;   // degrees per frame
constexpr double rays_reach = 1.5;  // the rays' width over the picture's larger side

}  // namespace

void draw_report_specialloot(draw_report& report) {
  report.scroll.scrollable = 0;
  report.holder.counter = 0;
  results_clear(platform::c_black);
  report_carrier_fields& fields = report.report();
  const loot_info info = get_lootinfo(fields.loot, fields.lootval);
  if (report.loot_sound_played == 0) {
    report.loot_sound_played = 1;
    results_sound(info.loot_sound, 0);
  }

  double y = reveal_top;
  y = results_text(look::centre_x, y, info.loot_tag, font_role::hud, look::soft_text, HAlign::center).bottom + 8;
  y = results_text(look::centre_x, y, info.loot_title, font_role::menu, look::gold, HAlign::center).bottom + 24;
  const platform::Box picture =
      results_picture_extent(info.loot_sprite, look::centre_x, y, info.loot_xscale, info.loot_yscale);
  // The rays behind reach a little beyond the picture, whatever its size.
  const double spin = static_cast<double>(report.runtime().frame_number()) * rays_spin;
  const platform::Box rays = results_picture_extent("reveal_rays", 0, 0, 1, 1);
  const double reach = std::max(picture.width(), picture.height()) * rays_reach;
  const double rays_scale = rays.width() > 0 ? reach / rays.width() : 1;
  results_picture("reveal_rays", look::centre_x, (picture.top + picture.bottom) / 2 - reach / 2, rays_scale,
                  rays_scale, spin, 0.8);
  results_picture(info.loot_sprite, look::centre_x, y, info.loot_xscale, info.loot_yscale);
  y = picture.bottom + 24;
  results_text(look::centre_x, y, info.loot_desc, font_role::hud, look::text, HAlign::center);

  // The plate shows the whole reach of the control.
  const platform::Box extent = results_text_extent(look::centre_x, 0, "Accept", font_role::menu, HAlign::center);
  const double text_top = accept_centre_y - extent.height() / 2;
  const platform::Box accept{extent.left - accept_reach_x, text_top - accept_reach_y, extent.right + accept_reach_x,
                             text_top + extent.height() + accept_reach_y};
  results_fill(accept, look::hold_green);
  results_text(look::centre_x, text_top, "Accept", font_role::menu, look::text, HAlign::center);
  report.controls.add("Accept", accept);
  if (tap_control(accept)) {
    if (const cursor* pointer = cursor_instance()) spawn_particle_generic(pointer->x, pointer->y, 20, any_direction, 1);
    calc_specialloot(fields.loot, fields.lootval);
    fields.loot = 0;
    fields.lootval = 0;
    results_sound(sound_menu_tap, 0);
    report.menu_state = "main";
    report.scroll.originy = 0;
    clear_pending_input();
  }
}
