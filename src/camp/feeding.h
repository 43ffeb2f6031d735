#pragma once
// Feeding the dogs: at most once every three hours, each feeding adding 60 %
// of the food store, with two local reminders to come back and check on the
// dogs, four hours and a day after the feeding. Times are seconds on the
// feeding clock (`unix_timestamp` of the local date and time).
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

inline constexpr int feeding_interval = 10800;  // seconds between feedings
inline constexpr const char* reminder_title = "Dog Check-in";
inline constexpr const char* reminder_text = "Don't forget to check on your dogs! They might be hungry!";
inline constexpr const char* reminder_tag = "dog_feed";

inline constexpr int reminder_lead_longest = 24 * 3600;  // seconds from a feeding to its last reminder

// The feeding time has come: `time_current` strictly later than
// `nextfeed_player`, or the next feeding more than the feeding interval
// ahead (the clock was put back since; see saved_time_reached).
bool feeding_time_come();
// The next feeding as the countdown shows it, under the same rule.
std::int64_t next_feeding_shown();
// Reminders set while the clock ran ahead (more than a day away) are due
// now; run when the camp opens.
void reminders_follow_clock();
// The feeding rule every caller of `dog_feed` applies: the feeding time has
// come and food is at most 90 % of the maximum.
bool feeding_possible();

// Feeds the dogs (the caller has checked the rule): food + ceil(60 % of the
// maximum), the next feeding three hours from now, a burst of food at the
// pointer, the two reminders (unless notifications are off), food held to
// the maximum, the player file saved and one of three feeding sounds.
void dog_feed();

// Cancels every scheduled local notification whose tag is `tag`.
void notification_clear(std::string_view tag);

// The scheduled notifications for the state dump, under "notifications".
void dump_notifications(nlohmann::json& out);

// The three feeding sounds' roles.
std::string feeding_sound_role(int which);
