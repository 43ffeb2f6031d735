/*
 * Decides when the dogs may eat, carries out a feeding and keeps its reminders in step with the
 * clock. The feeding rule reads `global.time_current` against `global.nextfeed_player`, which a
 * feeding moves forward from the clock service's local time. Reminders are found again by
 * `reminder_tag` alone, so clearing, re-timing and scheduling must all use that same tag.
 */
#include "camp/feeding.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/registry.h"
#include "core/feeding_clock.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/sound_level.h"
#include "effects/particle_spawn.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/services.h"
#include "platform/system/notifications.h"

bool feeding_time_come() { return saved_time_reached(global.nextfeed_player, global.time_current, feeding_interval); }

// Takes the same three arguments as `feeding_time_come`, so the countdown and the permission to
// feed cannot disagree.
std::int64_t next_feeding_shown() {
  return saved_time_target(global.nextfeed_player, global.time_current, feeding_interval);
}

void reminders_follow_clock() {
  platform::Services& services = platform::services();
  if (!services.notifications || !services.clock) return;
  const platform::DateTime now = services.clock->local_now();
  const std::int64_t now_seconds = unix_timestamp(now);
  for (const platform::Notification& scheduled : services.notifications->list()) {
    if (scheduled.tag != reminder_tag) continue;
    const std::int64_t fire = unix_timestamp(scheduled.fire);
    // A feeding sets no reminder further ahead than `reminder_lead_longest`, so a greater distance
    // means the clock was put back. One 14400 seconds ahead stays as it is; one 100000 seconds
    // ahead exceeds 86400 and is moved to now. Those already due are left alone.
    if (fire <= now_seconds || !saved_time_reached(fire, now_seconds, reminder_lead_longest)) continue;
    // Set while the clock ran ahead: the dogs are hungry now, not in a year.
    services.notifications->cancel(scheduled.id);
    services.notifications->schedule(now, scheduled.title, scheduled.text, scheduled.tag);
  }
}

bool feeding_possible() {
  // 90 % compared in whole numbers, so 63 of 70 is still allowed.
  return feeding_time_come() && 10 * global.food_player <= 9 * global.food_player_max;
}

std::string feeding_sound_role(int which) { return "feeding_" + std::to_string(which); }

// The food sum may overshoot for a while: with a maximum of 72 and 40 in store, ceil(43.2) = 44
// gives 84, which step 6 trims to 72. The trim and the new feeding times must come before the
// save, or the player file would hold the wrong values.
void dog_feed() {
  platform::Services& services = platform::services();
  // 1. Now.
  const platform::DateTime now = services.clock ? services.clock->local_now() : platform::DateTime{};

  // 2. Food.
  global.food_player += static_cast<int>(std::ceil(global.food_player_max * 0.6));

  // 3. The feeding clock.
  global.lastfeed_player = unix_timestamp(now);
  global.nextfeed_player = global.lastfeed_player + feeding_interval;

  // 4. A burst of food at the pointer.
  platform::Rng& generator = platform::rng();
  // Without an input service the burst appears at 0, 0 and the feeding still counts.
  const double x = services.input ? services.input->pointer_x() : 0;
  const double y = services.input ? services.input->pointer_y() : 0;
  const double spin = generator.random_real(-3, 3);
  const int count = static_cast<int>(generator.random_int(10, 20));
  spawn_particle_multi(x, y, count, 400, 1, assets::sprite("food"), spin);

  // 5. The reminders; clearing first leaves only this feeding's two pending.
  if (global.notification_disabled == 0 && services.notifications) {
    notification_clear(reminder_tag);
    services.notifications->schedule(platform::date_add_hours(now, 4), reminder_title, reminder_text, reminder_tag);
    // If a later reminder is ever added, `reminder_lead_longest` must grow with it, or
    // `reminders_follow_clock` would pull it forward to now.
    services.notifications->schedule(platform::date_add_seconds(now, reminder_lead_longest), reminder_title,
                                     reminder_text, reminder_tag);
  }

  // 6. Never above the store.
  if (global.food_player > global.food_player_max) global.food_player = global.food_player_max;

  // 7. Saved at once.
  io_export_player();

  // 8. One of three feeding sounds.
  sound_play_level(assets::sound(feeding_sound_role(static_cast<int>(generator.random_int(1, 3)))),
                   global.volume_sfx, 0);
}

void notification_clear(std::string_view tag) {
  platform::Notifications* notifications = platform::services().notifications;
  if (!notifications) return;
  for (const platform::Notification& scheduled : notifications->list())
    if (scheduled.tag == tag) notifications->cancel(scheduled.id);
}

void dump_notifications(nlohmann::json& out) {
  nlohmann::json list = nlohmann::json::array();
  if (const platform::Notifications* notifications = platform::services().notifications)
    for (const platform::Notification& scheduled : notifications->list())
      list.push_back({{"id", scheduled.id},
                      {"fire", platform::format_date_time(scheduled.fire)},
                      {"title", scheduled.title},
                      {"text", scheduled.text},
                      {"tag", scheduled.tag}});
  // Written even when there is no notification service, so the dump then holds an empty array
  // rather than lacking the key.
  out["notifications"] = list;
}
