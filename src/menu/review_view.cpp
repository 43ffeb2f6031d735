// The review request, shown once the player has started the game a few
// times: a store review for cash, cash for saying no, or a later ask.
#include <array>

#include "assets/registry.h"
#include "core/game_state.h"
#include "core/room.h"
#include "core/save_files.h"
#include "menu/draw_menu.h"
#include "menu/menu_look.h"

namespace {

constexpr double review_reward = 8000;      // dollars for going to leave a review
constexpr double good_sport_reward = 3000;  // dollars for an honest no
// Launch counts after an answer: held at the review count, the next start
// passes it and the request never returns; from 0 it comes round again.
constexpr int launched_never_again = 5;
constexpr int launched_ask_again = 0;

constexpr double icon_size = 128;
constexpr double row_gap = 24;

}  // namespace

void draw_menu::draw_review_view() {
  scroll.scrollable = 0;
  double y = menu_text(menu_look::margin, 56, "Are you enjoying KIVRA?", assets::font_role::sub_header,
                       menu_look::text, menu_look::wrap_width)
                 .bottom +
             24;
  y = menu_text(menu_look::margin, y,
                "You've taken the team out a few times now, so we'd love to hear what you think. Leave us a review "
                "on KIVRA's Google Play page and we'll put some cash in your purse for the trouble.",
                assets::font_role::small, menu_look::soft_text, menu_look::wrap_width)
          .bottom +
      40;

  const choice_row yea =
      draw_choice_row(y, icon_size, "YEA!", "Take me to Google Play and I'll leave a review. Here's $8,000 for you!");
  draw_picture_fit(assets::sprite("link_store"), yea.slot);
  if (tap("YEA!", yea.row, true)) {
    global.money_player += review_reward;
    io_export_money();
    change_view("main", false);
    open_menu_page("review_page");
  }
  y = yea.row.bottom + row_gap;

  const choice_row naw = draw_choice_row(
      y, icon_size, "Naw.", "Fair enough, we'll never ask again. Here's $3,000 for being a good sport.");
  draw_picture_fit(assets::sprite("coin_icon"), naw.slot);
  if (tap("Naw.", naw.row, true)) {
    global.money_player += good_sport_reward;
    io_export_money();
    global.launched = launched_never_again;
    io_export_launches();
    change_view("main", false);
  }
  y = naw.row.bottom + row_gap;

  const choice_row later =
      draw_choice_row(y, icon_size, "Later Maybe?", "No sweat man, we'll ask you again in a while.");
  draw_picture_fit(assets::sprite("particle_sleep"), later.slot);  // "later": a nap
  if (tap("Later Maybe?", later.row, true)) {
    global.launched = launched_ask_again;
    io_export_launches();
    change_view("main", false);
  }

  draw_back_control(true, true);
}
