// Feeding the dogs and the two reminders it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camp/feeding.h"
#include "camp_support.h"
#include "core/feeding_clock.h"
#include "platform/loop/clock.h"

namespace {

using camp_support::camp_room;
using camp_support::seconds_of;
using camp_support::tuesday;

// Each test starts from a freshly opened Tuesday camp, so a test sets only the globals it depends
// on and moves time through at().
class CampFeeding : public camp_room {
 protected:
  CampFeeding() { open_camp(tuesday); }

  // Keeps only the dog_feed tag and sorts by fire time, so tests can take index 0 as the earlier
  // reminder whatever order the list has.
  std::vector<platform::Notification> reminders() {
    std::vector<platform::Notification> found;
    for (const platform::Notification& scheduled : notifications.list())
      if (scheduled.tag == "dog_feed") found.push_back(scheduled);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return platform::seconds_since_epoch(a.fire) < platform::seconds_since_epoch(b.fire);
    });
    return found;
  }
  // The camp's clock moved on to the date-time.
  void at(const platform::DateTime& when) {
    // The clock and the camp's copy of the time are set together; moving just one would leave them
    // disagreeing about now.
    clock.set(when);
    global.time_current = unix_timestamp(when);
  }
};

struct gain_case {
  int food_max;
  int food_before;
  int food_after;
};

TEST_F(CampFeeding, AFeedingAddsSixtyPercentOfTheStoreRoundedUpAndNeverOverfills) {
  // A store of 65 gains 39 and one of 70 gains 42. The last two cases begin at the highest whole
  // amounts the 90 percent rule allows, where 58 + 39 = 97 must stop at 65 and 63 + 42 = 105 at
  // 70.
  const gain_case cases[] = {{65, 0, 39}, {70, 0, 42}, {65, 58, 65}, {70, 63, 70}};
  for (const gain_case& test : cases) {
    SCOPED_TRACE(test.food_max);
    global.food_player_max = test.food_max;
    global.food_player = test.food_before;
    // All four feedings happen at the same instant, so this passes only while dog_feed leaves the
    // three-hour wait to feeding_possible.
    dog_feed();
    EXPECT_EQ(global.food_player, test.food_after);
    EXPECT_EQ(player_line(3), std::to_string(test.food_after));
  }
}

TEST_F(CampFeeding, AFeedingSetsTheNextOneThreeHoursLaterAndIsRefusedUntilStrictlyAfterIt) {
  dog_feed();
  EXPECT_EQ(global.lastfeed_player, seconds_of(tuesday));
  EXPECT_EQ(global.nextfeed_player, seconds_of(tuesday) + 10800);
  EXPECT_EQ(player_line(5), std::to_string(seconds_of(tuesday)));
  EXPECT_EQ(player_line(6), std::to_string(seconds_of(tuesday) + 10800));

  // An empty store keeps the 90 percent rule out of the way, so the clock alone decides both
  // answers below.
  global.food_player = 0;
  at(platform::date_add_seconds(tuesday, 10800));
  EXPECT_FALSE(feeding_possible()) << "exactly at nextfeed_player";
  at(platform::date_add_seconds(tuesday, 10801));
  EXPECT_TRUE(feeding_possible());
}

TEST_F(CampFeeding, TheRuleAllowsNinetyPercentOfTheStoreAndNoMore) {
  global.food_player_max = 70;
  // 90 percent of 70 is exactly 63, so 63 is still allowed and 64 is the first amount refused.
  global.food_player = 63;
  EXPECT_TRUE(feeding_possible());
  global.food_player = 64;
  EXPECT_FALSE(feeding_possible());
}

TEST_F(CampFeeding, TwoFeedingsLeaveExactlyTheSecondFeedingsTwoReminders) {
  notifications.schedule(platform::date_add_hours(tuesday, 2), "Other", "not ours", "other_tag");
  global.food_player = 0;
  dog_feed();
  ASSERT_EQ(reminders().size(), 2u);

  // At three hours and a second, the first feeding's reminders, due after 4 and 24 hours, are both
  // still ahead. Finding two rather than four shows that the second feeding cancelled them.
  const platform::DateTime later = platform::date_add_seconds(tuesday, 10801);
  at(later);
  global.food_player = 0;
  dog_feed();
  const std::vector<platform::Notification> pending = reminders();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].fire, platform::date_add_hours(later, 4));
  EXPECT_EQ(pending[1].fire, platform::date_add_hours(later, 24));
  for (const platform::Notification& reminder : pending) {
    EXPECT_EQ(reminder.title, "Dog Check-in");
    EXPECT_EQ(reminder.text, "Don't forget to check on your dogs! They might be hungry!");
  }
  EXPECT_EQ(notifications.list().size(), 3u) << "a notification with another tag stays";
}

TEST_F(CampFeeding, WithNotificationsOffAFeedingLeavesEarlierRemindersAndAddsNone) {
  global.food_player = 0;
  dog_feed();
  const std::vector<platform::Notification> earlier = reminders();
  ASSERT_EQ(earlier.size(), 2u);

  global.notification_disabled = 1;
  at(platform::date_add_hours(tuesday, 5));
  global.food_player = 0;
  dog_feed();
  EXPECT_EQ(global.food_player, 39) << "the dogs are fed all the same";
  const std::vector<platform::Notification> after = reminders();
  ASSERT_EQ(after.size(), 2u);
  // Matching ids prove these are the original reminders, not cancelled and scheduled anew.
  EXPECT_EQ(after[0].id, earlier[0].id);
  EXPECT_EQ(after[1].id, earlier[1].id);
}

TEST_F(CampFeeding, ClearingCancelsOnlyTheGivenTag) {
  notifications.schedule(tuesday, "a", "a", "dog_feed");
  notifications.schedule(tuesday, "b", "b", "dog_feed");
  // This tag begins with dog_feed, so it survives only if tags are compared whole and not by
  // prefix.
  notifications.schedule(tuesday, "c", "c", "dog_feeder");
  notification_clear("dog_feed");
  ASSERT_EQ(notifications.list().size(), 1u);
  EXPECT_EQ(notifications.list()[0].tag, "dog_feeder");
}

}  // namespace
